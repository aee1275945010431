#pragma once

#include "app/connections/sheets/connectsheet.h"
#include "core/connectors/homeassistant/homeassistantdiscovery.h"

#include <QVariantList>

#include <memory>
#include <vector>

namespace domila {

// A Home Assistant server: one found on the network or typed, signed in through the browser or
// connected with a long-lived access token. Looks for servers while it is open.
class HomeAssistantSheet final : public ConnectSheet {
    Q_OBJECT
    // Maps {name, url}, sorted by name.
    Q_PROPERTY(QVariantList servers READ servers NOTIFY serversChanged)
    Q_PROPERTY(QString homeAssistantExample READ homeAssistantExample CONSTANT)

public:
    static constexpr ConnectorKind connects = ConnectorKind::homeAssistant;

    HomeAssistantSheet(DeviceStore &store, ConnectionConfig connection, ClipboardText clipboard = {}, QObject *parent = nullptr);
    ~HomeAssistantSheet() override;

    [[nodiscard]] QString section() const override { return QStringLiteral("../connections/sheets/homeassistant/ConnectHomeAssistantSection.qml"); }
    [[nodiscard]] QVariantList servers() const;
    [[nodiscard]] static QString homeAssistantExample();

    Q_INVOKABLE void signInHomeAssistant(const QString &url);
    Q_INVOKABLE void signInTypedHomeAssistant();
    Q_INVOKABLE void connectWithToken();

Q_SIGNALS:
    void serversChanged();

private:
    // manualURL as a server address; when it is none, the message says what to type.
    [[nodiscard]] std::optional<std::string> typedServerAddress();
    void setServers(std::vector<HomeAssistantDiscovery::Server> servers);

    std::unique_ptr<HomeAssistantDiscovery> m_discovery;
    std::vector<HomeAssistantDiscovery::Server> m_servers;
};

} // namespace domila
