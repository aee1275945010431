#pragma once

#include "app/libraries/ownlibrary.h"
#include "app/shell/qmlwindows.h"

#include <memory>

namespace domila {

// The tray program's QmlWindows, opened with the first window it asks for: until then neither the windows'
// library nor Qt Quick is loaded.
class QmlWindowsOnDemand final : public QmlWindows {
public:
    // The windows' library of this build tree or installation.
    QmlWindowsOnDemand();
    explicit QmlWindowsOnDemand(const OwnLibrary &library);
    ~QmlWindowsOnDemand() override;
    QmlWindowsOnDemand(const QmlWindowsOnDemand &) = delete;
    QmlWindowsOnDemand &operator=(const QmlWindowsOnDemand &) = delete;

    // Null also when the library cannot be opened: the first time, a desktop notice tells why.
    [[nodiscard]] QWindow *create(const QString &url, const QVariantMap &properties) override;
    void hide(QWindow &window) override;
    void trim() override;
    [[nodiscard]] bool made() const { return m_windows != nullptr; }

private:
    // Tried once: a library that is missing or broken stays so while the program runs.
    void open();

    OwnLibrary m_library;
    bool m_failed = false;
    std::unique_ptr<QmlWindows> m_windows;
};

} // namespace domila
