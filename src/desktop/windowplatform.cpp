/*
 * Picks Qt's platform from environment variables. preferXWayland has to run before the
 * QGuiApplication is constructed, because Qt reads QT_QPA_PLATFORM then.
 */
#include "desktop/windowplatform.h"

#include <QGuiApplication>

#include <cstdlib>

namespace domila {

namespace {

bool isSet(const char *value)
{
    // A variable that is set but empty counts as unset.
    return value != nullptr && *value != '\0';
}

} // namespace

bool prefersXWayland(const char *chosenPlatform, const char *waylandDisplay, const char *x11Display)
{
    return !isSet(chosenPlatform) && isSet(waylandDisplay) && isSet(x11Display);
}

void preferXWayland()
{
    if (prefersXWayland(std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY")))
        setenv("QT_QPA_PLATFORM", "xcb", 1);
}

bool drawsThroughXWayland()
{
    return QGuiApplication::platformName() == QStringLiteral("xcb") && isSet(std::getenv("WAYLAND_DISPLAY"));
}

} // namespace domila
