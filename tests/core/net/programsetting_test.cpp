/*
 * Checks that a setting is found in domila/domila.conf below XDG_CONFIG_HOME and that an
 * environment variable of the same name overrides it.
 */
#include "core/net/programsetting.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace domila {
namespace {

TEST(ProgramSetting, EnvironmentWinsOverTheConfigurationFile)
{
    test::TempContainer folder;
    setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    std::filesystem::create_directories(folder.path() / "domila");
    // The temporary stream closes at the end of this statement, so the lines are in the file
    // before the first lookup.
    std::ofstream(folder.path() / "domila" / "domila.conf") << "# keys for my own apps\n"
                                                            << "DOMILA_TEST_KEY = from-file \n"
                                                            << "DOMILA_TEST_EMPTY=\n"
                                                            << "DOMILA_TEST_OTHER=x=y\n";
    EXPECT_EQ(configurationFile(), folder.path() / "domila" / "domila.conf");
    EXPECT_EQ(programSetting("DOMILA_TEST_KEY"), "from-file");
    // The first equals sign ends the key, so the rest, x=y, is the value.
    EXPECT_EQ(programSetting("DOMILA_TEST_OTHER"), "x=y");
    // An empty value reads like a missing key.
    EXPECT_EQ(programSetting("DOMILA_TEST_EMPTY"), std::nullopt);
    EXPECT_EQ(programSetting("DOMILA_TEST_MISSING"), std::nullopt);

    setenv("DOMILA_TEST_KEY", "from-environment", 1);
    EXPECT_EQ(programSetting("DOMILA_TEST_KEY"), "from-environment");
    unsetenv("DOMILA_TEST_KEY");
    unsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace domila
