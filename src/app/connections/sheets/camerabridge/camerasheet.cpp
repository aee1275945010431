/*
 * Fills the camera bridge's settings from the typed address and login, then hands the record to
 * finish(), which tests it before saving.
 */
#include "app/connections/sheets/camerabridge/camerasheet.h"

#include "core/connectors/camerabridge/camerabridgeconnector.h"

namespace domila {

CameraSheet::CameraSheet(DeviceStore &store, ConnectionConfig connection, ClipboardText clipboard, QObject *parent)
    : ConnectSheet(store, std::move(connection), std::move(clipboard), parent)
{
    // The base constructor read the address from "url"; this kind keeps it under "bridgeURL", so
    // the field is filled again here.
    setManualURL(setting(QStringLiteral("bridgeURL"), {}));
}

QString CameraSheet::cameraBridgeDefault()
{
    return QString::fromUtf8(CameraBridgeConnector::defaultBridgeURL);
}

void CameraSheet::connectCamera()
{
    if (working())
        return;
    const QString address = manualURL().trimmed();
    record().settings["bridgeURL"] = address.isEmpty() ? std::string(CameraBridgeConnector::defaultBridgeURL) : address.toStdString();
    // A login of spaces alone trims to nothing, and the key is then removed, not stored empty.
    const std::string user = username().trimmed().toStdString();
    if (user.empty())
        record().settings.erase("username");
    else
        record().settings["username"] = user;
    Q_EMIT connectionChanged();
    finish(false);
}

} // namespace domila
