/*
 * Builds the widgets' palette from the theme's colours.
 */
#include "widgets/host/widgetpalette.h"

#include "ui/theme/theme.h"

namespace domila {

QPalette widgetPalette()
{
    // Qt derives the other roles from these two, the button and window colours; the lines below
    // then set those that need an exact theme colour.
    QPalette palette(Theme::control, Theme::panel);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        palette.setColor(role, Theme::text);
    palette.setColor(QPalette::Base, Theme::card);
    palette.setColor(QPalette::Highlight, Theme::accent);
    palette.setColor(QPalette::HighlightedText, Theme::onAccent);
    return palette;
}

} // namespace domila
