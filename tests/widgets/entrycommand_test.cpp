/*
 * Checks the text and the JSON that printEntry() writes for one widget, first in process against a
 * hub of fakes and then through the program started as a child process. The in-process tests fill
 * service->devices, call printed() and compare the string or the parsed JSON. The last test saves
 * a simulated connection instead, because a child process cannot see fakes that live in the test's
 * memory.
 */
#include "widgets/entry/entrycommand.h"

#include "support/process.h"
#include "widgets/fixture/widgetfixture.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace domila {
namespace {

using EntryCommandTest = test::WidgetFixture;

Television watching(const std::string &id, const std::string &name)
{
    Television tv = test::sampleTv(id, name);
    tv.state.input = "HDMI 1";
    return tv;
}

std::string printed(const EntryRequest &request, const DeviceHub &hub)
{
    std::ostringstream out;
    printEntry(request, out, hub);
    return out.str();
}

TEST_F(EntryCommandTest, PrintsTheDeviceAWidgetWouldShow)
{
    // Two sets are listed, so the request without an id shows that the first one is taken, and the
    // request with an id shows that deviceId overrides that order.
    service->devices = {watching("t", "Den TV"), watching("u", "Office TV")};
    EXPECT_EQ(printed({.kind = WidgetKind::television}, fakes.hub()), "Den TV: HDMI 1 \u00B7 Vol. 10\n");
    EXPECT_EQ(printed({.kind = WidgetKind::television, .deviceId = idOf("u")}, fakes.hub()), "Office TV: HDMI 1 \u00B7 Vol. 10\n");
}

TEST_F(EntryCommandTest, PrintsJsonForStatusBars)
{
    service->devices = {test::sampleAc("a", "Bedroom")};
    const auto entry = nlohmann::json::parse(printed({.kind = WidgetKind::airConditioner, .json = true}, fakes.hub()));
    EXPECT_EQ(entry.at("text"), "Bedroom: Cooling \u00B7 24\u00B0C");
    EXPECT_EQ(entry.at("class"), "on");
    EXPECT_EQ(entry.at("device").at("id"), idOf("a"));
    EXPECT_FALSE(entry.contains("error"));
    EXPECT_TRUE(entry.at("date").get<std::string>().ends_with("Z"));
}

TEST_F(EntryCommandTest, PrintsTheWidgetsTextWhenThereIsNoDevice)
{
    const auto entry = nlohmann::json::parse(printed({.kind = WidgetKind::airConditioner, .json = true}, fakes.hub()));
    EXPECT_EQ(entry.at("error"), "Air conditioner not found");
    EXPECT_EQ(entry.at("text"), "Air conditioner not found");
    EXPECT_EQ(entry.at("class"), "error");
    EXPECT_FALSE(entry.contains("device"));
}

TEST_F(EntryCommandTest, TheProgramPrintsTheEntryWithoutADisplay)
{
    ConnectionStore::save({test::connection(ConnectorKind::simulated, "Demo")});
    test::ScopedEnvironment noDisplay("DISPLAY", std::nullopt);
    test::ScopedEnvironment noPlatform("QT_QPA_PLATFORM", std::nullopt);

    const auto result = test::runProcess(DOMILA_WIDGETS_PATH, {"--entry", "Television", "--family", "medium"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("Living Room TV: ")) << result.out;

    const auto unknown = test::runProcess(DOMILA_WIDGETS_PATH, {"--entry", "Fridge"});
    EXPECT_NE(unknown.exitCode, 0);
    // The program ran twice but one event is expected: the unknown kind "Fridge" adds none. The
    // event comes from the child process, and the family given as "medium" is logged as
    // "systemMedium".
    const auto events = UsageLog::takeQueued();
    EXPECT_EQ(events, (std::vector<UsageLog::Event>{{"widget_active", {{"widget", "Television"}, {"family", "systemMedium"}}}}));
}

} // namespace
} // namespace domila
