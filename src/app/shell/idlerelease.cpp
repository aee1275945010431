#include "app/shell/idlerelease.h"

#include "app/shell/qmlwindows.h"

#include <malloc.h>

namespace domila {

namespace {

// A hidden window's scene graph, camera players included, is torn down on the render thread; once that
// is done, what it used goes back to the system instead of waiting in the heap.
constexpr std::chrono::seconds returnMemoryDelay{2};

void returnMemorySoon()
{
    QTimer::singleShot(returnMemoryDelay, [] { malloc_trim(0); });
}

} // namespace

IdleRelease::IdleRelease(QmlWindows &windows, std::chrono::milliseconds delay)
    : m_windows(windows)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delay);
    connect(&m_timer, &QTimer::timeout, this, &IdleRelease::release);
}

void IdleRelease::watch(QWindow *window)
{
    m_window = window;
    connect(window, &QWindow::visibleChanged, this, &IdleRelease::visibilityChanged);
}

void IdleRelease::visibilityChanged(bool visible)
{
    if (visible) {
        m_timer.stop();
        return;
    }
    m_timer.start();
    returnMemorySoon();
}

void IdleRelease::release()
{
    delete m_window.data();
    m_windows.trim();
    returnMemorySoon();
}

} // namespace domila
