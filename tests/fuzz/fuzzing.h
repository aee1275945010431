#pragma once

// What the fuzz targets share: one input cut into several texts, an answer read as the program reads
// it, the checks every reader's output must pass, and a private shared container.

#include "core/model/command.h"
#include "core/model/device.h"
#include "core/model/devicejson.h"
#include "core/model/jsontext.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace domila::fuzzing {

// The texts of one input, separated by NUL bytes: no JSON text contains one, so each part of a seed
// stays a readable answer.
inline std::vector<std::string_view> parts(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string_view> found;
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    for (auto end = rest.find('\0'); end != std::string_view::npos; end = rest.find('\0')) {
        found.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    found.push_back(rest);
    return found;
}

// The part at index, empty when the input has fewer.
inline std::string_view part(const std::vector<std::string_view> &texts, std::size_t index)
{
    return index < texts.size() ? texts[index] : std::string_view();
}

// A service's answer as HttpClient hands it to the connectors: the JSON object or array, else an empty object.
inline nlohmann::json serviceAnswer(std::string_view body)
{
    nlohmann::json answer = parseJson(body);
    return answer.is_object() || answer.is_array() ? answer : nlohmann::json::object();
}

[[noreturn]] inline void fail(std::string_view property, std::string_view detail = {})
{
    std::fprintf(stderr, "\nProperty failed: %.*s\n", static_cast<int>(property.size()), property.data());
    if (!detail.empty())
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// nlohmann's serialiser refuses malformed, overlong and surrogate UTF-8: a check that shares no code
// with the readers under test.
inline bool isUtf8(std::string_view text)
{
    try {
        (void)nlohmann::json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::type_error &) {
        return false;
    }
}

inline void requireUtf8(std::string_view text, std::string_view what)
{
    if (!isUtf8(text))
        fail(std::string(what) + " is not UTF-8", nlohmann::json(std::string(text)).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
}

// A device handed on: its texts are UTF-8, and its JSON form (the command line's output, the demo
// world's record) reads back as the same device.
inline void checkDevice(const Device &device)
{
    requireUtf8(deviceId(device), "device id");
    requireUtf8(deviceName(device), "device name");
    if (const auto *tv = std::get_if<Television>(&device)) {
        requireUtf8(tv->state.input, "television input");
        for (const auto &input : tv->capabilities.inputs)
            requireUtf8(input, "television input");
    }
    if (const auto *camera = std::get_if<Camera>(&device)) {
        requireUtf8(camera->streamName, "camera stream name");
        requireUtf8(camera->streamURL, "camera stream address");
    }
    if (const auto *cover = std::get_if<Cover>(&device))
        requireUtf8(cover->capabilities.deviceClass, "cover class");
    std::visit([](const auto &payload) {
        if (payload.room)
            requireUtf8(*payload.room, "room");
    }, device);
    const std::string form = payloadJson(device).dump();
    try {
        const nlohmann::json read = parseJson(form);
        const Device again = std::visit([&](const auto &payload) { return Device(read.get<std::decay_t<decltype(payload)>>()); }, device);
        if (again == device)
            return;
    } catch (const nlohmann::json::exception &) {
    }
    fail("a device's JSON form does not read back as the same device", form);
}

// An error a command or a connection fails with is shown as it is.
inline void checkError(const std::exception &error)
{
    requireUtf8(error.what(), "error text");
}

// Commands of every field for the device's kind, so the translators read every part of the state they use.
inline std::vector<DeviceCommand> commandsFor(const Device &device)
{
    std::vector<DeviceCommand> commands;
    if (const auto *ac = std::get_if<AirConditioner>(&device)) {
        commands = {AcCommand{.power = true}, AcCommand{.targetTemperature = 24}, AcCommand{.swing = true},
                    AcCommand{.swing = false}, AcCommand{.jet = true},
                    AcCommand{.targetTemperature = ac->capabilities.minTemperature},
                    AcCommand{.targetTemperature = ac->capabilities.maxTemperature}};
        for (AcMode mode : allAcModes)
            commands.push_back(AcCommand{.mode = mode});
        for (FanSpeed speed : allFanSpeeds)
            commands.push_back(AcCommand{.fanSpeed = speed});
    } else if (const auto *tv = std::get_if<Television>(&device)) {
        commands = {TvCommand{.power = false, .volume = 30, .muted = true, .channel = TvChannel::up}, TvCommand{.input = "HDMI 1"}};
        for (const auto &input : tv->capabilities.inputs)
            commands.push_back(TvCommand{.input = input});
    } else if (std::holds_alternative<Light>(device)) {
        commands = {LightCommand{.power = true}, LightCommand{.brightness = 1}, LightCommand{.brightness = 55}};
    } else if (std::holds_alternative<Switch>(device)) {
        commands = {SwitchCommand{.power = true}, SwitchCommand{.power = false}};
    } else if (std::holds_alternative<Cover>(device)) {
        commands = {CoverCommand{.action = CoverAction::open}, CoverCommand{.action = CoverAction::stop}, CoverCommand{.position = 0},
                    CoverCommand{.position = 100}};
    } else if (std::holds_alternative<Scene>(device)) {
        commands = {SceneCommand{}};
    }
    return commands;
}

// A fresh folder of its own as the shared container (secrets in a file there), and the runtime and
// configuration folders inside it, so nothing outside is read or written.
inline std::filesystem::path usePrivateHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "domila-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror(pattern.c_str());
        std::abort();
    }
    const std::filesystem::path home = pattern;
    std::filesystem::create_directories(home / "runtime");
    std::filesystem::create_directories(home / "config" / "domila");
    setenv("DOMILA_HOME", home.c_str(), 1);
    setenv("DOMILA_SECRET_STORE", "file", 1);
    setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(std::getenv("DOMILA_HOME"), ignored);
    });
    return home;
}

inline void writeFile(const std::filesystem::path &path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace domila::fuzzing
