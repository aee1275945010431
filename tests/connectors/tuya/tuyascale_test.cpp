/*
 * Checks how the scale in a description turns a device's whole numbers into temperatures, both
 * when reading a device and when translating a command. The tests feed one fixed air conditioner
 * and a made-up description straight into reader and translator, without a server or storage.
 */
#include "core/connectors/tuya/tuyacommandtranslator.h"
#include "core/connectors/tuya/tuyadevicereader.h"
#include "support/errortext.h"

#include <gtest/gtest.h>

namespace domila {
namespace {

using Json = nlohmann::json;

// With scale 1 these read as a target of 24 and a current temperature of 26.5.
const Json splitUnit = {{"id", "ac"}, {"category", "kt"},
                        {"status", {{{"code", "switch"}, {"value", true}},
                                    {{"code", "temp_set"}, {"value", 240}},
                                    {{"code", "temp_current"}, {"value", 265}}}}};

// Puts the same scale into both data points, as JSON text like the service sends. scale is any
// JSON value, so that wrong types can be tried too.
TuyaDescription scaled(const Json &scale)
{
    return {{{"temp_set", Json{{"min", 160}, {"max", 300}, {"scale", scale}}.dump()},
             {"temp_current", Json{{"scale", scale}}.dump()}}};
}

AirConditioner read(const TuyaDescription &description)
{
    // The callback stands in for the fetch and returns the same description whatever it is asked
    // for.
    const TuyaDeviceReader reader([&](const std::string &, const std::string &) { return description; });
    return std::get<AirConditioner>(reader.read(splitUnit).value());
}

TEST(TuyaScale, ScalesFromZeroToNineDivideTheDeviceValues)
{
    const AirConditioner tenths = read(scaled(1));
    EXPECT_EQ(tenths.capabilities.minTemperature, 16);
    EXPECT_EQ(tenths.capabilities.maxTemperature, 30);
    EXPECT_EQ(tenths.state.targetTemperature, 24);
    EXPECT_EQ(tenths.state.currentTemperature, 26.5);
    EXPECT_EQ(read(scaled(0)).state.targetTemperature, 240);
    // 240 divided by 10^9 rounds to the same double as this literal, so an exact comparison holds.
    EXPECT_EQ(read(scaled(9)).state.targetTemperature, 240e-9);
}

// Anything else would make temperatures infinite or not a number; the value reads as if it were missing.
TEST(TuyaScale, AnyOtherScaleMakesThatValueUnusable)
{
    // Default-built, it holds what the reader leaves in place when a value is missing.
    const AirConditioner missing;
    for (const Json &scale : {Json(-1), Json(10), Json(-400), Json(400), Json(1.5), Json("1"), Json(nullptr)}) {
        SCOPED_TRACE(scale.dump());
        const AirConditioner ac = read(scaled(scale));
        EXPECT_EQ(ac.capabilities.minTemperature, missing.capabilities.minTemperature);
        EXPECT_EQ(ac.capabilities.maxTemperature, missing.capabilities.maxTemperature);
        EXPECT_EQ(ac.state.targetTemperature, missing.state.targetTemperature);
        EXPECT_EQ(ac.state.currentTemperature, std::nullopt);

        const Device device = ac;
        const TuyaStatus status(splitUnit);
        const TuyaDescription description = scaled(scale);
        // 22 lies within 16 to 30, the limits a valid scale of 1 would give, so the refusal comes
        // from the unusable scale and not from the range.
        EXPECT_EQ(test::errorText([&] {
                      (void)TuyaCommandTranslator(device, status, description).translate(AcCommand{.targetTemperature = 22});
                  }),
                  "Target temperature isn\u2019t supported by this device.");
    }
}

} // namespace
} // namespace domila
