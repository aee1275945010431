#pragma once

#include <filesystem>

namespace domila {

// The folder both programs share: $DOMILA_HOME, else $XDG_DATA_HOME/domila, else ~/.local/share/domila.
// Created (private to the user) on first use.
[[nodiscard]] std::filesystem::path sharedContainer();

// Writes bytes to path through a temporary file in the same folder and a rename,
// so a reader never sees a half-written file. Throws std::system_error on failure.
void writeFileAtomically(const std::filesystem::path &path, const std::string &bytes, std::filesystem::perms mode);

} // namespace domila
