/*
 * Builds the `domilactl` command tree, parses the arguments and turns the outcome into an exit
 * code. The chosen subcommand's callback runs inside the parse call, so the handlers here catch
 * both bad usage and failures of the work itself.
 */
#include "cli/actioncommands.h"
#include "cli/connectioncommands.h"
#include "cli/context.h"
#include "cli/devicecommands.h"
#include "cli/handleurlcommand.h"
#include "cli/homeassistantcommands.h"
#include "cli/huecommands.h"
#include "cli/signincommand.h"
#include "cli/watchcommand.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

namespace {

constexpr int failureExit = 1;
constexpr int usageExit = 2;

} // namespace

int main(int argc, char **argv)
{
    // Commands keep references to this context, so it is declared before the app and lives through
    // parsing.
    domila::cli::Context context{.json = false, .out = std::cout, .in = std::cin};
    CLI::App app{"Control the air conditioners, TVs, lights and cameras of your Domila connections.", "domilactl"};
    // Lets `--json` follow a subcommand, as in `domilactl devices --json`. Subcommands inherit
    // this setting when they are created, so it comes before they are added.
    app.fallthrough();
    app.require_subcommand(1);
    app.add_flag("--json", context.json, "Print JSON for scripts");
    app.set_version_flag("--version", std::string("domilactl ") + DOMILA_VERSION);
    domila::cli::addDeviceCommands(app, context);
    domila::cli::addWatchCommand(app, context);
    domila::cli::addConnectionCommands(app, context);
    domila::cli::addSignInCommand(app, context);
    domila::cli::addActionCommands(app, context);
    domila::cli::addHomeAssistantCommands(app, context);
    domila::cli::addHueCommands(app, context);
    domila::cli::addHandleUrlCommand(app);
    app.footer("Device actions print nothing on success; bind them to keyboard shortcuts or voice tools.\n"
               "DEVICE ids come from `domilactl devices` or `domilactl entities`.");

    try {
        // The help and version exceptions derive from ParseError, so their handlers must come
        // first. A ValidationError thrown by a callback also ends as usage, code 2; other standard
        // exceptions give 1.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &help) {
        return app.exit(help);
    } catch (const CLI::CallForAllHelp &help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion &version) {
        return app.exit(version);
    } catch (const CLI::ParseError &error) {
        std::cerr << "domilactl: " << error.what() << "\nRun 'domilactl --help' for usage.\n";
        return usageExit;
    } catch (const std::exception &error) {
        std::cerr << error.what() << '\n';
        return failureExit;
    }
    return 0;
}
