/*
 * Opens a page in the browser and blocks until the callback yields an address, the sign-in is
 * cancelled, time runs out or something fails. cancel() and abandon() can be called from other
 * threads while start() blocks: they write to an eventfd that wait() polls beside the callback and
 * the browser. The mutex guards both flags and keeps those writes in order with the draining in
 * start().
 */
#include "core/oauth/websignin.h"

#include "core/model/domilaerror.h"
#include "core/oauth/browser.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace domila {

namespace {

// The eventfd does not block, so the read that finds it at zero fails and ends the loop.
void drain(int eventFd)
{
    std::uint64_t count = 0;
    while (::read(eventFd, &count, sizeof count) > 0) {
    }
}

} // namespace

WebSignIn::WebSignIn(std::chrono::milliseconds patience)
    : m_patience(patience)
    , m_cancelled(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (m_cancelled < 0)
        throw DomilaError::message("Could not open the sign-in window.");
}

WebSignIn::~WebSignIn()
{
    ::close(m_cancelled);
}

bool WebSignIn::cancel()
{
    std::lock_guard lock(m_mutex);
    if (!m_waiting)
        return false;
    const std::uint64_t one = 1;
    return ::write(m_cancelled, &one, sizeof one) == sizeof one;
}

void WebSignIn::abandon()
{
    std::lock_guard lock(m_mutex);
    // The write alone would be lost on a later start(), which drains the eventfd; the flag makes
    // that start() throw.
    m_abandoned = true;
    const std::uint64_t one = 1;
    (void)::write(m_cancelled, &one, sizeof one);
}

std::string WebSignIn::start(const std::string &url, SignInCallback &callback)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_abandoned)
            throw SignInCancelled();
        // A cancel() that came too late for the last wait may have left a count, which would end
        // this one at once. Draining and setting m_waiting under one lock lets no cancel() slip in
        // between.
        drain(m_cancelled);
        m_waiting = true;
    }
    // Clears m_waiting on every way out, exceptions from Browser and wait() included.
    struct Done {
        WebSignIn &signIn;
        ~Done()
        {
            std::lock_guard lock(signIn.m_mutex);
            signIn.m_waiting = false;
        }
    } done{*this};
    Browser browser(url);
    return wait(callback, browser);
}

std::string WebSignIn::wait(SignInCallback &callback, Browser &browser)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + m_patience;
    while (true) {
        // Rounded up, so that 0.4 ms left becomes 1 and not 0, which would give up early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            throw SignInCancelled();
        // poll skips negative descriptors, so a browser already collected drops out.
        std::array<pollfd, 3> watched{{{m_cancelled, POLLIN, 0}, {callback.descriptor(), POLLIN, 0}, {browser.exitDescriptor(), POLLIN, 0}}};
        // Waiting a minute at most per round keeps the value within int. After EINTR the revents
        // are still 0, and the loop starts over.
        if (::poll(watched.data(), watched.size(), static_cast<int>(std::min<std::int64_t>(left.count(), 60'000))) < 0 && errno != EINTR)
            throw DomilaError::message("Sign-in failed.");
        if (watched[0].revents != 0)
            throw SignInCancelled();
        // A failed program throws here; after a clean exit the wait goes on, as a launcher may end
        // while the page stays open.
        if (watched[2].revents != 0)
            browser.collect();
        if (watched[1].revents != 0) {
            if (auto address = callback.receive())
                return *address;
        }
    }
}

} // namespace domila
