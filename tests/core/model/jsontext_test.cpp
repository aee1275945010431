/*
 * Checks that parseJson accepts nesting up to maxJsonDepth and returns a discarded value for
 * deeper or malformed text.
 */
#include "core/model/jsontext.h"

#include <gtest/gtest.h>

namespace domila {
namespace {

// A depth of 2 gives "[[]]".
std::string arrays(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

// A depth of 2 gives {"a":{"a":1}}; the number inside adds no level.
std::string objects(std::size_t depth)
{
    std::string text;
    for (std::size_t level = 0; level < depth; ++level)
        text += R"({"a":)";
    return text + "1" + std::string(depth, '}');
}

TEST(ParseJson, ReadsWhatNestsUpToTheLimitAndRefusesTheRest)
{
    // The object around "ok" is itself a level, so one array fewer fits inside. In the raw
    // literal, \xff is a backslash escape that JSON does not know.
    const std::vector<std::pair<std::string, bool>> cases{
        {R"({"a":[1,2,{"b":null}]})", true},
        {"7", true},
        {arrays(maxJsonDepth), true},
        {objects(maxJsonDepth), true},
        {R"({"ok":)" + arrays(maxJsonDepth - 1) + "}", true},
        {arrays(maxJsonDepth + 1), false},
        {objects(maxJsonDepth + 1), false},
        {R"({"success":true,"result":)" + arrays(1000000) + "}", false},
        // Brackets in strings, escaped quotes among them, nest nothing.
        {R"({"a":")" + std::string(maxJsonDepth + 1, '[') + R"(\"{{{{"})", true},
        {"]]]]" + arrays(maxJsonDepth + 1), false},
        {"{not json", false},
        {"", false},
        {R"(["\xff"])", false},
    };
    for (const auto &[text, readable] : cases) {
        // Cut short, as one text holds two million brackets.
        SCOPED_TRACE(text.substr(0, 60));
        const nlohmann::json value = parseJson(text);
        EXPECT_EQ(!value.is_discarded(), readable);
        if (readable) {
            // Compared for readable texts only, since json::parse throws on malformed ones.
            EXPECT_EQ(value, nlohmann::json::parse(text));
        }
    }
}

} // namespace
} // namespace domila
