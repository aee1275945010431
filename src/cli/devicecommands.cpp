/*
 * Registers the `devices` and `send` subcommands, whose callbacks run while CLI11 parses the
 * command line. `devices` prints a fresh listing; `send` turns the typed JSON into a command,
 * sends it, asks for a reload and prints the device the hub returns. Both pick JSON or plain text
 * by `context.json`.
 */
#include "cli/devicecommands.h"

#include "cli/output.h"
#include "core/actions/reloadsignal.h"
#include "core/model/devicejson.h"
#include "core/model/jsonfields.h"

#include <ostream>

namespace domila::cli {

namespace {

struct SendOptions {
    std::string deviceId;
    std::string kind;
    std::string commandJson;
};

// JSON exceptions, from the parse or from commandFromJson, become a CLI11 validation error that
// names COMMAND-JSON and the kind.
DeviceCommand parseCommand(const SendOptions &options)
{
    try {
        const auto document = nlohmann::json::parse(options.commandJson);
        if (!document.is_object())
            throw CLI::ValidationError("COMMAND-JSON", "must be a JSON object");
        return commandFromJson(options.kind, document).value();
    } catch (const nlohmann::json::exception &error) {
        throw CLI::ValidationError("COMMAND-JSON", std::string("is not a valid ") + options.kind + " command: " + jsonfields::reason(error));
    }
}

void send(const Context &context, const SendOptions &options)
{
    // The argument is evaluated before the hub's send runs, so malformed JSON reaches no device;
    // an exception from either skips the reload.
    const Device device = DeviceHub().send(parseCommand(options), options.deviceId);
    requestReload();
    if (context.json)
        context.out << deviceJson(device).dump() << '\n';
    else
        printDevice(context.out, device);
}

} // namespace

void addDeviceCommands(CLI::App &app, Context &context)
{
    auto *devices = app.add_subcommand("devices", "List the devices of every connection");
    devices->callback([&context] {
        const auto listing = DeviceHub().devices();
        if (context.json)
            context.out << listingJson(listing).dump() << '\n';
        else
            printListing(context.out, listing);
    });

    // Shared because CLI11 fills these fields and runs the callback after this function has
    // returned. `context` is held by reference and must outlive the parse.
    auto options = std::make_shared<SendOptions>();
    auto *sendCommand = app.add_subcommand("send", "Send a command, given as JSON, to one device");
    sendCommand->add_option("DEVICE-ID", options->deviceId, "The device's id as `devices` lists it")->required();
    sendCommand->add_option("KIND", options->kind, "The command's kind")->required()->check(CLI::IsMember(commandKindWords()));
    sendCommand->add_option("COMMAND-JSON", options->commandJson, R"(The command, e.g. '{"power":true}')")->required();
    sendCommand->callback([&context, options] { send(context, *options); });
}

} // namespace domila::cli
