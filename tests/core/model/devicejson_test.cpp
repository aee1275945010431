/*
 * Checks how devices, their states and their commands turn into JSON and back. Sample records with
 * their fields filled in are encoded, decoded and compared, while spoiled copies of their JSON
 * must make decoding throw. Further tests cover the helpers that work on any kind of device or
 * command: names of kinds, replacing an id, reading a command by its word and the range check on
 * cover positions. Tables of cases drive most of this, with std::visit recovering the concrete
 * type where one table holds several.
 */
#include "core/model/devicejson.h"
#include "core/model/domilaerror.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace domila {
namespace {

using nlohmann::json;

// Every field set to a value other than its default, so a field lost on the way shows.
AirConditioner fullAc()
{
    return {.id = "ac-1",
            .name = "Bedroom AC",
            .online = true,
            .capabilities = {.minTemperature = 17.5,
                             .maxTemperature = 31,
                             .modes = {AcMode::dry, AcMode::automatic},
                             .fanSpeeds = {FanSpeed::mid, FanSpeed::automatic},
                             .swing = true,
                             .jet = true},
            .state = {.power = true,
                      .mode = AcMode::fan,
                      .fanSpeed = FanSpeed::high,
                      .targetTemperature = 21.5,
                      .currentTemperature = 26.25,
                      .swing = true,
                      .jet = true}};
}

Television fullTv()
{
    return {.id = "tv-1",
            .name = "Living room",
            .online = true,
            .capabilities = {.maxVolume = 60, .inputs = {"HDMI 1", "TV"}, .channels = true},
            .state = {.power = true, .volume = 18, .muted = true, .input = "HDMI 1"}};
}

Light fullLight()
{
    return {.id = "l-1", .name = "Desk", .online = true, .capabilities = {.dimmable = true}, .state = {.power = true, .brightness = 80}};
}

Camera fullCamera()
{
    // The quote inside the header value has to be escaped when the JSON is written as text and
    // unescaped when it is read, so the round trip covers that too.
    return {.id = "cam-1",
            .name = "Door",
            .online = true,
            .streamName = "door",
            .streamURL = "https://bridge.local/door.m3u8",
            .authHeader = "Bearer abc\"def"};
}

using Record = std::variant<AirConditioner, Television, Light, Camera, AcState, AcCommand, TvCommand, LightCommand, Switch, Cover,
                            Sensor, Scene, SwitchCommand, CoverCommand, SceneCommand>;

// One row of the round trip table. The variant lets records of different types share the table,
// and the name appears in failure messages.
struct RoundTripCase {
    const char *name;
    Record record;
};

// Besides full records, the rows hold the edges: optionals left out, temperatures below zero, and
// set values that look like nothing, such as volume 0 and muted false. Those must come back as
// set, not as absent.
const RoundTripCase roundTripCases[] = {
    {"air conditioner", fullAc()},
    {"air conditioner without readings",
     AirConditioner{.id = "ac-2", .name = "", .capabilities = {}, .state = {.currentTemperature = std::nullopt}}},
    {"television", fullTv()},
    {"light", fullLight()},
    {"camera", fullCamera()},
    {"camera without auth", Camera{.id = "cam-2", .name = "Yard", .streamName = "yard", .streamURL = "rtsp://x"}},
    {"AC state below zero", AcState{.targetTemperature = -3.5, .currentTemperature = -10}},
    {"full AC command",
     AcCommand{.power = false, .mode = AcMode::automatic, .fanSpeed = FanSpeed::low, .targetTemperature = 22.5, .swing = true, .jet = false}},
    {"empty AC command", AcCommand{}},
    {"full TV command", TvCommand{.power = true, .volume = 0, .muted = false, .input = "HDMI 2", .channel = TvChannel::up}},
    {"light command", LightCommand{.power = true, .brightness = 100}},
};

// Visits each record with its concrete type, so a type added to the variant is tested as soon as a
// row holds it.
TEST(DeviceJson, EveryRecordSurvivesTheRoundTripAndIgnoresUnknownKeys)
{
    for (const auto &c : roundTripCases) {
        std::visit(
            [&](const auto &record) {
                using T = std::decay_t<decltype(record)>;
                // The assignment picks the conversion that belongs to T, since the generic lambda
                // is instantiated once for each alternative of the variant.
                const json encoded = record;
                // A failed ASSERT returns from the lambda only, so the rows after it still run.
                ASSERT_TRUE(encoded.is_object()) << c.name;
                // Going through text, rather than decoding the json value directly, also tests the
                // escaping of strings and the writing of numbers.
                EXPECT_EQ(json::parse(encoded.dump()).get<T>(), record) << c.name << ": " << encoded.dump();

                // A newer writer may add keys; this reader keeps working.
                json extended = encoded;
                extended["addedLater"] = {{"nested", 1}};
                // Devices keep a nested state, while states and commands are flat. Without this
                // check operator[] would create a state in records that have none.
                if (extended.contains("state"))
                    extended["state"]["addedLater"] = "x";
                // The comparison is with the untouched record, so an unknown key must neither
                // raise an error nor change a field, at the top level or inside the state.
                EXPECT_EQ(extended.get<T>(), record) << c.name;
            },
            c.record);
    }
}

// An optional that is not set must leave no key behind, while one set to false is still written,
// as swing is in the full command. In a command this tells "turn swing off" from "say nothing
// about swing".
TEST(DeviceJson, AbsentOptionalsAreOmittedNotNull)
{
    struct Case {
        const char *name;
        json encoded;
        json expected;
    };
    // nlohmann reads nested braces as an object when each inner pair starts with a string. Empty
    // braces would give null instead, which is why the rows without fields spell out
    // json::object().
    const Case cases[] = {
        {"only a target", AcCommand{.targetTemperature = 22.5}, {{"targetTemperature", 22.5}}},
        {"only channel down", TvCommand{.channel = TvChannel::down}, {{"channel", "down"}}},
        {"only brightness", LightCommand{.brightness = 40}, {{"brightness", 40}}},
        {"no field", AcCommand{}, json::object()},
        {"no field", TvCommand{}, json::object()},
        {"full AC command",
         AcCommand{.power = true, .mode = AcMode::automatic, .fanSpeed = FanSpeed::mid, .targetTemperature = 24, .swing = false, .jet = true},
         {{"power", true}, {"mode", "auto"}, {"fanSpeed", "mid"}, {"targetTemperature", 24.0}, {"swing", false}, {"jet", true}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.encoded, c.expected) << c.name << ": " << c.encoded.dump();

    // Both records are left at their defaults, so their optional field is unset. The check is for
    // the key itself, because a key holding null would also be wrong.
    EXPECT_FALSE(json(AcState{}).contains("currentTemperature"));
    EXPECT_FALSE(json(Camera{}).contains("authHeader"));
}

// The reading side of the rule above: a missing key and an explicit null both give an unset
// optional.
TEST(DeviceJson, MissingOrNullOptionalsDecodeAsAbsent)
{
    // Holds the state's required keys and leaves out just the optional reading. The two copies
    // below differ from it in that key alone.
    const json stateWithout = {{"power", true}, {"mode", "dry"}, {"fanSpeed", "low"}, {"targetTemperature", 22}, {"swing", false}, {"jet", false}};
    json stateNull = stateWithout;
    stateNull["currentTemperature"] = nullptr;
    json stateWith = stateWithout;
    stateWith["currentTemperature"] = 27.5;

    // The reading, swing and jet are not named here and keep their defaults, which must match a
    // document that gives false for swing and jet and no reading.
    const AcState expected{.power = true, .mode = AcMode::dry, .fanSpeed = FanSpeed::low, .targetTemperature = 22};
    EXPECT_EQ(stateWithout.get<AcState>(), expected);
    EXPECT_EQ(stateNull.get<AcState>(), expected);
    // Shows that the key is really read; otherwise the two comparisons above would also pass with
    // a decoder that ignored it.
    EXPECT_EQ(stateWith.get<AcState>().currentTemperature, 27.5);

    struct Case {
        json text;
        AcCommand expected;
    };
    // In the third row null for power and mode leaves both unset while swing beside them is still
    // taken, so a null does not end the decoding.
    const Case commands[] = {
        {json::object(), AcCommand{}},
        {{{"targetTemperature", 22.5}}, AcCommand{.targetTemperature = 22.5}},
        {{{"power", nullptr}, {"mode", nullptr}, {"swing", true}}, AcCommand{.swing = true}},
        {{{"mode", "dry"}, {"fanSpeed", "auto"}}, AcCommand{.mode = AcMode::dry, .fanSpeed = FanSpeed::automatic}},
    };
    for (const auto &c : commands)
        EXPECT_EQ(c.text.get<AcCommand>(), c.expected) << c.text.dump();

    // A whole number written as 3.0 is still an integer.
    EXPECT_EQ(json::parse(R"({"volume": 3.0})").get<TvCommand>(), (TvCommand{.volume = 3}));
}

// Gives decoding into any T one plain function type, so a table can store it as a pointer beside
// the text to decode. The value is dropped because only a throw matters to the caller.
template<typename T>
void decodeAs(const json &j)
{
    (void)j.get<T>();
}

// Takes the document by value, so the caller's sample stays whole and can be spoiled in another
// way by the next row.
json without(json j, const char *key)
{
    j.erase(key);
    return j;
}

// Adds the key or replaces its value in a copy. Calls can be nested to reach deeper: the inner
// call changes the state, the outer one puts that state back into the device.
json with(json j, const char *key, json value)
{
    j[key] = std::move(value);
    return j;
}

// A single bad field must make the whole decode throw, rather than give a record with that field
// at its default.
TEST(DeviceJson, DecodingFailsWhole)
{
    // Good documents to start from. The rows spoil copies of these or of their parts, so a throw
    // can be put down to the one change.
    const json ac = fullAc();
    const json state = ac["state"];
    const json capabilities = ac["capabilities"];
    const json tv = fullTv();
    const json camera = fullCamera();
    struct Case {
        const char *name;
        void (*decode)(const json &);
        json text;
    };
    // Names must match exactly: "Cool" is refused although "cool" is a mode, and one unknown mode
    // spoils a list that also holds a good one. Numbers are not read from text, nor from a
    // boolean. For volume, 3.5 has a fraction, 1e20 lies beyond 64 bits, and 18446744073709551615
    // is 2^64 - 1, which fits an unsigned 64-bit integer but not a signed one.
    const Case cases[] = {
        {"AC state without swing", decodeAs<AcState>, without(state, "swing")},
        {"AC whose state lacks swing", decodeAs<AirConditioner>, with(ac, "state", without(state, "swing"))},
        {"AC without online", decodeAs<AirConditioner>, without(ac, "online")},
        {"AC state with mode in capitals", decodeAs<AcState>, with(state, "mode", "Cool")},
        {"AC state with unknown fan speed", decodeAs<AcState>, with(state, "fanSpeed", "turbo")},
        {"AC with unknown mode among capabilities", decodeAs<AirConditioner>,
         with(ac, "capabilities", with(capabilities, "modes", json::array({"cool", "heat"})))},
        {"AC modes not a list", decodeAs<AcCapabilities>, with(capabilities, "modes", "cool")},
        {"AC target as text", decodeAs<AcState>, with(state, "targetTemperature", "22")},
        {"AC power as text", decodeAs<AcState>, with(state, "power", "yes")},
        {"AC current temperature as text", decodeAs<AcState>, with(state, "currentTemperature", "26")},
        {"AC not an object", decodeAs<AirConditioner>, json::array()},
        {"TV id as number", decodeAs<Television>, with(tv, "id", 7)},
        {"TV volume fractional", decodeAs<Television>, with(tv, "state", with(tv["state"], "volume", 3.5))},
        {"TV inputs not text", decodeAs<TvCapabilities>, with(tv["capabilities"], "inputs", json::array({1, 2}))},
        {"light brightness as text", decodeAs<Light>, with(fullLight(), "state", {{"power", true}, {"brightness", "80"}})},
        {"camera stream URL null", decodeAs<Camera>, with(camera, "streamURL", nullptr)},
        {"camera auth header as number", decodeAs<Camera>, with(camera, "authHeader", 5)},
        {"AC command power as text", decodeAs<AcCommand>, {{"power", "yes"}}},
        {"AC command mode in capitals", decodeAs<AcCommand>, {{"mode", "Cool"}}},
        {"AC command target as text", decodeAs<AcCommand>, {{"targetTemperature", "22"}}},
        {"AC command not an object", decodeAs<AcCommand>, json::array({1})},
        {"TV command volume fractional", decodeAs<TvCommand>, {{"volume", 3.5}}},
        {"TV command volume beyond 64 bits", decodeAs<TvCommand>, {{"volume", 1e20}}},
        {"TV command volume beyond signed 64 bits", decodeAs<TvCommand>, json::parse(R"({"volume": 18446744073709551615})")},
        {"TV command unknown channel", decodeAs<TvCommand>, {{"channel", "sideways"}}},
        {"TV command channel as number", decodeAs<TvCommand>, {{"channel", 1}}},
        {"TV command input as number", decodeAs<TvCommand>, {{"input", 1}}},
        {"light command brightness as boolean", decodeAs<LightCommand>, {{"brightness", true}}},
    };
    // Callers catch JSON errors only, so any other exception type would escape them.
    for (const auto &c : cases)
        EXPECT_THROW(c.decode(c.text), json::exception) << c.name << ": " << c.text.dump();
}

// Runs the helpers that take a Device of unknown kind over four kinds of device.
TEST(Device, KindNamesAndIds)
{
    struct Case {
        Device device;
        const char *kind;
    };
    const Case cases[] = {{fullAc(), "airConditioner"}, {fullTv(), "tv"}, {fullLight(), "light"}, {fullCamera(), "camera"}};
    for (const auto &c : cases) {
        // deviceKindName is compared as a C string, since EXPECT_EQ on two char pointers would
        // compare addresses and not text.
        EXPECT_STREQ(deviceKindName(c.device), c.kind);
        // The payload is the JSON of the record alone: the kind is not among its keys, so it has
        // to be carried beside the payload.
        EXPECT_EQ(payloadJson(c.device), std::visit([](const auto &payload) { return json(payload); }, c.device)) << c.kind;

        // withId leaves its argument alone and returns a changed copy, which is why c.device can
        // still serve as the reference below.
        const Device renamed = withId(c.device, "conn/new");
        EXPECT_EQ(deviceId(renamed), "conn/new") << c.kind;
        EXPECT_EQ(deviceName(renamed), deviceName(c.device)) << c.kind;
        // The index names the alternative the variant holds, so this shows that the kind survives
        // the renaming.
        EXPECT_EQ(renamed.index(), c.device.index()) << c.kind;
        // Putting the old id back gives the original: nothing else was touched.
        EXPECT_EQ(withId(renamed, deviceId(c.device)), c.device) << c.kind;
    }

    // The stream address and the auth header are checked by name as well, because a camera that
    // lost them in renaming could no longer be opened.
    const auto camera = std::get<Camera>(withId(fullCamera(), "other"));
    EXPECT_EQ(camera.streamURL, fullCamera().streamURL);
    EXPECT_EQ(camera.authHeader, fullCamera().authHeader);
}

TEST(Command, KindNames)
{
    EXPECT_EQ(commandKindName(AcCommand{}), "ac");
    EXPECT_EQ(commandKindName(TvCommand{}), "tv");
    EXPECT_EQ(commandKindName(LightCommand{}), "light");
}

// The kinds of a whole home, each with its room, and their commands: the JSON form each is written in and read
// back from.
TEST(DeviceJson, PlugsCoversSensorsAndScenesHaveTheirFormsAndRooms)
{
    // The record is used for its value in the first table and for its type alone in the second.
    struct Case {
        const char *name;
        Record record;
        json expected;
    };
    // The optional parts show in what is missing: a cover without a position has no "position"
    // key, and a device without a room has no "room" key. Plain fields are written even at their
    // defaults, such as online false or an empty deviceClass.
    const Case cases[] = {
        {"switch", Switch{.id = "s", .name = "Kettle", .online = true, .state = {.power = true}, .room = "Kitchen"},
         {{"id", "s"}, {"name", "Kettle"}, {"online", true}, {"state", {{"power", true}}}, {"room", "Kitchen"}}},
        {"cover with a position",
         Cover{.id = "c", .name = "Blind", .online = true, .capabilities = {.position = true, .stop = true, .deviceClass = "blind"},
               .state = {.status = CoverStatus::opening, .position = 40}},
         {{"id", "c"}, {"name", "Blind"}, {"online", true},
          {"capabilities", {{"position", true}, {"stop", true}, {"deviceClass", "blind"}}},
          {"state", {{"status", "opening"}, {"position", 40}}}}},
        {"cover without one", Cover{.id = "g", .name = "Garage", .state = {.status = CoverStatus::closed}},
         {{"id", "g"}, {"name", "Garage"}, {"online", false},
          {"capabilities", {{"position", false}, {"stop", false}, {"deviceClass", ""}}}, {"state", {{"status", "closed"}}}}},
        {"sensor with some readings", Sensor{.id = "t", .name = "Hall", .online = true, .state = {.temperature = 21.5, .open = false, .battery = 80}},
         {{"id", "t"}, {"name", "Hall"}, {"online", true}, {"state", {{"temperature", 21.5}, {"open", false}, {"battery", 80}}}}},
        {"scene", Scene{.id = "sc", .name = "Evening", .online = true, .room = "Living room"},
         {{"id", "sc"}, {"name", "Evening"}, {"online", true}, {"room", "Living room"}}},
        {"light in a room", Light{.id = "l", .name = "Desk", .capabilities = {}, .state = {}, .room = "Study"},
         {{"id", "l"}, {"name", "Desk"}, {"online", false}, {"capabilities", {{"dimmable", false}}},
          {"state", {{"power", false}, {"brightness", 0}}}, {"room", "Study"}}},
        {"switch command", SwitchCommand{.power = false}, {{"power", false}}},
        {"cover action", CoverCommand{.action = CoverAction::stop}, {{"action", "stop"}}},
        {"cover position", CoverCommand{.position = 100}, {{"position", 100}}},
        {"scene command", SceneCommand{}, json::object()},
    };
    // Each direction is held against the JSON written by hand. A round trip alone would not notice
    // a key misspelt in the same way by the writer and the reader.
    for (const auto &c : cases) {
        std::visit(
            [&](const auto &record) {
                using T = std::decay_t<decltype(record)>;
                const json encoded = record;
                EXPECT_EQ(encoded, c.expected) << c.name << ": " << encoded.dump();
                // Decodes the expected JSON rather than the encoded one, so this check does not
                // lean on the encoder.
                EXPECT_EQ(c.expected.get<T>(), record) << c.name;
            },
            c.record);
    }

    // Here the record only picks the type to decode into, and its default content is never looked
    // at. Each document has one bad value, such as the status "ajar" or a position of 40.5.
    const Case refused[] = {
        {"cover status unknown", Cover{}, {{"id", "c"}, {"name", "C"}, {"online", true},
                                           {"capabilities", {{"position", false}, {"stop", false}, {"deviceClass", ""}}},
                                           {"state", {{"status", "ajar"}}}}},
        {"sensor reading as text", Sensor{}, {{"id", "t"}, {"name", "T"}, {"online", true}, {"state", {{"humidity", "48"}}}}},
        {"room as number", Switch{}, {{"id", "s"}, {"name", "S"}, {"online", true}, {"state", {{"power", true}}}, {"room", 3}}},
        {"cover action unknown", CoverCommand{}, {{"action", "wiggle"}}},
        {"cover position fractional", CoverCommand{}, {{"position", 40.5}}},
    };
    // The throw is expected inside the visitor, where T is known. The void cast drops a result
    // that would otherwise go unused.
    for (const auto &c : refused)
        std::visit([&](const auto &record) { EXPECT_THROW((void)c.expected.get<std::decay_t<decltype(record)>>(), json::exception) << c.name; },
                   c.record);
}

// Ties the words for command kinds to the command types they are read into, and covers device
// kinds that take no command.
TEST(Command, EveryKindOfCommandIsNamedAndReadByItsWord)
{
    // Vectors compare in order, so this pins the sequence of the words as well as the set. A new
    // kind of command has to be added here.
    EXPECT_EQ(commandKindWords(), (std::vector<std::string>{"ac", "tv", "light", "switch", "cover", "scene"}));
    EXPECT_EQ(commandFromJson("cover", {{"action", "open"}}), DeviceCommand(CoverCommand{.action = CoverAction::open}));
    EXPECT_EQ(commandFromJson("switch", {{"power", true}}), DeviceCommand(SwitchCommand{.power = true}));
    EXPECT_EQ(commandFromJson("scene", json::object()), DeviceCommand(SceneCommand{}));
    EXPECT_EQ(commandFromJson("tv", {{"volume", 3}}), DeviceCommand(TvCommand{.volume = 3}));
    // "sensor" names a kind of device but not a kind of command. An unknown word gives no value
    // instead of throwing, unlike a bad field inside a command.
    EXPECT_EQ(commandFromJson("sensor", json::object()), std::nullopt);
    EXPECT_EQ(commandKindName(CoverCommand{}), "cover");
    EXPECT_STREQ(deviceKindName(Sensor{}), "sensor");
    EXPECT_STREQ(deviceKindName(Scene{}), "scene");
}

// The range is checked by checkCommand and not by the decoder: the decoder takes a whole number,
// and the limits 0 and 100 are applied as a separate step that throws DomilaError, not a JSON
// exception.
TEST(Command, ACoverPositionOutsideZeroToHundredIsRefused)
{
    // The values just outside both ends, and the smallest 64-bit integer, where a check that
    // subtracted or negated would overflow.
    for (const std::int64_t position : {std::int64_t{-1}, std::int64_t{101}, std::numeric_limits<std::int64_t>::min()})
        EXPECT_THROW(checkCommand(CoverCommand{.position = position}), DomilaError) << position;
    // Both ends belong to the range.
    for (const std::int64_t position : {std::int64_t{0}, std::int64_t{55}, std::int64_t{100}})
        EXPECT_NO_THROW(checkCommand(CoverCommand{.position = position})) << position;
    // A command that carries an action and no position must pass, so an unset position is not
    // taken for a bad one.
    EXPECT_NO_THROW(checkCommand(CoverCommand{.action = CoverAction::close}));
}

} // namespace
} // namespace domila
