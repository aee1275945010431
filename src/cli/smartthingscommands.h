#pragma once

#include "cli/context.h"

#include <CLI/CLI.hpp>

namespace domila::cli {

// `connections sign-in --kind smartThings`: the browser sign-in with the program's SmartThings
// registration, or plain words on how to set one up (or use a personal token) when there is none.
void addSmartThingsCommands(CLI::App &app, Context &context);

} // namespace domila::cli
