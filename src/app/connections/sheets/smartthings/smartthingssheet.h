#pragma once

#include "app/connections/sheets/connectsheet.h"
#include "core/connectors/smartthings/smartthingsauth.h"

#include <optional>

namespace domila {

// A SmartThings account: signed in through the browser when the program has its registration, else
// with a pasted personal access token.
class SmartThingsSheet final : public ConnectSheet {
    Q_OBJECT
    Q_PROPERTY(bool browserSignInOffered READ browserSignInOffered CONSTANT)
    Q_PROPERTY(bool personalTokenExpanded READ personalTokenExpanded WRITE setPersonalTokenExpanded NOTIFY showAdvancedChanged)

public:
    static constexpr ConnectorKind connects = ConnectorKind::smartThings;

    SmartThingsSheet(DeviceStore &store, ConnectionConfig connection, ClipboardText clipboard = {}, QObject *parent = nullptr);

    [[nodiscard]] QString section() const override { return QStringLiteral("../connections/sheets/smartthings/ConnectSmartThingsSection.qml"); }
    [[nodiscard]] bool browserSignInOffered() const { return m_credentials.has_value(); }
    // Always open when browser sign-in is not offered.
    [[nodiscard]] bool personalTokenExpanded() const { return showAdvanced() || !m_credentials; }
    void setPersonalTokenExpanded(bool expanded) { setShowAdvanced(expanded); }

    Q_INVOKABLE void signInSmartThings();

private:
    // The program's SmartThings registration; without one only a personal token can be used.
    std::optional<SmartThingsAuth::AppCredentials> m_credentials;
};

} // namespace domila
