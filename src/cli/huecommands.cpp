/*
 * Adds a search for Hue bridges under `discover` and a `pair-hue` command under `connections`.
 * Pairing keeps a fixed order: pair with the bridge, build a connection from the result, prove it
 * by listing devices, store it, then request a reload and print the new id. An exception at one
 * step prevents the later ones, so a connection that fails its test is not stored.
 */
#include "cli/huecommands.h"

#include "cli/discovercommand.h"
#include "core/actions/reloadsignal.h"
#include "core/connections/connectionstore.h"
#include "core/connectors/hue/hueconnector.h"
#include "core/hub/kindregistry.h"

#include <chrono>
#include <ostream>

namespace domila::cli {

namespace {

struct PairOptions {
    std::string host;
    std::optional<std::string> name;
};

void discover(const Context &context, int seconds)
{
    const auto bridges = HueConnector::discover(std::chrono::seconds(seconds));
    if (context.json) {
        // Made an array explicitly, so a search that finds nothing prints [] and not null.
        nlohmann::json array = nlohmann::json::array();
        for (const auto &bridge : bridges)
            array.push_back({{"id", bridge.id}, {"host", bridge.host}});
        context.out << array.dump() << '\n';
        return;
    }
    if (bridges.empty())
        context.out << "No Hue bridges found.\n";
    for (const auto &bridge : bridges)
        context.out << bridge.id << "  " << bridge.host << '\n';
}

void pair(const Context &context, const PairOptions &options)
{
    const auto pairing = HueConnector::pair(options.host);
    // The random id is drawn here, at construction, so the id stored and the id printed are the
    // same.
    ConnectionConfig connection;
    connection.kind = ConnectorKind::hue;
    connection.name = options.name.value_or(displayName(ConnectorKind::hue));
    pairing.recordIn(connection, options.host);

    // Kept only when the bridge lists its lights with the new key.
    const auto count = HueConnector(connection).devices().size();
    ConnectionStore::modify([&](std::vector<ConnectionConfig> &connections) {
        connections.push_back(connection);
        return true;
    });
    requestReload();
    if (context.json)
        context.out << nlohmann::json{{"id", connection.id.toString()}, {"devices", count}}.dump() << '\n';
    else
        context.out << connection.id.toString() << '\n';
}

} // namespace

void addHueCommands(CLI::App &app, Context &context)
{
    // Holds 3 unless --seconds is given; the callback's shared copy keeps it alive until the
    // parse.
    auto seconds = std::make_shared<int>(3);
    auto *discoverHue = discoverCommand(app)->add_subcommand("hue", "List the Philips Hue bridges on your network");
    discoverHue->add_option("--seconds", *seconds, "How long to look on the local network (default 3)")->check(CLI::Range(1, 60));
    discoverHue->callback([&context, seconds] { discover(context, *seconds); });

    auto options = std::make_shared<PairOptions>();
    // get_subcommand throws when `connections` does not exist yet, so that command must be
    // registered before this function runs.
    auto *pairHue = app.get_subcommand("connections")->add_subcommand(
        "pair-hue", "Press the round button on the Hue bridge, then pair with it and add it; prints the new id");
    pairHue->add_option("--host", options->host, "The bridge's address, as `domilactl discover hue` lists it")->required();
    pairHue->add_option("--name", options->name, "Shown name (default: Philips Hue)");
    pairHue->callback([&context, options] { pair(context, *options); });
}

} // namespace domila::cli
