#include "app/connections/background.h"

namespace domila {

QThreadPool &connectionWorkers()
{
    // A sign-in may wait minutes for the browser; it must not hold up discovery or a pairing.
    static QThreadPool pool;
    pool.setMaxThreadCount(4);
    return pool;
}

} // namespace domila
