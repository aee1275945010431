/*
 * Starts child programs with posix_spawn and talks to them through pipes. A one-shot run feeds the
 * input, drains both outputs to their end and only then reaps the child, while a long-running one
 * keeps its output pipe and hands out lines on request. Both wait with waitpid and report an exit
 * code in the same form. Parallel runs are one-shot runs on separate threads, so the pipes must
 * not leak from one child into another.
 */
#include "support/process.h"

#include <fcntl.h>
#include <future>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace domila::test {

namespace {

// Owns both ends of a pipe, 0 for reading and 1 for writing; -1 marks an end that is closed or
// handed over, which the destructor skips. O_CLOEXEC keeps the ends out of children started at the
// same moment on other threads, where a stray write end would hold back end of file. The copies
// made by dup2 lose that flag and so survive the exec.
struct Pipe {
    int fds[2] = {-1, -1};
    Pipe()
    {
        if (pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
    }
    ~Pipe()
    {
        for (int fd : fds) {
            if (fd >= 0)
                close(fd);
        }
    }
    void closeEnd(int end)
    {
        close(fds[end]);
        fds[end] = -1;
    }
};

// Reads both outputs until the child closes them, so neither pipe can fill up and block it.
void drain(Pipe &out, Pipe &err, ProcessResult &result)
{
    pollfd polled[2] = {{out.fds[0], POLLIN, 0}, {err.fds[0], POLLIN, 0}};
    std::string *targets[2] = {&result.out, &result.err};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        if (poll(polled, 2, -1) < 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            // POLLHUP can come without POLLIN once the writer is gone; the read then returns 0 and
            // ends this stream.
            if (polled[i].fd < 0 || !(polled[i].revents & (POLLIN | POLLHUP)))
                continue;
            const ssize_t n = read(polled[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                targets[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                // poll skips negative descriptors, so the finished stream stays in the array
                // without waking the loop again.
                polled[i].fd = -1;
                --open;
            }
        }
    }
}

} // namespace

ProcessResult runProcess(const std::string &program, const std::vector<std::string> &arguments, const std::string &input)
{
    // A child that exits without reading its input must not kill the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    Pipe in, out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fds[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.fds[1], STDERR_FILENO);

    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const auto &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program);

    in.closeEnd(0);
    // While the parent still held these write ends, drain would never see end of file.
    out.closeEnd(1);
    err.closeEnd(1);
    if (!input.empty() && write(in.fds[1], input.data(), input.size()) < 0)
        throw std::runtime_error("cannot write to " + program);
    // Closing the write end is how a child that reads its input to the end learns that it is over.
    in.closeEnd(1);

    ProcessResult result;
    drain(out, err, result);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that exits with 3 gives 3; one ended by SIGKILL (9) gives 128 + 9 = 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

RunningProcess::RunningProcess(const std::string &program, const std::vector<std::string> &arguments)
{
    Pipe out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out.fds[1], STDOUT_FILENO);
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const auto &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program);
    out.closeEnd(1);
    m_out = out.fds[0];
    // The descriptor now belongs to m_out; without the reset the Pipe destructor would close it on
    // return.
    out.fds[0] = -1;
}

RunningProcess::~RunningProcess()
{
    if (m_pid > 0)
        (void)stop(SIGKILL);
    if (m_out >= 0)
        close(m_out);
}

// Serves buffered lines first, even with a zero timeout, and reads more only when no line break is
// pending. With "a\nb" buffered it returns "a" and keeps "b" for the next call. An unfinished line
// stays in m_pending after a timeout.
std::optional<std::string> RunningProcess::readLine(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (const auto end = m_pending.find('\n'); end != std::string::npos) {
            std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd polled{m_out, POLLIN, 0};
        // The time left is checked first because a negative timeout would make poll wait forever.
        if (left.count() <= 0 || poll(&polled, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        char buffer[4096];
        const ssize_t n = read(m_out, buffer, sizeof buffer);
        if (n <= 0)
            return std::nullopt;
        m_pending.append(buffer, static_cast<std::size_t>(n));
    }
}

int RunningProcess::stop(int signal)
{
    kill(m_pid, signal);
    int status = 0;
    waitpid(m_pid, &status, 0);
    // Marks the child as reaped, so the destructor does not signal a process id that may have been
    // reused.
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<ProcessResult> runProcessesAtOnce(const std::string &program, const std::vector<std::string> &arguments, int count)
{
    std::vector<std::future<ProcessResult>> runs;
    // launch::async gives each run its own thread; the captured references stay valid because
    // every future is waited for before this function returns. Results follow start order, not
    // finishing order.
    for (int i = 0; i < count; ++i)
        runs.push_back(std::async(std::launch::async, [&] { return runProcess(program, arguments); }));
    std::vector<ProcessResult> results;
    for (auto &run : runs)
        results.push_back(run.get());
    return results;
}

} // namespace domila::test
