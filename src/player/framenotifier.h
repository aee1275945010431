#pragma once

#include <QObject>

namespace domila {

// Tells the view, from mpv's thread, that a new frame waits to be drawn. Signals cross threads safely
// and die with the view's connection, so mpv never calls into a view that is gone.
class FrameNotifier : public QObject {
    Q_OBJECT

Q_SIGNALS:
    void frameReady();
};

} // namespace domila
