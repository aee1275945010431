#include "core/hub/makeconnector.h"

#include "core/connectors/camerabridge/camerabridgeconnector.h"
#include "core/connectors/homeassistant/homeassistantconnector.h"
#include "core/connectors/homeassistant/homeassistanttoken.h"
#include "core/connectors/hue/hueconnector.h"
#include "core/connectors/lgthinq/lgthinqconnector.h"
#include "core/connectors/simulated/simulatedconnector.h"
#include "core/connectors/smartthings/smartthingsconnector.h"
#include "core/connectors/smartthings/smartthingstoken.h"
#include "core/connectors/tuya/tuyaconnector.h"
#include "core/connectors/tuya/tuyadatacenter.h"
#include "core/model/domilaerror.h"
#include "core/net/weburl.h"

namespace domila {

namespace {

[[noreturn]] void invalid(const ConnectionConfig &connection, const std::string &problem)
{
    throw DomilaError::message(connection.name + ": " + problem);
}

bool hasSecret(const ConnectionConfig &connection)
{
    return connection.secret && !connection.secret->empty();
}

std::string trimmed(const std::string &text)
{
    constexpr const char *blanks = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::unique_ptr<Connector> lgThinQ(const ConnectionConfig &connection)
{
    if (!hasSecret(connection))
        invalid(connection, "LG token missing.");
    const auto &settings = connection.settings;
    const auto country = settings.find("country");
    const auto clientId = settings.find("clientId");
    return std::make_unique<LGThinQConnector>(*connection.secret, country == settings.end() ? "BR" : country->second,
                                              clientId == settings.end() ? "domila-" + connection.id.toString()
                                                                         : clientId->second);
}

std::unique_ptr<Connector> homeAssistant(const ConnectionConfig &connection)
{
    auto url = connection.settings.find("url");
    if (url == connection.settings.end() || !parseWebUrl(url->second))
        invalid(connection, "invalid Home Assistant address.");
    return std::make_unique<HomeAssistantConnector>(url->second, [record = connection, base = url->second] {
        return freshHomeAssistantToken(record, base);
    });
}

std::unique_ptr<Connector> hue(const ConnectionConfig &connection)
{
    if (!connection.setting("host") || !hasSecret(connection))
        invalid(connection, "Hue bridge not paired.");
    return std::make_unique<HueConnector>(connection);
}

std::unique_ptr<Connector> tuya(const ConnectionConfig &connection)
{
    if (!connection.setting("accessId") || !hasSecret(connection))
        invalid(connection, "Tuya Access ID or Secret missing.");
    auto region = connection.settings.find("region");
    const std::string dataCenter = region == connection.settings.end() ? "us" : region->second;
    auto baseURL = tuyaBaseURL(dataCenter);
    if (!baseURL)
        throw DomilaError::message("Unknown Tuya data center: " + dataCenter);
    return std::make_unique<TuyaConnector>(*connection.setting("accessId"), *connection.secret, std::move(*baseURL));
}

std::unique_ptr<Connector> camera(const ConnectionConfig &connection)
{
    auto setting = connection.settings.find("bridgeURL");
    std::string address = setting == connection.settings.end() ? std::string() : trimmed(setting->second);
    if (address.empty())
        address = CameraBridgeConnector::defaultBridgeURL;
    if (!parseWebUrl(address))
        invalid(connection, "invalid Camera Bridge address.");
    const auto username = connection.settings.find("username");
    return std::make_unique<CameraBridgeConnector>(
        address, username == connection.settings.end() ? std::nullopt : std::optional(username->second),
        connection.secret);
}

} // namespace

std::unique_ptr<Connector> makeConnector(const ConnectionConfig &connection)
{
    switch (connection.kind) {
    case ConnectorKind::simulated: return std::make_unique<SimulatedConnector>(connection.id);
    case ConnectorKind::lgThinQ: return lgThinQ(connection);
    case ConnectorKind::homeAssistant: return homeAssistant(connection);
    case ConnectorKind::smartThings:
        return std::make_unique<SmartThingsConnector>([record = connection] { return freshSmartThingsToken(record); });
    case ConnectorKind::hue: return hue(connection);
    case ConnectorKind::tuya: return tuya(connection);
    case ConnectorKind::camera: return camera(connection);
    }
    throw DomilaError::message(connection.name + ": this kind of connection is not available yet.");
}

} // namespace domila
