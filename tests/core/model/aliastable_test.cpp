/*
 * Checks the alias tables that tie a fan speed to the names devices use for it. Two tables built
 * at compile time, one matching case exactly and one ignoring ASCII case, serve all the tests.
 * Names are read into speeds, and a speed is turned back into its first name or into one that a
 * device offers.
 */
#include "core/model/aliastable.h"

#include "core/model/fanspeed.h"

#include <gtest/gtest.h>

namespace domila {
namespace {

constexpr auto exactSpeeds = aliasTable<FanSpeed>(NameCase::exact, {
    {FanSpeed::low, {"low", "quiet"}},
    {FanSpeed::mid, {"medium", "mid"}},
    {FanSpeed::automatic, {"auto"}},
});

constexpr auto anyCaseSpeeds = aliasTable<FanSpeed>(NameCase::anyAsciiCase, {
    {FanSpeed::low, {"low"}},
    {FanSpeed::high, {"high", "strong"}},
});

// The lookups that need no device list work at compile time.
static_assert(exactSpeeds.valueOf("quiet") == FanSpeed::low);
static_assert(exactSpeeds.nameOf(FanSpeed::mid) == "medium");

TEST(AliasTable, ReadsEveryNameOfAValueAndSendsItsFirst)
{
    EXPECT_EQ(exactSpeeds.valueOf("medium"), FanSpeed::mid);
    EXPECT_EQ(exactSpeeds.valueOf("mid"), FanSpeed::mid);
    EXPECT_EQ(exactSpeeds.nameOf(FanSpeed::low), "low");
    // This table has no row for high, so the name comes back empty instead of failing.
    EXPECT_EQ(exactSpeeds.nameOf(FanSpeed::high), "");
}

TEST(AliasTable, MatchesCaseOnlyWhereTheTableSaysSo)
{
    EXPECT_EQ(exactSpeeds.valueOf("Low"), std::nullopt);
    EXPECT_EQ(anyCaseSpeeds.valueOf("STRONG"), FanSpeed::high);
    // The result is the device's own spelling, "High", not the table's "high".
    EXPECT_EQ(anyCaseSpeeds.offeredName(FanSpeed::high, {"Off", "High"}), "High");
}

TEST(AliasTable, NoEmptyNameStandsForAValue)
{
    EXPECT_EQ(exactSpeeds.valueOf(""), std::nullopt);
    EXPECT_EQ(exactSpeeds.offeredName(FanSpeed::automatic, {""}), std::nullopt);
}

TEST(AliasTable, SendsTheFirstOfTheValuesNamesThatADeviceOffers)
{
    // The table's order decides, not the device's: "medium" stands first in the row for mid.
    EXPECT_EQ(exactSpeeds.offeredName(FanSpeed::mid, {"mid", "medium"}), "medium");
    EXPECT_EQ(exactSpeeds.offeredName(FanSpeed::mid, {"mid"}), "mid");
    EXPECT_EQ(exactSpeeds.offeredName(FanSpeed::mid, {"low"}), std::nullopt);
}

TEST(AliasTable, ListsWhatADeviceOffersInTableOrder)
{
    const std::vector<FanSpeed> offered{FanSpeed::low, FanSpeed::automatic};
    // "strong" is not in this table and is passed over. Low comes first because its row does,
    // although the device lists "auto" earlier.
    EXPECT_EQ(exactSpeeds.offeredValues({"auto", "strong", "quiet"}), offered);
}

} // namespace
} // namespace domila
