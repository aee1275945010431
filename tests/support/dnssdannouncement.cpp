/*
 * Announces a service by running two avahi-publish child processes, one for the host's address
 * record and one for the service that points at that host. The constructor derives the address and
 * host name, then starts both through publish(), which keeps their process ids; the destructor
 * stops them.
 */
#include "support/dnssdannouncement.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>

extern char **environ;

namespace domila::test {

namespace {

// The process id and a counter make the address, so parallel test processes never share one.
std::string uniqueLoopbackAddress(unsigned serial)
{
    const auto pid = static_cast<unsigned>(getpid());
    return "127." + std::to_string((pid >> 12) & 0xFF) + "." + std::to_string((pid >> 4) & 0xFF) + "."
        + std::to_string((pid & 0x0F) << 4 | (serial & 0x0F));
}

} // namespace

DnsSdAnnouncement::DnsSdAnnouncement(const Service &service)
{
    static std::atomic<unsigned> serial = 0;
    const unsigned mine = serial++;
    m_address = uniqueLoopbackAddress(mine);
    m_hostName = "domila-test-" + std::to_string(getpid()) + "-" + std::to_string(mine) + ".local";

    publish({"-a", "-R", m_hostName, m_address});
    std::vector<std::string> arguments{"-s", "-H", m_hostName, service.name, service.type, std::to_string(service.port)};
    arguments.insert(arguments.end(), service.txt.begin(), service.txt.end());
    publish(arguments);
}

DnsSdAnnouncement::~DnsSdAnnouncement()
{
    for (const pid_t pid : m_publishers) {
        kill(pid, SIGTERM);
        // Reaps the child, which would otherwise stay a zombie until the test program ends.
        waitpid(pid, nullptr, 0);
    }
}

void DnsSdAnnouncement::publish(const std::vector<std::string> &arguments)
{
    std::vector<std::string> all{"avahi-publish"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of "all", which must not change or go away before the
    // spawn.
    std::vector<char *> argv;
    for (auto &argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // Its chatter ("Established under name ...") is of no use to a test.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno, and finds the program through
    // PATH.
    const int spawned = posix_spawnp(&pid, "avahi-publish", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start avahi-publish");
    // Recorded only after a successful start, because kill() with process id 0 would signal the
    // whole process group.
    m_publishers.push_back(pid);
}

} // namespace domila::test
