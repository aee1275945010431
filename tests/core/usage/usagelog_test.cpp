/*
 * Runs the usage event queue against real files in a temporary container. Recording writes an
 * event as a JSON file in the container's "usage" folder, and taking the queue reads those files
 * back as events and deletes them, so most tests record first and then compare what is taken.
 * Daily events also leave a dated marker in the settings, which decides whether a repeat is
 * recorded. The process role is shared by the whole program, so the fixture puts it back after
 * each test.
 */
#include "core/usage/usagelog.h"

#include "core/storage/settingssuite.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

namespace domila {
namespace {

namespace fs = std::filesystem;
using UsageLog::Event;
using UsageLog::ProcessRole;

const Event panelOpen{"panel_open", {}};

// Lists names starting with a dot too, in no particular order. Throws if the folder does not
// exist, so calling it also proves that the folder is there.
std::vector<fs::path> entries(const fs::path &folder)
{
    std::vector<fs::path> found;
    for (const auto &entry : fs::directory_iterator(folder))
        found.push_back(entry.path());
    return found;
}

std::string readBytes(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const fs::path &file, const std::string &bytes)
{
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the function returns. It does not create missing folders.
    std::ofstream(file, std::ios::binary) << bytes;
}

double secondsNow()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string localDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    // strftime returns the number of characters written, 10 for "2024-05-01", which becomes the
    // string's length; the buffer has room for that and the terminator.
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d", &local));
}

// Points an environment variable elsewhere for one test.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char *name, const std::string &value)
        : m_name(name)
    {
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (const char *old = std::getenv(name))
            m_old = old;
        setenv(name, value.c_str(), 1);
    }
    // A variable that was not set is removed again rather than left empty, since programs can tell
    // the two apart.
    ~EnvironmentOverride()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    // A copy would restore the variable a second time, possibly over a later change.
    EnvironmentOverride(const EnvironmentOverride &) = delete;
    EnvironmentOverride &operator=(const EnvironmentOverride &) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char *m_name;
    std::optional<std::string> m_old;
};

class UsageLogTest : public testing::Test {
protected:
    // Without this, a test that ends as widgetHost would pass that role on to the next test in the
    // same process.
    void TearDown() override { UsageLog::setProcessRole(ProcessRole::app); }

    [[nodiscard]] fs::path queue() const { return m_container.path() / "usage"; }

    test::TempContainer m_container;
};

TEST_F(UsageLogTest, RecordWritesOneCompactJsonFileNamedByTimeAndUuid)
{
    const struct {
        std::string name;
        std::map<std::string, std::string> params;
        std::string bytes;
    } cases[] = {
        {"panel_command", {{"device", "tv"}}, R"({"name":"panel_command","params":{"device":"tv"}})"},
        {"panel_open", {}, R"({"name":"panel_open","params":{}})"},
    };
    // The first group captures the time as seconds with a fraction. The rest is an upper-case
    // version 4 UUID: its third block starts with 4 and its fourth with 8, 9, A or B.
    const std::regex shape(R"(([0-9]{10}\.[0-9]+)-[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\.json)");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const double before = secondsNow();
        UsageLog::record(c.name, c.params);
        const double after = secondsNow();

        const auto files = entries(queue());
        ASSERT_EQ(files.size(), 1u);
        const std::string fileName = files[0].filename().string();
        std::smatch match;
        ASSERT_TRUE(std::regex_match(fileName, match, shape)) << fileName;
        const double stamped = std::stod(match[1].str());
        // A second of slack on either side keeps rounding in the file name from failing the check.
        EXPECT_GE(stamped, before - 1);
        EXPECT_LE(stamped, after + 1);
        EXPECT_EQ(readBytes(files[0]), c.bytes);
        // The next case again expects exactly one file.
        fs::remove(files[0]);
    }
    // Nothing staged for the queue is left behind beside it.
    for (const auto &entry : entries(m_container.path()))
        EXPECT_NE(entry.filename().string().front(), '.') << entry;
}

TEST_F(UsageLogTest, DefaultsToAppRole)
{
    EXPECT_EQ(UsageLog::processRole(), ProcessRole::app);
}

