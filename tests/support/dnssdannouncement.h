#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace domila::test {

// A DNS-SD service announced through the running avahi-daemon for as long as the object lives: an
// address record for a host name of its own (so each test's services resolve to an address no other
// test uses) and the service on that host. The two avahi-publish children end with the object.
class DnsSdAnnouncement {
public:
    struct Service {
        std::string name;
        std::string type;
        std::uint16_t port = 0;
        std::vector<std::string> txt;
    };

    explicit DnsSdAnnouncement(const Service &service);
    ~DnsSdAnnouncement();
    DnsSdAnnouncement(const DnsSdAnnouncement &) = delete;
    DnsSdAnnouncement &operator=(const DnsSdAnnouncement &) = delete;

    // A loopback address (127.x.y.z) and a ".local" name made for this announcement.
    [[nodiscard]] const std::string &address() const { return m_address; }
    [[nodiscard]] const std::string &hostName() const { return m_hostName; }

private:
    void publish(const std::vector<std::string> &arguments);

    std::string m_address;
    std::string m_hostName;
    std::vector<pid_t> m_publishers;
};

} // namespace domila::test
