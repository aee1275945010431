#pragma once

#include <memory>

class QQmlEngine;

namespace domila {

// The QML engine of a program that may wait in the tray without a window: made when the first window is
// built, so until then nothing of it is loaded or run. Its modules are found in the program's resources.
class QmlEngineOnDemand {
public:
    QmlEngineOnDemand();
    ~QmlEngineOnDemand();
    QmlEngineOnDemand(const QmlEngineOnDemand &) = delete;
    QmlEngineOnDemand &operator=(const QmlEngineOnDemand &) = delete;

    // The engine, made on the first call.
    [[nodiscard]] QQmlEngine &engine();
    [[nodiscard]] bool made() const { return m_engine != nullptr; }

private:
    std::unique_ptr<QQmlEngine> m_engine;
};

} // namespace domila