TEST_F(UsageLogTest, ActionNamesTheActionAndTheSurfaceThatRanIt)
{
    // Every "Intent" is dropped, not just the last: "IntentOpenIntentPanelIntent" becomes
    // "OpenPanel". In the widget host, SetPower counts as a control and the other actions here as
    // a widget; in the app the surface is "app" for both.
    const struct {
        ProcessRole role;
        const char *typeName;
        const char *action;
        const char *surface;
    } cases[] = {
        {ProcessRole::app, "SetPowerIntent", "SetPower", "app"},
        {ProcessRole::app, "AdjustTemperatureIntent", "AdjustTemperature", "app"},
        {ProcessRole::widgetHost, "SetPowerIntent", "SetPower", "control"},
        {ProcessRole::widgetHost, "AdjustTemperatureIntent", "AdjustTemperature", "widget"},
        {ProcessRole::widgetHost, "IntentOpenIntentPanelIntent", "OpenPanel", "widget"},
        {ProcessRole::widgetHost, "SetPower", "SetPower", "control"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typeName);
        UsageLog::setProcessRole(c.role);
        EXPECT_EQ(UsageLog::processRole(), c.role);
        UsageLog::action(c.typeName);
        const Event expected{"widget_action", {{"action", c.action}, {"surface", c.surface}}};
        // Taking the event also empties the queue for the next case.
        EXPECT_EQ(UsageLog::takeQueued(), std::vector<Event>{expected});
    }
}

TEST_F(UsageLogTest, DailyRecordsOncePerDayAndParameterSet)
{
    const std::map<std::string, std::string> tv{{"device", "tv"}};
    const std::map<std::string, std::string> ac{{"device", "ac"}};
    // Five calls leave three events: the second repeats the first and the fifth repeats the
    // fourth. The call for "ac" in between has its own marker and leaves the one for "tv" alone.
    UsageLog::daily("panel_command", tv, "2024-05-01");
    UsageLog::daily("panel_command", tv, "2024-05-01");
    UsageLog::daily("panel_command", ac, "2024-05-01");
    UsageLog::daily("panel_command", tv, "2024-05-02");
    UsageLog::daily("panel_command", tv, "2024-05-02");

    const std::vector<Event> expected{{"panel_command", tv}, {"panel_command", ac}, {"panel_command", tv}};
    EXPECT_EQ(UsageLog::takeQueued(), expected);
}

