#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

namespace domila {

// Tells when any program has asked widgets and toggles to reload: the reload stamp's content changed.
// The stamp is replaced atomically, which ends a watch on the file itself, so its folder is watched too.
class ReloadWatcher : public QObject {
    Q_OBJECT
public:
    explicit ReloadWatcher(QString stampPath, QObject *parent = nullptr);

Q_SIGNALS:
    void reloadRequested();

private:
    void check();
    void watchStamp();
    [[nodiscard]] QByteArray stamp() const;

    QString m_stampPath;
    QFileSystemWatcher m_watcher;
    QByteArray m_seen;
};

} // namespace domila
