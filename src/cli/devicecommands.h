#pragma once

#include "cli/context.h"

#include <CLI/CLI.hpp>

namespace domila::cli {

// `devices` and `send`.
void addDeviceCommands(CLI::App &app, Context &context);

} // namespace domila::cli
