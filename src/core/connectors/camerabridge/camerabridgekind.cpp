/*
 * Turns a stored connection into a camera connector and describes that connector kind to the rest
 * of the program. cameraKind() hands out one static descriptor, whose make function settles the
 * address, checks it and then builds the connector. The check comes first, so an address that does
 * not parse goes to refuseConnection before a connector exists.
 */
#include "core/connectors/camerabridge/camerabridgekind.h"

#include "core/connectors/camerabridge/camerabridgeconnector.h"
#include "core/net/weburl.h"

namespace domila {

namespace {

std::string trimmed(const std::string &text)
{
    constexpr const char *blanks = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    // For " a b " first is 1 and the last non-blank is 3, so 3 - 1 + 1 = 3 characters remain.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::unique_ptr<Connector> make(const ConnectionConfig &connection)
{
    auto setting = connection.settings.find("bridgeURL");
    std::string address = setting == connection.settings.end() ? std::string() : trimmed(setting->second);
    // A setting made up of blanks counts as missing too and gets the default.
    if (address.empty())
        address = CameraBridgeConnector::defaultBridgeURL;
    if (!parseWebUrl(address))
        refuseConnection(connection, "invalid Camera Bridge address.");
    const auto username = connection.settings.find("username");
    return std::make_unique<CameraBridgeConnector>(
        address, username == connection.settings.end() ? std::nullopt : std::optional(username->second),
        connection.secret);
}

} // namespace

const KindDescriptor &cameraKind()
{
    static const KindDescriptor descriptor{.kind = ConnectorKind::camera,
                                           .displayName = "Cameras",
                                           .summary = "ONVIF/RTSP cameras through the Domila Camera Bridge.",
                                           .symbol = "video",
                                           .make = make};
    return descriptor;
}

} // namespace domila
