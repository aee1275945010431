#pragma once

#include "cli/context.h"

#include <CLI/CLI.hpp>

namespace domila::cli {

// One sub-command per device action (set-power, adjust-volume, ...) and `entities`.
void addActionCommands(CLI::App &app, Context &context);

} // namespace domila::cli
