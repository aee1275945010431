#include "core/usage/usagelog.h"

#include "core/model/jsonfields.h"
#include "core/model/jsontext.h"
#include "core/model/uuid.h"
#include "core/storage/settingssuite.h"
#include "core/storage/sharedcontainer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace domila::UsageLog {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::atomic<ProcessRole> currentRole{ProcessRole::app};

// The shared container; the temp folder when there is none, so recording still works.
fs::path queueRoot()
{
    try {
        fs::path container = sharedContainer();
        if (std::error_code error; fs::is_directory(container, error))
            return container;
    } catch (const std::exception &) {
    }
    return fs::temp_directory_path();
}

fs::path queueFolder(const fs::path &root)
{
    return root / "usage";
}

// Seconds since 1970 in shortest fixed notation: ten integer digits, so names sort by time as text.
std::string timestamp()
{
    const double seconds = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), seconds, std::chars_format::fixed);
    std::string text(buffer.data(), result.ptr);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

std::optional<Event> decode(const std::string &bytes)
{
    try {
        const json object = parseJson(bytes);
        // get() refuses anything but an object of strings.
        return Event{jsonfields::text(object, "name"), jsonfields::member(object, "params").get<std::map<std::string, std::string>>()};
    } catch (const json::exception &) {
        return std::nullopt;
    }
}

std::optional<Event> readEvent(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return decode(bytes.str());
}

// An entry is taken whether or not it reads: a broken file would otherwise block the queue forever.
std::optional<Event> take(const fs::path &entry)
{
    std::optional<Event> event = readEvent(entry);
    std::error_code ignored;
    fs::remove(entry, ignored);
    return event;
}

std::vector<std::string> sortedNames(const fs::path &folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    if (error)
        return {};
    std::ranges::sort(names);
    return names;
}

std::string withoutIntent(std::string_view typeName)
{
    constexpr std::string_view word = "Intent";
    std::string name(typeName);
    for (auto at = name.find(word); at != std::string::npos; at = name.find(word, at))
        name.erase(at, word.size());
    return name;
}

// The widget host runs the power toggles as controls and everything else from widgets.
std::string surfaceFor(const std::string &actionName)
{
    if (processRole() != ProcessRole::widgetHost)
        return "app";
    return actionName == "SetPower" ? "control" : "widget";
}

std::string markerKey(const std::string &name, const std::map<std::string, std::string> &params)
{
    std::string key = "usage." + name + ".";
    const char *separator = "";
    for (const auto &[param, value] : params) {
        key += separator + param + "=" + value;
        separator = ",";
    }
    return key;
}

std::string localDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    tzset();
    localtime_r(&now, &local);
    std::array<char, 16> text{};
    return std::string(text.data(), std::strftime(text.data(), text.size(), "%Y-%m-%d", &local));
}

// Stores today under key unless it is there already. One transaction, so the tray program and
// the widget host never both count the same day.
bool claimDay(const std::string &key, const std::string &today)
{
    SettingsSuite suite;
    bool claimed = false;
    suite.transaction([&] {
        if (suite.value(key) == today)
            return;
        suite.setValue(key, today);
        claimed = true;
    });
    return claimed;
}

} // namespace

void setProcessRole(ProcessRole role) noexcept
{
    currentRole = role;
}

ProcessRole processRole() noexcept
{
    return currentRole;
}

void record(const std::string &name, const std::map<std::string, std::string> &params) noexcept
{
    try {
        const fs::path root = queueRoot();
        const fs::path folder = queueFolder(root);
        std::error_code error;
        fs::create_directories(folder, error);
        const std::string fileName = timestamp() + "-" + Uuid::random().toString() + ".json";
        // Written beside the queue, not in it: takeQueued lists hidden files too and would take it half-written.
        const fs::path staged = root / ("." + fileName);
        writeFileAtomically(staged, json{{"name", name}, {"params", params}}.dump(), fs::perms::owner_read | fs::perms::owner_write);
        fs::rename(staged, folder / fileName, error);
        if (error)
            fs::remove(staged, error);
    } catch (...) {
    }
}

void action(std::string_view actionTypeName) noexcept
{
    try {
        const std::string name = withoutIntent(actionTypeName);
        record("widget_action", {{"action", name}, {"surface", surfaceFor(name)}});
    } catch (...) {
    }
}

void daily(const std::string &name, const std::map<std::string, std::string> &params) noexcept
{
    try {
        daily(name, params, localDate());
    } catch (...) {
    }
}

void daily(const std::string &name, const std::map<std::string, std::string> &params, const std::string &today) noexcept
{
    try {
        if (!claimDay(markerKey(name, params), today))
            return;
    } catch (...) {
        // Without settings a repeat is better than a lost event.
    }
    record(name, params);
}

std::vector<Event> takeQueued() noexcept
{
    std::vector<Event> events;
    try {
        const fs::path folder = queueFolder(queueRoot());
        for (const std::string &name : sortedNames(folder)) {
            if (auto event = take(folder / name))
                events.push_back(std::move(*event));
        }
    } catch (...) {
        // Only memory can run out here; what was taken so far is still handed back.
    }
    return events;
}

} // namespace domila::UsageLog
