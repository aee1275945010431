/*
 * Adds the `discover home-assistant` subcommand: it browses for the Home Assistant service type
 * for a given number of seconds, then prints each server's name and address, as text or as one
 * JSON array.
 */
#include "cli/homeassistantcommands.h"

#include "cli/discovercommand.h"
#include "core/connectors/homeassistant/homeassistantdiscovery.h"
#include "core/discovery/servicebrowser.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ostream>

namespace domila::cli {

namespace {

void discover(const Context &context, int seconds)
{
    const auto servers = HomeAssistantDiscovery::servers(browseFor(HomeAssistantDiscovery::serviceType, std::chrono::seconds(seconds)));
    if (context.json) {
        // Made an array up front, so a search that finds nothing prints [] rather than null.
        nlohmann::json array = nlohmann::json::array();
        for (const auto &server : servers)
            array.push_back({{"name", server.name}, {"url", server.url}});
        context.out << array.dump() << '\n';
        return;
    }
    if (servers.empty())
        context.out << "No Home Assistant servers found.\n";
    for (const auto &server : servers)
        context.out << server.name << "  " << server.url << '\n';
}

} // namespace

void addHomeAssistantCommands(CLI::App &app, Context &context)
{
    // Shared with the callback, which runs during parsing, after this function has returned. The
    // context is only referenced, so it must outlive the app.
    auto seconds = std::make_shared<int>(3);
    auto *command = discoverCommand(app)->add_subcommand("home-assistant", "List the Home Assistant servers on your network");
    command->add_option("--seconds", *seconds, "How long to look (default 3)")->check(CLI::Range(1, 60));
    command->callback([&context, seconds] { discover(context, *seconds); });
}

} // namespace domila::cli
