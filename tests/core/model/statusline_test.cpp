/*
 * Checks the texts a user reads: the one-line status of a device, the messages of DomilaError and
 * the labels of modes, fan speeds and channels. Small builders make devices that differ just in
 * what the status line depends on, and tables pair each with its exact text. The label tests also
 * cover the raw words stored in JSON and their way back to the enum value.
 */
#include "core/model/acmode.h"
#include "core/model/command.h"
#include "core/model/domilaerror.h"
#include "core/model/fanspeed.h"
#include "core/model/statusline.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace domila {
namespace {

// Sets only what the tests vary; fan speed, readings and capabilities stay at their defaults.
AirConditioner ac(bool online, bool power, AcMode mode, double target)
{
    return {.id = "a", .name = "AC", .online = online, .state = {.power = power, .mode = mode, .targetTemperature = target}};
}

// The input is fixed, so "HDMI 1" opens the line of any set that is online and on.
Television tv(bool online, bool power, std::int64_t volume, bool muted)
{
    return {.id = "t", .name = "TV", .online = online, .state = {.power = power, .volume = volume, .muted = muted, .input = "HDMI 1"}};
}

// Brightness is set even for a light that cannot dim, which lets a test show that it is then left
// out of the line.
Light light(bool online, bool power, bool dimmable, std::int64_t brightness)
{
    return {.id = "l", .name = "Lamp", .online = online, .capabilities = {.dimmable = dimmable}, .state = {.power = power, .brightness = brightness}};
}

// A camera has no power or other state, so online alone decides between "Live" and "Offline".
Camera camera(bool online)
{
    return {.id = "c", .name = "Door", .online = online, .streamName = "door", .streamURL = "http://127.0.0.1/door.m3u8"};
}

// Holds any kind of device with the line expected for it; the name tells which row failed.
struct StatusCase {
    const char *name;
    Device device;
    std::string expected;
};

TEST(StatusLine, SummarisesEveryKindAndState)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const StatusCase cases[] = {
        {"dry, half rounds up", ac(true, true, AcMode::dry, 22.5), "Dehumidifying \u00B7 23\u00B0C"},
        {"dry, below half rounds down", ac(true, true, AcMode::dry, 22.4), "Dehumidifying \u00B7 22\u00B0C"},
        {"negative half rounds away from zero", ac(true, true, AcMode::dry, -0.5), "Dehumidifying \u00B7 -1\u00B0C"},
        {"tiny negative is not minus zero", ac(true, true, AcMode::dry, -0.4), "Dehumidifying \u00B7 0\u00B0C"},
        {"cool", ac(true, true, AcMode::cool, 23.5), "Cooling \u00B7 24\u00B0C"},
        {"fan", ac(true, true, AcMode::fan, 18), "Fan only \u00B7 18\u00B0C"},
        {"auto", ac(true, true, AcMode::automatic, 30), "Automatic \u00B7 30\u00B0C"},
        {"NaN target", ac(true, true, AcMode::dry, nan), "Dehumidifying \u00B7 --\u00B0C"},
        {"infinite target", ac(true, true, AcMode::dry, inf), "Dehumidifying \u00B7 --\u00B0C"},
        {"minus infinite target", ac(true, true, AcMode::dry, -inf), "Dehumidifying \u00B7 --\u00B0C"},
        {"huge target", ac(true, true, AcMode::dry, 1e300), "Dehumidifying \u00B7 --\u00B0C"},
        {"huge negative target", ac(true, true, AcMode::dry, -1e300), "Dehumidifying \u00B7 --\u00B0C"},
        {"AC offline beats power", ac(false, true, AcMode::dry, 22), "Offline"},
        {"AC off", ac(true, false, AcMode::dry, 22), "Off"},
        {"TV volume", tv(true, true, 18, false), "HDMI 1 \u00B7 Vol. 18"},
        {"TV muted", tv(true, true, 18, true), "HDMI 1 \u00B7 Vol. muted"},
        {"TV offline beats power", tv(false, true, 18, false), "Offline"},
        {"TV off", tv(true, false, 18, false), "Off"},
        {"plain light on", light(true, true, false, 40), "On"},
        {"dimmable light on", light(true, true, true, 80), "On \u00B7 80%"},
        {"dimmable light off", light(true, false, true, 80), "Off"},
        {"light offline beats power", light(false, true, true, 80), "Offline"},
        {"camera online", camera(true), "Live"},
        {"camera offline", camera(false), "Offline"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(statusLine(c.device), c.expected) << c.name;
}

// Covers the kinds whose line is put together from optional readings: a part appears only when its
// reading is set.
TEST(StatusLine, SummarisesSwitchesCoversSensorsAndScenes)
{
    // Sensors round to a tenth, not to whole degrees, and drop a zero after the point: 47.96
    // becomes 48.0 and reads 48, and -0.04 reads 0 without a minus. -3.25 is exact in binary, so
    // it is a true half and goes away from zero to -3.3. A contact that is false still counts as a
    // reading and says "Closed".
    const StatusCase cases[] = {
        {"switch on", Switch{.online = true, .state = {.power = true}}, "On"},
        {"switch off", Switch{.online = true, .state = {.power = false}}, "Off"},
        {"switch offline", Switch{.online = false, .state = {.power = true}}, "Offline"},
        {"cover with position", Cover{.online = true, .state = {.status = CoverStatus::open, .position = 40}}, "Open \u00B7 40%"},
        {"cover without position", Cover{.online = true, .state = {.status = CoverStatus::closing}}, "Closing"},
        {"cover offline", Cover{.online = false, .state = {.status = CoverStatus::open}}, "Offline"},
        {"temperature and humidity", Sensor{.online = true, .state = {.temperature = 21.5, .humidity = 48}}, "21.5\u00B0C \u00B7 48%"},
        {"readings to a tenth", Sensor{.online = true, .state = {.temperature = -0.04, .humidity = 47.96}}, "0\u00B0C \u00B7 48%"},
        {"below zero", Sensor{.online = true, .state = {.temperature = -3.25}}, "-3.3\u00B0C"},
        {"contact, motion and battery", Sensor{.online = true, .state = {.open = false, .motion = true, .battery = 80}},
         "Closed \u00B7 Motion \u00B7 Battery 80%"},
        {"no sensible temperature", Sensor{.online = true, .state = {.temperature = std::numeric_limits<double>::infinity()}}, "--\u00B0C"},
        {"sensor offline", Sensor{.online = false, .state = {.temperature = 20}}, "Offline"},
        {"scene", Scene{.online = true}, "Scene"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(statusLine(c.device), c.expected) << c.name;
}

// Each error keeps three things: its kind, the text handed to the factory, and the sentence made
// from it.
TEST(DomilaError, TextsForTheUser)
{
    struct Case {
        DomilaError error;
        DomilaError::Kind kind;
        // For notFound and unsupported this is the bare name, "TV", while text is the whole
        // sentence; for message the two are equal.
        std::string carried;
        std::string text;
    };
    const Case cases[] = {
        {DomilaError::notFound("TV"), DomilaError::Kind::notFound, "TV", "TV not found."},
        {DomilaError::unsupported("Camera"), DomilaError::Kind::unsupported, "Camera", "Camera isn\u2019t supported by this device."},
        // Verbatim: no punctuation added, no format characters interpreted.
        {DomilaError::message("Token 100% {expired}"), DomilaError::Kind::message, "Token 100% {expired}", "Token 100% {expired}"},
    };
    for (const auto &c : cases) {
        // what() and errorDescription() must agree, so code that catches std::exception shows the
        // same words.
        EXPECT_STREQ(c.error.what(), c.text.c_str());
        EXPECT_EQ(c.error.errorDescription(), c.text);
        EXPECT_EQ(c.error.kind(), c.kind) << c.text;
        EXPECT_EQ(c.error.carried(), c.carried) << c.text;
    }
}

// Each mode has a raw word for storage, a short label and a long one. The long label is the one
// that opens the status line.
TEST(Labels, AcModes)
{
    struct Case {
        AcMode mode;
        const char *raw;
        const char *shortText;
        const char *longText;
    };
    const Case cases[] = {
        {AcMode::cool, "cool", "Cool", "Cooling"},
        {AcMode::dry, "dry", "Dry", "Dehumidifying"},
        {AcMode::fan, "fan", "Fan", "Fan only"},
        {AcMode::automatic, "auto", "Auto", "Automatic"},
    };
    // A mode added to allAcModes without a row here fails at once, instead of going untested.
    ASSERT_EQ(std::size(cases), allAcModes.size());
    for (const auto &c : cases) {
        EXPECT_EQ(rawValue(c.mode), c.raw);
        // The raw word must lead back to the same mode, so no two modes can share one.
        EXPECT_EQ(acModeFromRaw(c.raw), c.mode) << c.raw;
        EXPECT_EQ(shortLabel(c.mode), c.shortText);
        EXPECT_EQ(longLabel(c.mode), c.longText);
    }
    // Reading is strict: other capitals, a trailing space and the enumerator's own name
    // "automatic" are all refused, since the raw word is "auto".
    for (const char *raw : {"Cool", "COOL", "cool ", "", "automatic", "Auto", "heat"})
        EXPECT_EQ(acModeFromRaw(raw), std::nullopt) << '"' << raw << '"';
}

TEST(Labels, FanSpeeds)
{
    struct Case {
        FanSpeed speed;
        const char *raw;
        const char *text;
    };
    // For mid the raw word and the label part ways: "mid" is stored and "Medium" is shown.
    const Case cases[] = {
        {FanSpeed::low, "low", "Low"},
        {FanSpeed::mid, "mid", "Medium"},
        {FanSpeed::high, "high", "High"},
        {FanSpeed::automatic, "auto", "Auto"},
    };
    // As with the modes, this makes the table grow along with the list of speeds.
    ASSERT_EQ(std::size(cases), allFanSpeeds.size());
    for (const auto &c : cases) {
        EXPECT_EQ(rawValue(c.speed), c.raw);
        EXPECT_EQ(fanSpeedFromRaw(c.raw), c.speed) << c.raw;
        EXPECT_EQ(label(c.speed), c.text);
    }
    // "medium" is refused here, although an alias table may accept it as a device's name for mid.
    for (const char *raw : {"Low", "medium", "Medium", "automatic", "", "turbo"})
        EXPECT_EQ(fanSpeedFromRaw(raw), std::nullopt) << '"' << raw << '"';
}

TEST(Labels, TvChannels)
{
    EXPECT_EQ(rawValue(TvChannel::up), "up");
    EXPECT_EQ(rawValue(TvChannel::down), "down");
    EXPECT_EQ(tvChannelFromRaw("up"), TvChannel::up);
    EXPECT_EQ(tvChannelFromRaw("down"), TvChannel::down);
    // Capitals matter here as well, and an empty text is no channel.
    for (const char *raw : {"Up", "DOWN", "", "next"})
        EXPECT_EQ(tvChannelFromRaw(raw), std::nullopt) << '"' << raw << '"';
}

} // namespace
} // namespace domila
