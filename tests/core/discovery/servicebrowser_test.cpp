/*
 * Announces services over DNS-SD and checks that ServiceBrowser and browseFor find them, resolve
 * their fields and notice when they go. Reports arrive on the browser's own thread, so Sightings
 * stands between it and the test: its callback stores the latest list under a mutex, and waitFor
 * blocks until that list shows the wanted state or 15 seconds pass. The last test checks the error
 * raised when the bus cannot be reached.
 */
#include "core/discovery/servicebrowser.h"
#include "core/model/domilaerror.h"
#include "support/dnssdannouncement.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <optional>

namespace domila {
namespace {

using test::DnsSdAnnouncement;
using namespace std::chrono_literals;

constexpr const char *serviceType = "_domila-test._tcp";

// Keeps what a browser reports and lets the test wait, up to a bound, for a service to come or go.
class Sightings {
public:
    ServiceBrowser::Callback callback()
    {
        // A report replaces the whole list, so a departed service shows by its absence. The lambda
        // holds a bare this, so the object must outlive the browser that calls it.
        return [this](const std::vector<DiscoveredService> &services) {
            std::lock_guard lock(m_mutex);
            m_services = services;
            ++m_reports;
            m_changed.notify_all();
        };
    }

    std::optional<DiscoveredService> waitFor(const std::string &name, bool present)
    {
        std::unique_lock lock(m_mutex);
        std::optional<DiscoveredService> found;
        // The predicate runs with the lock held and refreshes found at each check, the last one at
        // the timeout included. A timeout thus returns the latest sighting, and the caller has to
        // test it. With present false, a list that never held the name ends the wait at once, so
        // wait for the arrival first.
        m_changed.wait_for(lock, 15s, [&] {
            found = find(name);
            return found.has_value() == present;
        });
        return found;
    }

    [[nodiscard]] int reports() const
    {
        std::lock_guard lock(m_mutex);
        return m_reports;
    }

private:
    std::optional<DiscoveredService> find(const std::string &name) const
    {
        for (const auto &service : m_services) {
            if (service.name == name)
                return service;
        }
        return std::nullopt;
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<DiscoveredService> m_services;
    int m_reports = 0;
};

std::string uniqueName(const std::string &what)
{
    // The process id keeps the names of test runs going on at the same time apart.
    return "Domila " + what + " " + std::to_string(getpid());
}

TEST(ServiceBrowserTest, ReportsAnnouncedServicesResolvedAndTheirDeparture)
{
    Sightings sightings;
    ServiceBrowser browser(serviceType);
    browser.start(sightings.callback());

    const std::string name = uniqueName("browser test");
    auto announcement = std::make_unique<DnsSdAnnouncement>(
        DnsSdAnnouncement::Service{.name = name, .type = serviceType, .port = 8123, .txt = {"base_url=http://x:8123", "flag", "empty="}});
    const auto service = sightings.waitFor(name, true);
    ASSERT_TRUE(service);
    // The TXT entry "flag" has no equals sign and comes out as a key with an empty value, just
    // like "empty=".
    EXPECT_EQ(*service, (DiscoveredService{.name = name,
                                           .hostName = announcement->hostName(),
                                           .address = announcement->address(),
                                           .port = 8123,
                                           .txt = {{"base_url", "http://x:8123"}, {"empty", ""}, {"flag", ""}}}));

    announcement.reset();
    EXPECT_FALSE(sightings.waitFor(name, false));
}

TEST(ServiceBrowserTest, StopsReportingAndStartsAgain)
{
    const std::string name = uniqueName("restart test");
    DnsSdAnnouncement announcement({.name = name, .type = serviceType, .port = 1984});
    // Both outlive the browser, whose thread may report until it is destroyed.
    Sightings first;
    Sightings second;
    ServiceBrowser browser(serviceType);
    browser.start(first.callback());
    ASSERT_TRUE(first.waitFor(name, true));
    browser.stop();

    // Taken after stop(), so a late report to the first callback would raise the count and fail
    // the comparison at the end.
    const int reports = first.reports();
    browser.start(second.callback());
    EXPECT_TRUE(second.waitFor(name, true));
    EXPECT_EQ(first.reports(), reports);
}

TEST(ServiceBrowserTest, BrowseForReturnsWhatItFound)
{
    const std::string name = uniqueName("browse for");
    DnsSdAnnouncement announcement({.name = name, .type = serviceType, .port = 80, .txt = {"id=7"}});
    bool found = false;
    // One 500 ms browse may end before the answer comes, so it is repeated until the deadline.
    for (auto deadline = std::chrono::steady_clock::now() + 15s; !found && std::chrono::steady_clock::now() < deadline;) {
        // The id is compared last because at() throws when the key is missing, as it may be for
        // another service of this type.
        for (const auto &service : browseFor(serviceType, 500ms))
            found = found || (service.name == name && service.address == announcement.address() && service.txt.at("id") == "7");
    }
    EXPECT_TRUE(found);
}

// libdbus reads the bus address once per process, so the unreachable daemon gets a process of its own.
TEST(ServiceBrowserDeathTest, WithoutTheDaemonStartingFailsWithAText)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 3 is reached through the catch alone, and 0 means that start() returned; the
    // pattern is matched against what the child wrote to stderr.
    EXPECT_EXIT(
        {
            setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/domila-test-bus", 1);
            try {
                ServiceBrowser(serviceType).start({});
            } catch (const DomilaError &error) {
                std::cerr << error.what();
                std::exit(3);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(3), "^Local network discovery is not available: .+\\.$");
}

} // namespace
} // namespace domila
