/*
 * Runs domilactl as a child process against a simulated connection and checks its action commands,
 * entity queries, help texts and exit codes. The fixture adds the connection before each test and
 * keeps its id, from which the tests build device ids such as "<id>::tv-sala". Every run is a new
 * process, so state passes between runs only through what the program stored; a test can send
 * several actions and then read their combined effect from a device listing.
 */
#include "support/process.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace domila {
namespace {

using nlohmann::json;

class ActionCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto added = run({"connections", "add", "--kind", "simulated"});
        ASSERT_EQ(added.exitCode, 0) << added.err;
        // The id is the first line of the output; without the cut its newline would end up inside
        // every device id built from it.
        m_demo = added.out.substr(0, added.out.find('\n'));
    }

    test::ProcessResult run(const std::vector<std::string> &arguments) { return test::runProcess(DOMILACTL_PATH, arguments); }

    // Lists the devices afresh on each call, so it shows what the runs before it left behind.
    // Index 0 is the air conditioner and 1 the television.
    json device(int index) { return json::parse(run({"devices", "--json"}).out)["devices"][index]; }

    test::TempContainer m_container;
    std::string m_demo;
};

TEST_F(ActionCommandsTest, ActionsSucceedSilently)
{
    const std::string ac = m_demo + "::ac-quarto", tv = m_demo + "::tv-sala";
    // Order matters, as the runs add up: the target starts at 23, the delta of -2 makes it 21, and
    // the run without --delta adds the default 1, giving the 22.0 expected below. A toggle is told
    // the state it starts from and ends in the opposite one, so --currently-muted false leaves the
    // television muted.
    const std::vector<std::vector<std::string>> runs = {
        {"set-power", "--device", ac, "--value", "on"},
        {"adjust-temperature", "--device", ac, "--delta", "-2"},
        {"adjust-temperature", "--device", ac},
        {"set-mode", "--device", ac, "--mode", "dry"},
        {"set-fan-speed", "--device", ac, "--speed", "high"},
        {"toggle-power", "--device", tv, "--currently-on", "false"},
        {"adjust-volume", "--device", tv, "--delta=-10"},
        {"toggle-mute", "--device", tv, "--currently-muted", "false"},
        {"change-channel", "--device", tv, "--up", "true"},
        {"set-input", "--device", tv, "--input", "HDMI 2"},
    };
    for (const auto &arguments : runs) {
        SCOPED_TRACE(arguments.front());
        const auto result = run(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
    }
    const auto acState = device(0)["state"], tvState = device(1)["state"];
    EXPECT_EQ(acState, json::parse(R"({"power":true,"mode":"dry","fanSpeed":"high","targetTemperature":22.0,
                                       "currentTemperature":27.0,"swing":true,"jet":false})"));
    EXPECT_EQ(tvState, json::parse(R"({"power":true,"volume":8,"muted":true,"input":"HDMI 2"})"));
}

TEST_F(ActionCommandsTest, BadOrMissingParametersAreUsageErrorsAndFailuresExitOne)
{
    const std::string ac = m_demo + "::ac-quarto";
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        // For exit code 1 this is the whole error text, for exit code 2 only a part of it, the
        // name of the parameter at fault.
        std::string mentions;
    };
    // The first four rows fail over their parameters and the others in the action itself. An
    // unknown mode or fan speed belongs to the second group, and so does a television action given
    // an air conditioner's id.
    const Case cases[] = {
        {{"set-power", "--device", ac}, 2, "--value"},
        {{"set-mode", "--mode", "cool"}, 2, "--device"},
        {{"toggle-mute", "--device", ac, "--currently-muted", "on"}, 2, "--currently-muted"},
        {{"adjust-volume", "--device", ac, "--delta", "loud"}, 2, "--delta"},
        {{"set-mode", "--device", ac, "--mode", "heat"}, 1, "Invalid mode: heat\n"},
        {{"set-fan-speed", "--device", ac, "--speed", "Low"}, 1, "Invalid fan speed: Low\n"},
        {{"adjust-volume", "--device", ac}, 1, "TV not found.\n"},
        {{"set-input", "--device", ac, "--input", "HDMI 1"}, 1, "Device not found.\n"},
    };
    for (const auto &[arguments, exitCode, mentions] : cases) {
        SCOPED_TRACE(arguments.front());
        const auto result = run(arguments);
        EXPECT_EQ(result.exitCode, exitCode);
        if (exitCode == 1)
            EXPECT_EQ(result.err, mentions);
        else
            EXPECT_NE(result.err.find(mentions), std::string::npos) << result.err;
    }
}

TEST_F(ActionCommandsTest, EntitiesAnswerTheQueries)
{
    const std::string tv = m_demo + "::tv-sala";
    EXPECT_EQ(json::parse(run({"entities", "televisions", "--json"}).out), json::parse(R"([{"id":")" + tv + R"(","name":"Living Room TV"}])"));
    // An id that matches nothing is left out and does not fail the query: of the two asked for,
    // one comes back.
    EXPECT_EQ(json::parse(run({"--json", "entities", "televisions", "--ids", "x::y," + tv}).out).size(), 1u);
    EXPECT_EQ(run({"entities", "air-conditioners", "--json", "--ids", "x::y"}).out, "[]\n");
    EXPECT_EQ(json::parse(run({"entities", "air-conditioners", "--default", "--json"}).out)["name"], "Bedroom AC");
    EXPECT_EQ(run({"connections", "remove", m_demo}).exitCode, 0);
    // With its only connection gone the query still answers, with null for the default.
    EXPECT_EQ(run({"entities", "televisions", "--default", "--json"}).out, "null\n");
}

TEST_F(ActionCommandsTest, HelpListsEveryActionWithItsTitle)
{
    const auto help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char *line : {"set-power", "Turn On or Off", "toggle-power", "Toggle Power", "adjust-temperature", "Adjust Temperature",
                             "set-mode", "Set Mode", "set-fan-speed", "Set Fan Speed", "adjust-volume", "Adjust Volume", "toggle-mute",
                             "Toggle Mute", "change-channel", "Change Channel", "set-input", "Change Input"})
        EXPECT_NE(help.out.find(line), std::string::npos) << line;
    const auto actionHelp = run({"adjust-volume", "--help"});
    EXPECT_NE(actionHelp.out.find("Change (default 2)"), std::string::npos) << actionHelp.out;
}

} // namespace
} // namespace domila
