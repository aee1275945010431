#pragma once

#include <CLI/CLI.hpp>

namespace domila::cli {

// The `discover` parent; each service adds its own search under it, whichever registers first creates it.
[[nodiscard]] CLI::App *discoverCommand(CLI::App &app);

} // namespace domila::cli
