/*
 * Turns devices, listings and connections into the JSON or plain text that subcommands print.
 * Listings are built with the single-device functions, so a device looks the same alone and in a
 * list. Both connection forms take their settings from visibleSettings, which filters out the
 * secret ones.
 */
#include "cli/output.h"

#include "core/hub/kindregistry.h"
#include "core/model/devicejson.h"
#include "core/model/statusline.h"

#include <ostream>

namespace domila::cli {

using nlohmann::json;

namespace {

std::map<std::string, std::string> visibleSettings(const ConnectionConfig &connection)
{
    // Filters a copy, so the caller's connection keeps its secret settings.
    auto settings = connection.settings;
    std::erase_if(settings, [](const auto &entry) { return isSecretSetting(entry.first); });
    return settings;
}

} // namespace

json deviceJson(const Device &device)
{
    json object = payloadJson(device);
    // Set after the payload, so this value wins should the payload carry a "kind" of its own.
    object["kind"] = deviceKindName(device);
    return object;
}

json listingJson(const HubListing &listing)
{
    json devices = json::array();
    for (const auto &device : listing.devices)
        devices.push_back(deviceJson(device));
    json failures = json::array();
    for (const auto &failure : listing.failures)
        failures.push_back({{"id", failure.id.toString()}, {"name", failure.name}, {"message", failure.message}});
    // Both keys are present even when their arrays are empty.
    return {{"devices", devices}, {"failures", failures}};
}

json connectionJson(const ConnectionConfig &connection)
{
    // The `secret` field is left out entirely; secrets held among the settings are dropped by
    // visibleSettings.
    return {{"id", connection.id.toString()},
            {"kind", rawValue(connection.kind)},
            {"name", connection.name},
            {"settings", visibleSettings(connection)}};
}

void printDevice(std::ostream &out, const Device &device)
{
    out << deviceName(device) << " (" << kindNames(device).label << "): " << statusLine(device) << "\n  " << deviceId(device) << '\n';
}

void printListing(std::ostream &out, const HubListing &listing)
{
    // With no devices but one failed connection, this line is skipped and just the "Not available"
    // line appears.
    if (listing.devices.empty() && listing.failures.empty())
        out << "No devices.\n";
    for (const auto &device : listing.devices)
        printDevice(out, device);
    for (const auto &failure : listing.failures)
        out << "Not available: " << failure.message << '\n';
}

void printConnection(std::ostream &out, const ConnectionConfig &connection)
{
    out << connection.id.toString() << "  " << displayName(connection.kind) << "  " << connection.name << '\n';
    for (const auto &[key, value] : visibleSettings(connection))
        out << "    " << key << " = " << value << '\n';
}

} // namespace domila::cli
