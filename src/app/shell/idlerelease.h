#pragma once

#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <chrono>

namespace domila {

class QmlWindows;

// Lets a window and its scene go once it has stayed hidden for a while, so a program that sits in the
// tray returns to its idle memory; its owner builds it again the next time it is asked for.
class IdleRelease : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds defaultDelay{30};

    IdleRelease(QmlWindows &windows, std::chrono::milliseconds delay);

    // Follows the window from now on: hidden it is deleted after the delay, unless shown again before.
    void watch(QWindow *window);

private:
    void visibilityChanged(bool visible);
    void release();

    QmlWindows &m_windows;
    QTimer m_timer;
    QPointer<QWindow> m_window;
};

} // namespace domila
