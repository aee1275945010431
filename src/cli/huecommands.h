#pragma once

#include "cli/context.h"

#include <CLI/CLI.hpp>

namespace domila::cli {

// `discover hue` and `connections pair-hue`.
void addHueCommands(CLI::App &app, Context &context);

} // namespace domila::cli
