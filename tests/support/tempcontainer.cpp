/*
 * Creates a unique folder, points DOMILA_HOME at it, and on destruction unsets the variable and
 * deletes the folder.
 */
#include "support/tempcontainer.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace domila::test {

TempContainer::TempContainer()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "domila-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
    setenv("DOMILA_HOME", m_path.c_str(), 1);
}

TempContainer::~TempContainer()
{
    unsetenv("DOMILA_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace domila::test
