/*
 * Adds a bridge address and login name to the common sheet; the address stays in the base's
 * manualURL until connectCamera() writes both into the record and calls finish().
 */
#pragma once

#include "app/connections/sheets/connectsheet.h"

namespace domila {

// A camera bridge: its address (the local default when left empty) and an optional login.
class CameraSheet final : public ConnectSheet {
    Q_OBJECT
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY connectionChanged)
    Q_PROPERTY(QString cameraBridgeDefault READ cameraBridgeDefault CONSTANT)

public:
    // The sheet registry finds the sheet by comparing this with a record's kind.
    static constexpr ConnectorKind connects = ConnectorKind::camera;

    CameraSheet(DeviceStore &store, ConnectionConfig connection, ClipboardText clipboard = {}, QObject *parent = nullptr);

    [[nodiscard]] QString section() const override { return QStringLiteral("../connections/sheets/camerabridge/ConnectCameraSection.qml"); }
    [[nodiscard]] QString username() const { return setting(QStringLiteral("username"), {}); }
    // Stores the text as typed; connectCamera() trims it later.
    void setUsername(const QString &name) { setSetting(QStringLiteral("username"), name); }
    [[nodiscard]] static QString cameraBridgeDefault();

    Q_INVOKABLE void connectCamera();
};

} // namespace domila
