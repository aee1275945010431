#pragma once

#include "app/connections/sheets/connectsheet.h"
#include "core/connectors/hue/huediscovery.h"

#include <QVariantList>

#include <vector>

namespace domila {

// A Hue bridge: one found on the network or typed, paired by pressing its link button.
class HueSheet final : public ConnectSheet {
    Q_OBJECT
    // Maps {host}, in discovery order.
    Q_PROPERTY(QVariantList bridges READ bridges NOTIFY bridgesChanged)

public:
    static constexpr ConnectorKind connects = ConnectorKind::hue;

    // Starts looking for bridges.
    HueSheet(DeviceStore &store, ConnectionConfig connection, ClipboardText clipboard = {}, QObject *parent = nullptr);

    [[nodiscard]] QString section() const override { return QStringLiteral("../connections/sheets/hue/ConnectHueSection.qml"); }
    [[nodiscard]] QVariantList bridges() const;

    Q_INVOKABLE void pairHue(const QString &host);
    Q_INVOKABLE void connectTypedHue();

Q_SIGNALS:
    void bridgesChanged();

private:
    std::vector<HueBridge> m_bridges;
};

} // namespace domila
