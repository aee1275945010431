#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

namespace domila {

// Runs work on the pool and hands its result to apply on the main thread, unless receiver is gone by then.
// work runs on regardless, so it must hold nothing of the receiver.
template<typename Work, typename Apply>
void inBackground(QThreadPool &pool, QObject *receiver, Work work, Apply apply)
{
    pool.start([receiver = QPointer<QObject>(receiver), work = std::move(work), apply = std::move(apply)]() mutable {
        auto result = work();
        QMetaObject::invokeMethod(QCoreApplication::instance(), [receiver, apply = std::move(apply), result = std::move(result)]() mutable {
            if (receiver)
                apply(std::move(result));
        }, Qt::QueuedConnection);
    });
}

} // namespace domila
