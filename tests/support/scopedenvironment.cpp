/*
 * Applies an environment change on construction and undoes it on destruction, through one helper
 * that takes an empty optional to mean the variable is not set.
 */
#include "support/scopedenvironment.h"

#include <cstdlib>

namespace domila::test {

namespace {

void put(const std::string &name, const std::optional<std::string> &value)
{
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}

} // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string> &value)
    : m_name(std::move(name))
{
    // Copied before put runs, since setenv may invalidate the pointer from getenv.
    if (const char *previous = std::getenv(m_name.c_str()))
        m_previous = previous;
    put(m_name, value);
}

ScopedEnvironment::~ScopedEnvironment()
{
    put(m_name, m_previous);
}

} // namespace domila::test
