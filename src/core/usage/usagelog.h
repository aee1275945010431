#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Anonymous usage events, one small JSON file each in the "usage" folder of the shared container.
// Every program records; only the tray program takes them. Nothing here ever throws: counting
// usage must never get in the way of controlling a device.
namespace domila::UsageLog {

struct Event {
    std::string name;
    std::map<std::string, std::string> params;

    bool operator==(const Event &) const = default;
};

// The widget host sets widgetHost at start so its actions report the surface that ran them.
enum class ProcessRole { app, widgetHost };

void setProcessRole(ProcessRole role) noexcept;
[[nodiscard]] ProcessRole processRole() noexcept;

void record(const std::string &name, const std::map<std::string, std::string> &params) noexcept;

// Records "widget_action" for an action type such as "SetPowerIntent".
void action(std::string_view actionTypeName) noexcept;

// Records the event at most once per local calendar day for each name and parameter set.
void daily(const std::string &name, const std::map<std::string, std::string> &params) noexcept;
// today is "YYYY-MM-DD"; lets a caller decide where the day boundary falls.
void daily(const std::string &name, const std::map<std::string, std::string> &params, const std::string &today) noexcept;

// Removes every queued file, readable or not, and returns the readable events oldest first.
[[nodiscard]] std::vector<Event> takeQueued() noexcept;

} // namespace domila::UsageLog
