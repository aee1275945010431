#pragma once

#include <QThreadPool>

namespace domila {

// The workers of the connection screens: sign-ins that wait for the browser, pairings, discovery.
[[nodiscard]] QThreadPool &connectionWorkers();

} // namespace domila
