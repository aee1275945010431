/*
 * Checks the lenient readers, which answer a missing key or an unexpected type with no value
 * instead of an exception. They walk a path of keys through a parsed document and then ask for a
 * type at its end.
 */
#include "core/model/jsonlenient.h"

#include <gtest/gtest.h>

namespace domila {
namespace {

using nlohmann::json;

TEST(Lenient, AMissingStepOrAnotherTypeGivesNoValue)
{
    const json value = json::parse(R"({"a": {"b": "text", "n": 2.5, "on": true}, "list": [1], "s": "x"})");
    EXPECT_EQ(lenient::text(value, {"a", "b"}), "text");
    EXPECT_EQ(lenient::number(value, {"a", "n"}), 2.5);
    EXPECT_EQ(lenient::boolean(value, {"a", "on"}), true);
    EXPECT_EQ(lenient::text(value, {"a", "n"}), std::nullopt);
    // "s" holds text, so the path cannot go on to "b" and ends without a value.
    EXPECT_EQ(lenient::text(value, {"s", "b"}), std::nullopt);
    EXPECT_EQ(lenient::text(value, {"list", "b"}), std::nullopt);
    EXPECT_EQ(lenient::number(value, "missing"), std::nullopt);
    EXPECT_EQ(lenient::text(json::array(), "a"), std::nullopt);
    // Objects are handed out as a pointer, which is null when the value is of another type.
    EXPECT_EQ(lenient::object(value, "s"), nullptr);
    EXPECT_NE(lenient::object(value, "a"), nullptr);
}

TEST(Lenient, IntegersAndWholeNumbersDifferOnFractionlessNumbers)
{
    const json value = json::parse(R"({"i": 7, "f": 7.0, "half": 7.5, "huge": 1e300})");
    EXPECT_EQ(lenient::integer(lenient::member(value, "i")), 7);
    // The parser stores 7.0 as a floating-point number, which integer refuses and wholeNumber
    // accepts.
    EXPECT_EQ(lenient::integer(lenient::member(value, "f")), std::nullopt);
    EXPECT_EQ(lenient::wholeNumber(lenient::member(value, "f")), 7);
    EXPECT_EQ(lenient::wholeNumber(lenient::member(value, "half")), std::nullopt);
    // 1e300 has no fraction, but no 64-bit integer can hold it.
    EXPECT_EQ(lenient::wholeNumber(lenient::member(value, "huge")), std::nullopt);
}

TEST(Lenient, TextsTakeAllStringsWhereTextEntriesPassOverTheRest)
{
    const json mixed = json::parse(R"(["a", 1, "b"])");
    EXPECT_EQ(lenient::texts(&mixed), std::nullopt);
    EXPECT_EQ(lenient::textEntries(&mixed), (std::vector<std::string>{"a", "b"}));
    const json text = "a";
    // A lone string is not taken for a list of one.
    EXPECT_EQ(lenient::texts(&text), std::nullopt);
    EXPECT_EQ(lenient::textEntries(&text), std::nullopt);
}

} // namespace
} // namespace domila
