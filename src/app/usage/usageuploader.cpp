/*
 * Empties the usage queue on a worker thread at start and on each timer tick, letting one drain
 * run at a time.
 */
#include "app/usage/usageuploader.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace domila {

UsageUploader::UsageUploader(Sink sink, std::chrono::milliseconds interval, QObject *parent)
    : QObject(parent), m_sink(std::move(sink))
{
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &UsageUploader::drain);
}

void UsageUploader::start()
{
    // The timer first fires after a whole interval, so the first drain is started by hand.
    drain();
    m_timer.start();
}

void UsageUploader::drain()
{
    // A slow collector must not make two drains hand on the same moment twice.
    if (m_draining)
        return;
    m_draining = true;
    auto *watcher = new QFutureWatcher<int>(this);
    connect(watcher, &QFutureWatcher<int>::finished, this, [this, watcher] {
        m_draining = false;
        emit drained(watcher->result());
        watcher->deleteLater();
    });
    // The sink is copied into the task, so the worker never touches this object.
    watcher->setFuture(QtConcurrent::run([sink = m_sink] {
        const auto events = UsageLog::takeQueued();
        sink(events);
        return static_cast<int>(events.size());
    }));
}

} // namespace domila
