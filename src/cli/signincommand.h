#pragma once

#include "cli/context.h"

#include <CLI/CLI.hpp>

namespace domila::cli {

// `connections sign-in --kind KIND [--url URL] [--name NAME]` and `connections sign-in ID`: signs in
// through the browser, tests the connection by listing its devices, and saves it only when that works.
// Ctrl-C cancels quietly. Offered for every kind that signs in through the browser.
void addSignInCommand(CLI::App &app, Context &context);

} // namespace domila::cli
