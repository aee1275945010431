#pragma once

#include <QFuture>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace domila {

// The workers of the connection screens: sign-ins that wait for the browser, pairings, discovery.
[[nodiscard]] QThreadPool &connectionWorkers();

// Runs work off the main thread and hands its result to apply on context's thread. When context is gone
// by then, the result is dropped: work must therefore hold nothing of context.
template<typename Work, typename Apply>
void inBackground(QObject *context, Work work, Apply apply)
{
    QtConcurrent::run(&connectionWorkers(), std::move(work)).then(context, std::move(apply));
}

} // namespace domila
