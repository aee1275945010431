#pragma once

#include "core/usage/usagelog.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <vector>

namespace domila {

// The tray program's drain of the usage queue: at start and then every 30 seconds it takes every
// queued event (its own and the widget host's) and hands them to the sink on a worker thread.
class UsageUploader : public QObject {
    Q_OBJECT
public:
    using Sink = std::function<void(const std::vector<UsageLog::Event> &)>;

    explicit UsageUploader(Sink sink, std::chrono::milliseconds interval = std::chrono::seconds(30),
                           QObject *parent = nullptr);

    void start();

signals:
    // After each drain, with the number of events handed on.
    void drained(int count);

private:
    void drain();

    Sink m_sink;
    QTimer m_timer;
    bool m_draining = false;
};

} // namespace domila
