#include "app/connections/sheets/background.h"

namespace domila {

namespace {

// A sign-in may wait minutes for the browser; it must not hold up discovery or a pairing.
struct ConnectionWorkers : QThreadPool {
    ConnectionWorkers() { setMaxThreadCount(4); }
};

} // namespace

QThreadPool &connectionWorkers()
{
    static ConnectionWorkers pool;
    return pool;
}

} // namespace domila
