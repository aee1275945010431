#pragma once

#include <QString>

namespace domila {

// A passing message through the desktop's notification service; on a desktop without one it goes to
// standard error, where a user who started the program from a terminal sees it.
void showDesktopNotice(const QString &summary, const QString &body);

} // namespace domila
