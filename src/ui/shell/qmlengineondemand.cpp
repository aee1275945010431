/*
 * Builds the QML engine on the first engine() call and returns that same one afterwards.
 */
#include "ui/shell/qmlengineondemand.h"

#include <QQmlEngine>

namespace domila {

QmlEngineOnDemand::QmlEngineOnDemand() = default;

// Defined here because the unique_ptr needs the complete QQmlEngine to delete it.
QmlEngineOnDemand::~QmlEngineOnDemand() = default;

QQmlEngine &QmlEngineOnDemand::engine()
{
    if (!m_engine) {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
    }
    return *m_engine;
}

} // namespace domila