TEST_F(UsageLogTest, DailyMarkerKeyListsParametersSortedByKey)
{
    // The map orders parameters by key, so "family" precedes "widget" although written after it.
    // With no parameters the key ends in the dot after the name.
    const struct {
        std::string name;
        std::map<std::string, std::string> params;
        std::string key;
    } cases[] = {
        {"widget_active", {{"widget", "Television"}, {"family", "systemSmall"}}, "usage.widget_active.family=systemSmall,widget=Television"},
        {"panel_open", {}, "usage.panel_open."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        UsageLog::daily(c.name, c.params, "2024-05-01");
        EXPECT_EQ(SettingsSuite().value(c.key), "2024-05-01");
    }
}

TEST_F(UsageLogTest, DailyWithoutDateUsesTodaysLocalDate)
{
    // The date is read on both sides of the call, so a midnight in between does not fail the test.
    const std::string before = localDate();
    UsageLog::daily("panel_open", {});
    const std::string after = localDate();

    const auto marker = SettingsSuite().value("usage.panel_open.");
    ASSERT_TRUE(marker);
    EXPECT_TRUE(*marker == before || *marker == after) << *marker;
    // Passing the marker's own date must count as a repeat, which shows that both forms of the
    // call share one marker.
    UsageLog::daily("panel_open", {}, *marker);
    EXPECT_EQ(UsageLog::takeQueued().size(), 1u);
}

TEST_F(UsageLogTest, DailyStillRecordsWhenSettingsCannotBeOpened)
{
    // A folder in the database file's place keeps it from opening. With no marker to consult, both
    // calls record: a repeat is preferred to a lost event.
    fs::create_directory(m_container.path() / "settings.sqlite3");
    UsageLog::daily("panel_open", {}, "2024-05-01");
    UsageLog::daily("panel_open", {}, "2024-05-01");
    EXPECT_EQ(UsageLog::takeQueued().size(), 2u);
}

TEST_F(UsageLogTest, TakeQueuedReturnsEventsInRecordingOrderAndEmptiesTheQueue)
{
    const std::vector<Event> recorded{
        {"panel_open", {}},
        {"panel_command", {{"device", "light"}}},
        {"widget_active", {{"widget", "AirConditioner"}, {"family", "systemLarge"}}},
    };
    for (const auto &event : recorded)
        UsageLog::record(event.name, event.params);

    EXPECT_EQ(UsageLog::takeQueued(), recorded);
    // The emptied folder itself must remain, or entries would throw.
    EXPECT_TRUE(entries(queue()).empty());
    EXPECT_TRUE(UsageLog::takeQueued().empty());
}

TEST_F(UsageLogTest, TakeQueuedRemovesUnreadableFilesAndKeepsTheRest)
{
    // Goes first because it creates the queue folder that the files below are written into. Their
    // times lie before and after this event's, so bad files on either side must not stop it from
    // being returned.
    UsageLog::record("panel_open", {});
    writeBytes(queue() / "0000000000.0-not-json.json", "not json");
    writeBytes(queue() / "0000000001.0-no-name.json", R"({"params":{}})");
    writeBytes(queue() / "9999999999.0-number-param.json", R"({"name":"panel_command","params":{"device":1}})");
    writeBytes(queue() / "9999999999.1-pairs-param.json", R"({"name":"panel_command","params":[["device","tv"]]})");
    // A leading dot does not spare a file: the folder must end up empty, hidden names included.
    writeBytes(queue() / ".9999999999.2-array.json", R"([{"name":"panel_open","params":{}}])");

    EXPECT_EQ(UsageLog::takeQueued(), std::vector<Event>{panelOpen});
    EXPECT_TRUE(entries(queue()).empty());
}

TEST_F(UsageLogTest, TakeQueuedWithoutQueueFolderIsEmpty)
{
    EXPECT_TRUE(UsageLog::takeQueued().empty());
}

TEST_F(UsageLogTest, UnusableContainerQueuesInTheTempFolder)
{
    // A plain file where the home folder should be makes it impossible to create "usage" beneath
    // it.
    const fs::path notAFolder = m_container.path() / "home";
    writeBytes(notAFolder, "");
    const fs::path temp = m_container.path() / "tmp";
    fs::create_directory(temp);
    // Both overrides end with the test body, before the fixture's container goes away.
    const EnvironmentOverride home("DOMILA_HOME", notAFolder.string());
    const EnvironmentOverride tmpdir("TMPDIR", temp.string());

    UsageLog::record("panel_open", {});

    EXPECT_EQ(entries(temp / "usage").size(), 1u);
    EXPECT_EQ(UsageLog::takeQueued(), std::vector<Event>{panelOpen});
}

// The tray program drains while the other programs record: nothing may be lost, split or taken twice.
TEST_F(UsageLogTest, ConcurrentRecordsAreEachTakenExactlyOnce)
{
    constexpr int threads = 8;
    constexpr int perThread = 25;
    std::atomic<bool> recording = true;
    // Needs no lock: only the drainer touches it until join, and only this thread afterwards.
    std::vector<Event> taken;
    std::thread drainer([&] {
        while (recording) {
            for (auto &event : UsageLog::takeQueued())
                taken.push_back(std::move(event));
        }
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // Captures t by value, since the loop changes it while the workers run.
        workers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i)
                UsageLog::record("panel_command", {{"thread", std::to_string(t)}, {"index", std::to_string(i)}});
        });
    }
    for (auto &worker : workers)
        worker.join();
    // Cleared only after all workers have finished, so the drainer competes with them throughout.
    // Events recorded after its last pass are collected by the final take below.
    recording = false;
    drainer.join();
    for (auto &event : UsageLog::takeQueued())
        taken.push_back(std::move(event));

    // Both counts must be 200, from 8 threads with 25 events each. One event lost and another
    // taken twice would still give 200 taken, but only 199 distinct pairs.
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto &event : taken)
        seen.emplace(event.params.at("thread"), event.params.at("index"));
    EXPECT_EQ(taken.size(), std::size_t{threads * perThread});
    EXPECT_EQ(seen.size(), std::size_t{threads * perThread});
    EXPECT_TRUE(entries(queue()).empty());
}

} // namespace
} // namespace domila
