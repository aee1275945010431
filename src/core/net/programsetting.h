#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace domila {

// A program-wide setting such as DOMILA_LG_API_KEY: the environment variable of that name, else the
// line NAME=value in the configuration file. Empty values count as unset.
[[nodiscard]] std::optional<std::string> programSetting(const std::string &name);

// $XDG_CONFIG_HOME/domila/domila.conf, usually ~/.config/domila/domila.conf.
[[nodiscard]] std::filesystem::path configurationFile();

} // namespace domila
