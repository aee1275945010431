#include "core/oauth/browser.h"

#include "core/model/domilaerror.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace domila {

namespace {

[[noreturn]] void cannotOpen()
{
    throw DomilaError::message("Could not open the sign-in window.");
}

std::string program()
{
    const char *browser = std::getenv("BROWSER");
    return browser && *browser ? browser : "xdg-open";
}

// A new process group, default signal handling and nothing of our terminal: the browser outlives us
// quietly, whatever we block or ignore.
pid_t spawn(const std::string &command, const std::string &url)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGINT, SIGTERM, SIGPIPE, SIGCHLD})
        sigaddset(&defaults, signal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);

    std::vector<char *> argv{const_cast<char *>(command.c_str()), const_cast<char *>(url.c_str()), nullptr};
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, command.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

} // namespace

Browser::Browser(const std::string &url)
    : m_pid(spawn(program(), url))
{
    if (m_pid < 0)
        cannotOpen();
    // Through syscall(): the C library's own header declares pidfd_open without C linkage.
    m_exit = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0));
}

Browser::~Browser()
{
    if (m_exit >= 0)
        ::close(m_exit);
    if (m_pid < 0 || ::waitpid(m_pid, nullptr, WNOHANG) != 0)
        return;
    // Still running (a browser may stay in front for hours): collect it whenever it ends.
    std::thread([pid = m_pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

void Browser::collect()
{
    int status = 0;
    const pid_t collected = ::waitpid(m_pid, &status, 0);
    ::close(m_exit);
    m_exit = -1;
    m_pid = -1;
    if (collected < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        cannotOpen();
}

} // namespace domila
