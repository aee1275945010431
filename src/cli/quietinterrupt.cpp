/*
 * Routes interrupt and termination signals to a watcher thread through a signal descriptor, with a
 * second descriptor that tells the thread to stop. The constructor blocks the signals before it
 * starts the thread, and the destructor undoes this in reverse.
 */
#include "cli/quietinterrupt.h"

#include "core/oauth/websignin.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace domila::cli {

namespace {

sigset_t interrupts()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

} // namespace

QuietInterrupt::QuietInterrupt(WebSignIn &signIn)
{
    // Blocked here, so this thread and every thread it starts from now on leave the signals to the watcher.
    const sigset_t set = interrupts();
    pthread_sigmask(SIG_BLOCK, &set, &m_previousMask);
    m_signals = signalfd(-1, &set, SFD_CLOEXEC);
    m_stop = eventfd(0, EFD_CLOEXEC);
    m_watcher = std::thread([this, &signIn] {
        std::array<pollfd, 2> watched{{{m_signals, POLLIN, 0}, {m_stop, POLLIN, 0}}};
        while (poll(watched.data(), watched.size(), -1) >= 0 || errno == EINTR) {
            // Looked at first, so a stop request wins when both descriptors are ready.
            if (watched[1].revents != 0)
                return;
            signalfd_siginfo received{};
            // _Exit skips destructors and exit handlers, which matters here because the main
            // thread may still be at work.
            if (watched[0].revents != 0 && read(m_signals, &received, sizeof received) == sizeof received && !signIn.cancel())
                std::_Exit(exitCode);
        }
    });
}

QuietInterrupt::~QuietInterrupt()
{
    const std::uint64_t one = 1;
    (void)!write(m_stop, &one, sizeof one);
    // Joined before the descriptors are closed, since the watcher still polls them until it
    // returns.
    m_watcher.join();
    close(m_signals);
    close(m_stop);
    pthread_sigmask(SIG_SETMASK, &m_previousMask, nullptr);
}

} // namespace domila::cli
