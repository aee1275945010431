/*
 * Drives domilactl as a child process through its general commands: adding, listing, testing and
 * removing connections, listing devices and sending them JSON commands. The tests look at exit
 * codes and at both output streams, where 1 means the request failed and 2 that it was written
 * wrongly. Some tests also read the store from their own process, through ConnectionStore or as
 * raw database bytes, to see what the child really saved. The last test runs two chains of
 * processes at once against that one store.
 */
#include "core/connections/connectionstore.h"
#include "core/storage/settingssuite.h"
#include "support/process.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <thread>

namespace domila {
namespace {

using nlohmann::json;

class DomilactlTest : public ::testing::Test {
protected:
    test::ProcessResult run(const std::vector<std::string> &arguments, const std::string &input = {})
    {
        return test::runProcess(DOMILACTL_PATH, arguments, input);
    }

    // Returns the new connection's id, the first line printed. The check is an EXPECT because an
    // ASSERT returns without a value and does not compile in a function that returns a string.
    std::string addDemo()
    {
        auto added = run({"connections", "add", "--kind", "simulated"});
        EXPECT_EQ(added.exitCode, 0) << added.err;
        return added.out.substr(0, added.out.find('\n'));
    }

    test::TempContainer m_container;
};

TEST_F(DomilactlTest, ListsDevicesAndFailuresAsJsonWhereverTheFlagStands)
{
    const std::string demo = addDemo();
    // Adding succeeds although the address has a scheme that cannot work, since it is only judged
    // when devices are listed. There it becomes one entry under failures, next to the two
    // simulated devices and with exit code 0.
    ASSERT_EQ(run({"connections", "add", "--kind", "homeAssistant", "--name", "Home", "--setting", "url=ftp://x"}).exitCode, 0);

    for (const auto &arguments : {std::vector<std::string>{"--json", "devices"}, std::vector<std::string>{"devices", "--json"}}) {
        const auto result = run(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const auto listing = json::parse(result.out);
        ASSERT_EQ(listing["devices"].size(), 2u);
        EXPECT_EQ(listing["devices"][0]["id"], demo + "::ac-quarto");
        EXPECT_EQ(listing["devices"][0]["kind"], "airConditioner");
        EXPECT_EQ(listing["devices"][0]["state"]["targetTemperature"], 23.0);
        EXPECT_EQ(listing["devices"][1]["kind"], "tv");
        ASSERT_EQ(listing["failures"].size(), 1u);
        EXPECT_EQ(listing["failures"][0]["name"], "Home");
        EXPECT_EQ(listing["failures"][0]["message"], "Home: invalid Home Assistant address.");
    }

    const auto people = run({"devices"});
    EXPECT_NE(people.out.find("Bedroom AC"), std::string::npos);
    EXPECT_NE(people.out.find("Home: invalid Home Assistant address."), std::string::npos);
}

TEST_F(DomilactlTest, SendPrintsTheUpdatedDeviceOrTheErrorAlone)
{
    const std::string ac = addDemo() + "::ac-quarto";

    const auto sent = run({"--json", "send", ac, "ac", R"({"power":true,"targetTemperature":25})"});
    ASSERT_EQ(sent.exitCode, 0) << sent.err;
    const auto device = json::parse(sent.out);
    EXPECT_EQ(device["id"], ac);
    EXPECT_EQ(device["kind"], "airConditioner");
    EXPECT_EQ(device["state"]["power"], true);
    EXPECT_EQ(device["state"]["targetTemperature"], 25.0);

    // 31 is one degree past the upper end of the range. The message goes to the error stream
    // alone, so a caller that reads the output never takes it for a device.
    const auto outOfRange = run({"send", ac, "ac", R"({"targetTemperature":31})"});
    EXPECT_EQ(outOfRange.exitCode, 1);
    EXPECT_EQ(outOfRange.err, "Temperature out of range 18\u201330 \u00B0C.\n");
    EXPECT_EQ(outOfRange.out, "");

    // The connection id is well formed but belongs to no stored connection, so the command passes
    // as correctly written and fails with 1 at the lookup, not with 2.
    const auto unknown = run({"send", "5B0F6C2E-1D1A-4E43-9F1B-9A3C2B7C0D11::x", "tv", R"({"muted":true})"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err, "Device not found.\n");
}

TEST_F(DomilactlTest, UsageErrorsExitWithTwo)
{
    const std::string ac = addDemo() + "::ac-quarto";
    struct Case {
        std::vector<std::string> arguments;
        const char *mentions;
    };
    // Each row breaks one part of a command line, and the error must name that part, either by its
    // placeholder, such as KIND, or by the value that was typed.
    const Case cases[] = {
        {{"send", ac, "ac", R"({"mode":"heat"})"}, "heat"},
        {{"send", ac, "ac", "not json"}, "COMMAND-JSON"},
        {{"send", ac, "fridge", "{}"}, "KIND"},
        {{"send", ac}, "KIND"},
        {{"connections", "add", "--kind", "Hue"}, "--kind"},
        {{"connections", "add", "--kind", "hue", "--setting", "novalue"}, "KEY=VALUE"},
        {{"connections", "remove", "not-an-id"}, "not-an-id"},
        {{"frobnicate"}, ""},
    };
    for (const auto &[arguments, mentions] : cases) {
        // The first word alone would not tell the rows apart, as several start with "send" or
        // "connections"; the last word does.
        SCOPED_TRACE(arguments.front() + " " + arguments.back());
        const auto result = run(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find(mentions), std::string::npos) << result.err;
    }
}

TEST_F(DomilactlTest, ConnectionsKeepSecretsOutOfOutputAndDatabase)
{
    // Two secrets go in by different ways, one as a setting and one through standard input. Both
    // contain "hidden", so a single search finds either of them.
    const auto added = run({"connections", "add", "--kind", "hue", "--name", "Hall", "--setting", "host=192.0.2.7",
                            "--setting", "refresh_token=rt-hidden", "--secret-stdin"},
                           "app-key-hidden\n");
    ASSERT_EQ(added.exitCode, 0) << added.err;
    const std::string id = added.out.substr(0, added.out.find('\n'));

    const auto listed = run({"connections", "list", "--json"});
    ASSERT_EQ(listed.exitCode, 0);
    // Compares the whole listing: refresh_token was given as a setting like host, but only host
    // may show.
    EXPECT_EQ(json::parse(listed.out),
              json::parse(R"([{"id":")" + id + R"(","kind":"hue","name":"Hall","settings":{"host":"192.0.2.7"}}])"));
    const auto people = run({"connections", "list"});
    EXPECT_NE(people.out.find("Hall"), std::string::npos);
    for (const auto &output : {listed.out, people.out, people.err})
        EXPECT_EQ(output.find("hidden"), std::string::npos);

    // Read as raw bytes, so a secret is found wherever in the database file it might lie, not only
    // in the rows a query would return.
    std::ifstream database(m_container.path() / "settings.sqlite3", std::ios::binary);
    std::stringstream bytes;
    bytes << database.rdbuf();
    EXPECT_EQ(bytes.str().find("hidden"), std::string::npos);
    // Loading gives both secrets back, which shows that they were kept outside the readable
    // database text and not simply dropped.
    const auto stored = ConnectionStore::load();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].secret, "app-key-hidden");
    EXPECT_EQ(stored[0].settings.at("refresh_token"), "rt-hidden");
}

TEST_F(DomilactlTest, TestAndRemoveConnections)
{
    const std::string demo = addDemo();
    const auto tested = run({"connections", "test", demo});
    EXPECT_EQ(tested.exitCode, 0);
    EXPECT_EQ(tested.out, "2 devices\n");

    EXPECT_EQ(run({"connections", "remove", demo}).exitCode, 0);
    // Removing the same id a second time is a failed request, not a usage error: the id is well
    // formed but no longer there.
    const auto again = run({"connections", "remove", demo});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.err, "Connection not found.\n");
    EXPECT_EQ(run({"--json", "connections", "list"}).out, "[]\n");
}

TEST_F(DomilactlTest, TwoProcessesWritingAtOnceLoseNothing)
{
    const std::string demo = addDemo();
    constexpr int rounds = 12; // 18 + 12 is the demo unit's highest target
    // Each round changes the store twice, adding a connection and then altering a device's state.
    // The kind also starts the connection's name, so the threads add ac1, ac2 and tv1, tv2 and so
    // on.
    auto writer = [&](const std::string &kind, const std::string &device, const std::string &field) {
        for (int i = 1; i <= rounds; ++i) {
            EXPECT_EQ(run({"connections", "add", "--kind", "camera", "--name", kind + std::to_string(i)}).exitCode, 0);
            // Round 1 sends 19 and round 12 sends 30, so a lost last write would show as a lower
            // number at the end.
            const auto sent = run({"send", demo + "::" + device, kind, "{\"" + field + "\":" + std::to_string(18 + i) + "}"});
            EXPECT_EQ(sent.exitCode, 0) << sent.err;
        }
    };
    std::thread ac(writer, "ac", "ac-quarto", "targetTemperature");
    std::thread tv(writer, "tv", "tv-sala", "volume");
    // Both threads must end before the counts are read, and before the locals that the lambda
    // holds by reference go away.
    ac.join();
    tv.join();

    // The simulated connection and twelve from each thread make 25; an overwritten list would hold
    // fewer.
    EXPECT_EQ(ConnectionStore::load().size(), 1u + 2 * rounds);
    const auto listing = json::parse(run({"--json", "devices"}).out);
    EXPECT_EQ(listing["devices"][0]["state"]["targetTemperature"], 18.0 + rounds);
    EXPECT_EQ(listing["devices"][1]["state"]["volume"], 18 + rounds);
}

} // namespace
} // namespace domila
