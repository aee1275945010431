#include <QObject>
#include <QQmlEngine>
#include <QtQuickTest>

// The Domila.App module lives in the resources at qrc:/Domila/App; the engine finds it from the root.
class ModuleSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine* engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
};

QUICK_TEST_MAIN_WITH_SETUP(app_qml, ModuleSetup)

#include "quicktestmain.moc"
