/*
 * Returns the shared `discover` command, adding it when CLI11's lookup throws because it isn't
 * registered yet.
 */
#include "cli/discovercommand.h"

namespace domila::cli {

CLI::App *discoverCommand(CLI::App &app)
{
    try {
        return app.get_subcommand("discover");
    } catch (const CLI::OptionNotFound &) {
        auto *discover = app.add_subcommand("discover", "Find services on your local network");
        discover->require_subcommand(1);
        return discover;
    }
}

} // namespace domila::cli
