#include "app/shell/qmlwindowsondemand.h"

#include "app/libraries/ownlibrary.h"

namespace domila {

namespace {

using OpenQmlWindows = QmlWindows *(*)();

OpenQmlWindows openEntry()
{
    return reinterpret_cast<OpenQmlWindows>(ownLibraryEntry(DOMILA_WINDOWS_BUILT, DOMILA_WINDOWS_FROM_PROGRAM, "domila_open_qml_windows"));
}

} // namespace

QmlWindowsOnDemand::QmlWindowsOnDemand() = default;

QmlWindowsOnDemand::~QmlWindowsOnDemand() = default;

QWindow *QmlWindowsOnDemand::create(const QString &url, const QVariantMap &properties)
{
    if (!m_windows) {
        static const OpenQmlWindows open = openEntry();
        if (!open)
            return nullptr;
        m_windows.reset(open());
    }
    return m_windows->create(url, properties);
}

void QmlWindowsOnDemand::hide(QWindow &window)
{
    if (m_windows)
        m_windows->hide(window);
}

void QmlWindowsOnDemand::trim()
{
    if (m_windows)
        m_windows->trim();
}

} // namespace domila
