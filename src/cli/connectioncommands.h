#pragma once

#include "cli/context.h"

#include <CLI/CLI.hpp>

namespace domila::cli {

// `connections list|add|remove|test`.
void addConnectionCommands(CLI::App &app, Context &context);

} // namespace domila::cli
