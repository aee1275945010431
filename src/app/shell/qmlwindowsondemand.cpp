/*
 * Stands in for the real windows object and loads its library at the first create call. The
 * library's entry function makes the object, which every later create, hide and trim is passed on
 * to.
 */
#include "app/shell/qmlwindowsondemand.h"

#include "desktop/desktopnotice.h"

namespace domila {

namespace {

using OpenQmlWindows = QmlWindows *(*)();

} // namespace

QmlWindowsOnDemand::QmlWindowsOnDemand()
    : QmlWindowsOnDemand(OwnLibrary{DOMILA_WINDOWS_BUILT, DOMILA_WINDOWS_FROM_PROGRAM, "domila_open_qml_windows"})
{
}

QmlWindowsOnDemand::QmlWindowsOnDemand(const OwnLibrary &library)
    : m_library(library)
{
}

QmlWindowsOnDemand::~QmlWindowsOnDemand() = default;

QWindow *QmlWindowsOnDemand::create(const QString &url, const QVariantMap &properties)
{
    // m_failed keeps a failed load from being tried and announced again: later calls just return
    // null.
    if (!m_windows && !m_failed)
        open();
    return m_windows ? m_windows->create(url, properties) : nullptr;
}

void QmlWindowsOnDemand::open()
{
    const LibraryEntry entry = ownLibraryEntry(m_library);
    m_failed = !entry.address;
    if (m_failed) {
        showDesktopNotice(QStringLiteral("Domila’s windows are missing"),
                          QStringLiteral("The panel and the Connections window cannot open (%1). Reinstalling Domila "
                                         "brings them back.").arg(entry.failure));
        return;
    }
    // The cast must match the entry function's real signature. The object it returns is owned by
    // m_windows from here on.
    m_windows.reset(reinterpret_cast<OpenQmlWindows>(entry.address)());
}

void QmlWindowsOnDemand::hide(QWindow &window)
{
    // With no windows object nothing can be shown, so hiding does not load the library.
    if (m_windows)
        m_windows->hide(window);
}

void QmlWindowsOnDemand::trim()
{
    if (m_windows)
        m_windows->trim();
}

} // namespace domila
