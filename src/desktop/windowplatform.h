#pragma once

namespace domila {

// Whether the windows should go through XWayland: on a Wayland session no ordinary window may place itself,
// so the panel could not drop under its icon nor a widget keep its place. Only when XWayland runs (DISPLAY
// is set) and the user chose no platform of their own (QT_QPA_PLATFORM).
[[nodiscard]] bool prefersXWayland(const char *chosenPlatform, const char *waylandDisplay, const char *x11Display);

// Chooses XWayland for this process, as above, before the application is made.
void preferXWayland();

// Whether this process's windows go through XWayland: the compositor then places every window it manages
// by itself, and the X pointer stays where it last left an X window, so it tells nothing of a click on
// a bar of the compositor's own.
[[nodiscard]] bool drawsThroughXWayland();

} // namespace domila
