/*
 * Keeps the widgets configuration in a JSON file, with one group of helpers building the JSON and
 * a matching group reading it, so both sides must agree on the key names. Loading and saving share
 * the strict decode: load turns its exceptions into an empty configuration, while save uses it to
 * decide whether the present file must be copied aside before being replaced. Only a widget's
 * position is read leniently.
 */
#include "widgets/configuration/widgetsfile.h"

#include "core/model/jsontext.h"
#include "core/storage/sharedcontainer.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace domila::WidgetsFile {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json deviceJson(const std::optional<ChosenDevice> &device)
{
    // No chosen device is written as null; deviceFrom reads null and a missing key alike.
    return device ? json{{"id", device->id}, {"name", device->name}} : json();
}

std::optional<ChosenDevice> deviceFrom(const json &object)
{
    if (!object.contains("device") || object.at("device").is_null())
        return std::nullopt;
    const json &device = object.at("device");
    // at() and get() throw on a missing key or a wrong type, so a device with an id but no name
    // rejects the whole file.
    return ChosenDevice{device.at("id").get<std::string>(), device.at("name").get<std::string>()};
}

WidgetKind kindFrom(const json &object)
{
    const auto kind = kindFromName(object.at("kind").get<std::string>());
    if (!kind)
        throw std::invalid_argument("unknown kind");
    return *kind;
}

json widgetJson(const WidgetPlacement &widget)
{
    // The position key is left out until the widget has one, which positionFrom reads back as
    // none.
    json object{{"kind", kindName(widget.kind)}, {"family", shortName(widget.family)}, {"device", deviceJson(widget.device)}};
    if (widget.position)
        object["position"] = {{"x", widget.position->x}, {"y", widget.position->y}};
    return object;
}

// Desktop coordinates are 16-bit on X11; a place outside that range is on no screen.
std::optional<int> coordinate(const json &position, const char *axis)
{
    constexpr std::int64_t lowest = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int16_t>::max();
    const auto value = position.find(axis);
    // Only JSON integers count: 10.5, 10.0 and "10" all give none instead of being rounded or
    // converted.
    if (value == position.end() || !value->is_number_integer())
        return std::nullopt;
    // Compared in the type the number was read as: a large unsigned one would wrap as a signed one.
    const bool inRange = value->is_number_unsigned()
                             ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(highest)
                             : value->get<std::int64_t>() >= lowest && value->get<std::int64_t>() <= highest;
    // The range check comes first, so the narrowing to int cannot change the value: 32767 passes,
    // 32768 and -32769 give none.
    return inRange ? std::optional(value->get<int>()) : std::nullopt;
}

// A place that cannot be used is forgotten: the widget goes where a new one would.
std::optional<DesktopPosition> positionFrom(const json &object)
{
    const auto position = object.find("position");
    if (position == object.end() || !position->is_object())
        return std::nullopt;
    const auto x = coordinate(*position, "x");
    const auto y = coordinate(*position, "y");
    // Both axes are needed; a usable x beside an unusable y drops the whole position.
    return x && y ? std::optional(DesktopPosition{*x, *y}) : std::nullopt;
}

WidgetPlacement widgetFrom(const json &object)
{
    const auto family = familyFromShortName(object.at("family").get<std::string>());
    // Unlike a bad position, an unknown family or kind throws and so fails the whole decode.
    if (!family)
        throw std::invalid_argument("unknown family");
    return {kindFrom(object), *family, deviceFrom(object), positionFrom(object)};
}

json encode(const WidgetsConfiguration &configuration)
{
    json widgets = json::array();
    for (const auto &widget : configuration.widgets)
        widgets.push_back(widgetJson(widget));
    json controls = json::array();
    for (const auto &control : configuration.controls)
        controls.push_back({{"kind", kindName(control.kind)}, {"device", deviceJson(control.device)}});
    return {{"widgets", widgets}, {"controls", controls}};
}

// Throws on anything but a whole configuration: a file half understood would be saved back with less in it.
WidgetsConfiguration decode(const std::string &bytes)
{
    const json document = parseJson(bytes);
    WidgetsConfiguration configuration;
    // at() makes both lists mandatory: a document without "controls" is refused, while an empty
    // list is accepted.
    for (const json &widget : document.at("widgets"))
        configuration.widgets.push_back(widgetFrom(widget));
    for (const json &control : document.at("controls"))
        configuration.controls.push_back({kindFrom(control), deviceFrom(control)});
    return configuration;
}

std::optional<std::string> contents(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    // None means the file could not be opened; an existing empty file gives an empty string
    // instead, which save still checks.
    if (!in)
        return std::nullopt;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool readable(const std::string &bytes)
{
    try {
        (void)decode(bytes);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void keepAside(const fs::path &path)
{
    // The time in the name keeps copies made in different seconds apart.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    fs::path aside = path;
    aside += ".unreadable-" + std::to_string(seconds.count());
    // This overload throws on failure, which leaves save before it has touched the original.
    fs::copy_file(path, aside, fs::copy_options::overwrite_existing);
}

} // namespace

fs::path defaultPath()
{
    return sharedContainer() / "widgets.json";
}

WidgetsConfiguration load(const fs::path &path)
{
    const auto bytes = contents(path);
    if (!bytes)
        return {};
    try {
        return decode(*bytes);
    } catch (const std::exception &) {
        // The unreadable file stays as it is here; it is copied aside only when something is next
        // saved.
        return {};
    }
}

void save(const fs::path &path, const WidgetsConfiguration &configuration)
{
    if (const auto bytes = contents(path); bytes && !readable(*bytes))
        keepAside(path);
    // dump runs before the writing starts, so a device name that is not valid UTF-8 throws while
    // the old file is still in place.
    writeFileAtomically(path, encode(configuration).dump(2) + "\n", fs::perms::owner_read | fs::perms::owner_write);
}

} // namespace domila::WidgetsFile
