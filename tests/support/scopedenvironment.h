#pragma once

#include <optional>
#include <string>

namespace domila::test {

// Sets an environment variable (or removes it, given no value) for one scope and puts the previous
// state back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::optional<std::string> &value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

} // namespace domila::test
