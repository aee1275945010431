#pragma once

#include "cli/context.h"

#include <CLI/CLI.hpp>

namespace domila::cli {

// `discover home-assistant`.
void addHomeAssistantCommands(CLI::App &app, Context &context);

} // namespace domila::cli
