#include "app/shell/widgethoststart.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace domila {

void startWidgetHost()
{
    // Installed beside this program; else wherever the user's path finds it.
    QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/domila-widgets");
    if (!QFileInfo(program).isExecutable())
        program = QStandardPaths::findExecutable(QStringLiteral("domila-widgets"));
    if (!program.isEmpty())
        QProcess::startDetached(program, {QStringLiteral("--when-configured")});
}

} // namespace domila
