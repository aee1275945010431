/*
 * Runs prefersXWayland over a table of display settings and expects true only when a Wayland
 * display and an X11 display are both given and no platform was chosen.
 */
#include "desktop/windowplatform.h"

#include <gtest/gtest.h>

namespace domila::test {
namespace {

struct PlatformCase {
    const char *name;
    const char *chosen;
    // Null stands for a value that is absent: the X11Session row passes it here and expects false
    // although its X11 display is there.
    const char *wayland;
    const char *x11;
    bool xwayland;
};

class WindowPlatformTest : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(WindowPlatformTest, XWaylandOnlyOnAWaylandSessionWithXWaylandAndNoPlatformChosen)
{
    EXPECT_EQ(prefersXWayland(GetParam().chosen, GetParam().wayland, GetParam().x11), GetParam().xwayland);
}

// The last argument makes each row's name the suffix of its test, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sessions, WindowPlatformTest,
                         ::testing::Values(PlatformCase{"WaylandWithXWayland", nullptr, "wayland-1", ":0", true},
                                           PlatformCase{"EmptyChoiceIsNoChoice", "", "wayland-1", ":0", true},
                                           PlatformCase{"UserChoseWayland", "wayland", "wayland-1", ":0", false},
                                           PlatformCase{"WaylandWithoutXWayland", nullptr, "wayland-1", nullptr, false},
                                           PlatformCase{"X11Session", nullptr, nullptr, ":0", false},
                                           PlatformCase{"EmptyWaylandDisplay", nullptr, "", ":0", false}),
                         [](const auto &tested) { return std::string(tested.param.name); });

} // namespace
} // namespace domila::test
