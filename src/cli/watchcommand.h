#pragma once

#include "cli/context.h"

#include <CLI/CLI.hpp>

namespace domila::cli {

// `watch`: the listing, then every change as it comes, until Ctrl-C or termination.
void addWatchCommand(CLI::App &app, Context &context);

} // namespace domila::cli
