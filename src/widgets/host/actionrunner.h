#pragma once

#include "core/hub/devicehub.h"
#include "widgets/views/widgetaction.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

namespace domila {

// Runs the device actions of widget buttons and toggles in this process, off the main thread. A successful
// action asks every widget and toggle to reload; a failure is reported with its text.
class ActionRunner : public QObject {
    Q_OBJECT
public:
    explicit ActionRunner(DeviceHub hub = DeviceHub(), QObject *parent = nullptr);
    ~ActionRunner() override;

    void run(const WidgetAction &action);
    [[nodiscard]] ActionHandler handler();

Q_SIGNALS:
    void failed(const QString &text);
    void finished();

private:
    DeviceHub m_hub;
    QThreadPool m_pool;
};

} // namespace domila
