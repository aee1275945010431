/*
 * Signals when the content of the stamp file differs from what was last read. The watches on the
 * file and on its folder both lead to check(), which compares the content with m_seen.
 */
#include "widgets/host/reloadwatcher.h"

#include <QFile>
#include <QFileInfo>

namespace domila {

ReloadWatcher::ReloadWatcher(QString stampPath, QObject *parent)
    : QObject(parent), m_stampPath(std::move(stampPath))
{
    m_watcher.addPath(QFileInfo(m_stampPath).absolutePath());
    watchStamp();
    // Read before the signals are connected, so a stamp left from earlier asks for no reload.
    m_seen = stamp();
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &ReloadWatcher::check);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &ReloadWatcher::check);
}

void ReloadWatcher::check()
{
    watchStamp();
    // The folder also changes for settings and configuration writes; only a new stamp counts.
    QByteArray current = stamp();
    if (current == m_seen)
        return;
    m_seen = std::move(current);
    Q_EMIT reloadRequested();
}

void ReloadWatcher::watchStamp()
{
    // Repeated on every check, since a replaced file drops out of the watched files.
    if (!m_watcher.files().contains(m_stampPath) && QFileInfo::exists(m_stampPath))
        m_watcher.addPath(m_stampPath);
}

QByteArray ReloadWatcher::stamp() const
{
    QFile file(m_stampPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace domila
