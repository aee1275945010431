/*
 * Carries a sign-in address from one process to another over a local socket, whose path both sides
 * take from socketPath(). The waiting side binds it in the constructor and takes one client per
 * receive(). The other side calls deliver(), which connects, writes the address and closes; that
 * close marks the end of the message. The inode number noted at binding lets the destructor tell
 * its own socket file from a later one.
 */
#include "core/oauth/schemecallback.h"

#include "core/model/domilaerror.h"
#include "core/oauth/socketconnection.h"
#include "core/storage/sharedcontainer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace domila {

namespace {

constexpr std::size_t addressLimit = 8 * 1024;

// The kernel supplies the peer's user id, so the answer does not depend on what the client sends.
// A failed query counts as another user.
bool sentByUser(int fd)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::geteuid();
}

bool hasScheme(std::string_view address)
{
    // One character more than the scheme, for the colon. A shorter address fails the size test
    // below before back() is called, which an empty prefix would not allow.
    const std::string_view prefix = address.substr(0, SchemeCallback::scheme.size() + 1);
    // Only the address is lowered, so the scheme constant itself must stay in lower case;
    // "DOMILA:x" matches.
    return prefix.size() == SchemeCallback::scheme.size() + 1 && prefix.back() == ':'
        && std::equal(SchemeCallback::scheme.begin(), SchemeCallback::scheme.end(), prefix.begin(),
                      [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
}

std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

std::filesystem::path SchemeCallback::socketPath()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::filesystem::path folder = runtime && *runtime ? std::filesystem::path(runtime) : sharedContainer();
    return folder / "domila-signin.socket";
}

SchemeCallback::SchemeCallback()
    : m_path(socketPath())
    , m_listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
{
    const auto address = SocketConnection::localAddress(m_path);
    struct stat existing {};
    // bind fails on a name that exists, so an old socket is removed first. Any other kind of file
    // is left alone and makes bind fail.
    if (::lstat(m_path.c_str(), &existing) == 0 && S_ISSOCK(existing.st_mode))
        ::unlink(m_path.c_str());
    struct stat bound {};
    // The mode is narrowed before listen, since clients are refused until then and none can
    // connect under the wider one.
    if (m_listener < 0 || !address || ::bind(m_listener, reinterpret_cast<const sockaddr *>(&*address), sizeof *address) != 0
        || ::chmod(m_path.c_str(), 0600) != 0 || ::listen(m_listener, 8) != 0 || ::lstat(m_path.c_str(), &bound) != 0) {
        const std::string reason = address ? std::strerror(errno) : "the path is too long";
        // The destructor does not run when the constructor throws.
        if (m_listener >= 0)
            ::close(m_listener);
        throw DomilaError::message("Could not wait for the sign-in at " + m_path.string() + ": " + reason);
    }
    m_inode = bound.st_ino;
}

SchemeCallback::~SchemeCallback()
{
    ::close(m_listener);
    // A newer sign-in may have taken the name over; its socket is not ours to remove.
    struct stat current {};
    if (::lstat(m_path.c_str(), &current) == 0 && current.st_ino == m_inode)
        ::unlink(m_path.c_str());
}

std::optional<std::string> SchemeCallback::receive()
{
    auto connection = SocketConnection::accept(m_listener);
    if (!connection || !sentByUser(connection->descriptor()))
        return std::nullopt;
    // The address has no end mark, so complete stays false and reading ends when the sender
    // closes, a receive times out or the limit is reached.
    std::string address = trimmed(connection->read(addressLimit, [](std::string_view) { return false; }));
    if (!hasScheme(address))
        return std::nullopt;
    return address;
}

bool SchemeCallback::deliver(const std::string &address)
{
    auto connection = SocketConnection::connect(socketPath());
    return connection && connection->write(address);
}

} // namespace domila
