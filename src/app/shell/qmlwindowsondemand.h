#pragma once

#include "app/shell/qmlwindows.h"

#include <memory>

namespace domila {

// The tray program's QmlWindows, opened with the first window it asks for: until then neither the windows'
// library nor Qt Quick is loaded.
class QmlWindowsOnDemand final : public QmlWindows {
public:
    QmlWindowsOnDemand();
    ~QmlWindowsOnDemand() override;
    QmlWindowsOnDemand(const QmlWindowsOnDemand &) = delete;
    QmlWindowsOnDemand &operator=(const QmlWindowsOnDemand &) = delete;

    // Null, with the reason in the log, also when the library cannot be opened.
    [[nodiscard]] QWindow *create(const QString &url, const QVariantMap &properties) override;
    void hide(QWindow &window) override;
    void trim() override;
    [[nodiscard]] bool made() const { return m_windows != nullptr; }

private:
    std::unique_ptr<QmlWindows> m_windows;
};

} // namespace domila
