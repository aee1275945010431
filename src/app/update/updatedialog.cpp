/*
 * Runs checkForUpdates on a pool thread and shows its result in a message box, which needs
 * showUpdateCheck to be called on the GUI thread with its event loop running.
 */
#include "app/update/updatedialog.h"

#include "app/update/updatecheck.h"

#include <QDesktopServices>
#include <QFutureWatcher>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace domila {

namespace {

void present(const UpdateCheck &check)
{
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Domila"),
                                QString::fromStdString(check.message(DOMILA_VERSION)), QMessageBox::Close);
    // show() returns at once, so the box has no owner waiting to delete it and must delete itself.
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (check.outcome == UpdateCheck::Outcome::available) {
        auto *open = box->addButton(QStringLiteral("Open Release Page"), QMessageBox::AcceptRole);
        const QUrl page(QString::fromStdString(check.releasePage));
        QObject::connect(open, &QPushButton::clicked, [page] { QDesktopServices::openUrl(page); });
    }
    box->show();
    box->raise();
    box->activateWindow();
}

} // namespace

void showUpdateCheck()
{
    auto *watcher = new QFutureWatcher<UpdateCheck>();
    // Connected before setFuture, so that a check that ends quickly can't finish unnoticed. The
    // watcher has no parent and frees itself here.
    QObject::connect(watcher, &QFutureWatcher<UpdateCheck>::finished, [watcher] {
        present(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([] { return checkForUpdates(DOMILA_VERSION); }));
}

} // namespace domila
