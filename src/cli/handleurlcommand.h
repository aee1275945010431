#pragma once

#include <CLI/CLI.hpp>

namespace domila::cli {

// `handle-url ADDRESS`: what the desktop runs for a "domila:" address (see domila-url-handler.desktop).
void addHandleUrlCommand(CLI::App &app);

} // namespace domila::cli
