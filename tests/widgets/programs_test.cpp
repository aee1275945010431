#include "support/process.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace domila {
namespace {

// Each program answers --version and --help at once, without a display and without a running Domila.
TEST(Programs, PrintTheirVersionAndHelpAndExit)
{
    const std::vector<std::pair<std::string, std::string>> programs{
        {DOMILA_PATH, "domila"}, {DOMILA_WIDGETS_PATH, "domila-widgets"}, {DOMILACTL_PATH, "domilactl"}};
    for (const auto &[path, name] : programs) {
        SCOPED_TRACE(name);
        const auto version = test::runProcess(path, {"--version"});
        EXPECT_EQ(version.exitCode, 0);
        EXPECT_EQ(version.out, name + " " + DOMILA_VERSION + "\n");
        const auto help = test::runProcess(path, {"--help"});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    }
}

} // namespace
} // namespace domila
