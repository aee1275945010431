#pragma once

#include <filesystem>

namespace domila::test {

// A fresh shared container for one test: sets DOMILA_HOME to a new temporary folder and
// removes it (and restores the variable) afterwards.
class TempContainer {
public:
    TempContainer();
    ~TempContainer();
    TempContainer(const TempContainer &) = delete;
    TempContainer &operator=(const TempContainer &) = delete;

    [[nodiscard]] const std::filesystem::path &path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace domila::test
