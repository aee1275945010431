/*
 * Looks a setting up in the environment first and reads the configuration file only when no such
 * variable exists. The file is opened and scanned afresh on each such lookup, so nothing is cached
 * and an edit shows at the next call.
 */
#include "core/net/programsetting.h"

#include <cstdlib>
#include <fstream>

namespace domila {

namespace {

std::string trimmed(const std::string &text)
{
    // The "\r" lets a file with Windows line endings give clean values.
    constexpr const char *blanks = " \t\r";
    const auto first = text.find_first_not_of(blanks);
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::optional<std::string> fromFile(const std::string &name)
{
    std::ifstream in(configurationFile());
    std::string line;
    while (std::getline(in, line)) {
        // Only the first "=" splits, so "KEY = a=b" gives "a=b".
        const auto equals = line.find('=');
        if (equals == std::string::npos || trimmed(line).starts_with('#'))
            continue;
        if (trimmed(line.substr(0, equals)) == name)
            return trimmed(line.substr(equals + 1));
    }
    return std::nullopt;
}

} // namespace

std::filesystem::path configurationFile()
{
    if (const char *config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::filesystem::path(config) / "domila" / "domila.conf";
    const char *home = std::getenv("HOME");
    return std::filesystem::path(home ? home : "") / ".config" / "domila" / "domila.conf";
}

std::optional<std::string> programSetting(const std::string &name)
{
    std::optional<std::string> value;
    // A variable set to nothing still hides the file's line, and the setting reads as unset.
    if (const char *variable = std::getenv(name.c_str()))
        value = variable;
    else
        value = fromFile(name);
    if (value && value->empty())
        return std::nullopt;
    return value;
}

} // namespace domila
