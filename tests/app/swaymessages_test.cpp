/*
 * Checks the functions that frame requests to sway, read the headers of its answers, find the
 * focused workspace's area, and build and judge commands. They work on plain strings and values,
 * so no compositor or socket is needed. Answers that are malformed or out of range are expected to
 * give nullopt or false, not an exception.
 */
#include "desktop/sway/swaymessages.h"

#include <gtest/gtest.h>

namespace domila::sway {
namespace {

// A header as sway frames its answers: the magic, the payload's length, the message type.
std::string header(std::string_view magic, std::uint32_t length, std::uint32_t type = 1)
{
    std::string bytes(magic);
    // Both numbers are appended as four raw bytes in the machine's own byte order, as the i3
    // protocol has them. With the six letters of the magic that makes 6 + 4 + 4 = 14 bytes.
    bytes.append(reinterpret_cast<const char *>(&length), sizeof length);
    bytes.append(reinterpret_cast<const char *>(&type), sizeof type);
    return bytes;
}

TEST(SwayMessages, AMessageIsFramedAsTheCompositorReadsIt)
{
    const std::string sent = message(MessageType::runCommand, "[id=7] move absolute position 1 2");
    // The payload is 33 characters long and running a command is type 0. The request for the
    // workspaces below is type 1 and has no payload, so it is a header alone.
    EXPECT_EQ(sent.substr(0, headerSize), header("i3-ipc", 33, 0));
    EXPECT_EQ(sent.substr(headerSize), "[id=7] move absolute position 1 2");
    EXPECT_EQ(message(MessageType::getWorkspaces, {}), header("i3-ipc", 0, 1));
}

TEST(SwayMessages, AnAnswerHeaderGivesItsLengthOnlyWhenItIsOne)
{
    EXPECT_EQ(answerLength(header("i3-ipc", 120)), 120U);
    // 13 bytes are one short of a full header, the next line has one wrong letter in the magic,
    // and the last one announces a single byte more than the accepted maximum.
    EXPECT_EQ(answerLength(header("i3-ipc", 120).substr(0, 13)), std::nullopt);
    EXPECT_EQ(answerLength(header("i3-ipx", 120)), std::nullopt);
    EXPECT_EQ(answerLength(header("i3-ipc", largestPayload + 1)), std::nullopt);
}

struct AreaCase {
    const char *name;
    const char *answer;
    std::optional<Area> area;
};

class SwayWorkAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(SwayWorkAreaTest, IsTheFocusedWorkspacesArea)
{
    EXPECT_EQ(focusedWorkArea(GetParam().answer), GetParam().area);
}

// An area needs a focused workspace inside a list, whole numbers that fit and a size above zero. A
// width of 0, an x of 0.5 and an x of 99999999999, which is beyond 32 bits, therefore each give
// nullopt.
INSTANTIATE_TEST_SUITE_P(
    Answers, SwayWorkAreaTest,
    ::testing::Values(
        AreaCase{"BelowABar",
                 R"([{"num":1,"focused":false,"rect":{"x":0,"y":0,"width":1280,"height":1024}},
                     {"num":2,"focused":true,"rect":{"x":1280,"y":28,"width":1920,"height":1052}}])",
                 Area{1280, 28, 1920, 1052}},
        AreaCase{"NoneFocused", R"([{"num":1,"focused":false,"rect":{"x":0,"y":0,"width":1280,"height":1024}}])", std::nullopt},
        AreaCase{"NotAList", R"({"focused":true,"rect":{"x":0,"y":0,"width":1280,"height":1024}})", std::nullopt},
        AreaCase{"NoRect", R"([{"focused":true}])", std::nullopt},
        AreaCase{"Empty", R"([{"focused":true,"rect":{"x":0,"y":0,"width":0,"height":1024}}])", std::nullopt},
        AreaCase{"NotWhole", R"([{"focused":true,"rect":{"x":0.5,"y":0,"width":1280,"height":1024}}])", std::nullopt},
        AreaCase{"FarOff", R"([{"focused":true,"rect":{"x":99999999999,"y":0,"width":1280,"height":1024}}])", std::nullopt},
        AreaCase{"NotJson", "[{", std::nullopt}),
    [](const auto &tested) { return std::string(tested.param.name); });

TEST(SwayMessages, CommandsSucceedOnlyWhenEachSaysSo)
{
    EXPECT_TRUE(commandsSucceeded(R"([{"success":true}])"));
    EXPECT_FALSE(commandsSucceeded(R"([{"success":false,"error":"No matching node."}])"));
    EXPECT_FALSE(commandsSucceeded(R"([{"success":true},{"success":false}])"));
    // An empty list confirms no command, so it counts as a failure. So does text that is not JSON
    // at all, as in the last check.
    EXPECT_FALSE(commandsSucceeded("[]"));
    EXPECT_FALSE(commandsSucceeded(R"({"success":true})"));
    EXPECT_FALSE(commandsSucceeded(""));
}

TEST(SwayMessages, TheMoveCommandNamesTheXWindowAndThePlace)
{
    EXPECT_EQ(moveCommand(4194311, 100, -20), "[id=4194311] move absolute position 100 -20");
}

} // namespace
} // namespace domila::sway
