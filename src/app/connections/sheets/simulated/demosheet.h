/*
 * Declares the sheet of the simulated connector, which adds no settings of its own and gives QML a
 * single action, addDemo().
 */
#pragma once

#include "app/connections/sheets/connectsheet.h"

namespace domila {

// The demo: nothing to set up.
class DemoSheet final : public ConnectSheet {
    Q_OBJECT

public:
    static constexpr ConnectorKind connects = ConnectorKind::simulated;

    using ConnectSheet::ConnectSheet;

    [[nodiscard]] QString section() const override { return QStringLiteral("../connections/sheets/simulated/ConnectDemoSection.qml"); }

    Q_INVOKABLE void addDemo();
};

} // namespace domila
