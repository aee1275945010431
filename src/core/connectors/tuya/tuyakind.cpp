/*
 * Describes the Tuya connector through one shared descriptor that carries two functions. One
 * supplies the default settings for a region, the other checks a connection and builds the
 * connector from it. They meet in the "region" setting, which the first writes and the second
 * reads.
 */
#include "core/connectors/tuya/tuyakind.h"

#include "core/connectors/tuya/tuyaconnector.h"
#include "core/connectors/tuya/tuyadatacenter.h"
#include "core/model/domilaerror.h"

namespace domila {

namespace {

std::unique_ptr<Connector> make(const ConnectionConfig &connection)
{
    // The access ID and the secret are dereferenced further down without another test, so this
    // check has to stay ahead of them.
    if (!connection.setting("accessId") || !hasSecret(connection))
        refuseConnection(connection, "Tuya Access ID or Secret missing.");
    auto region = connection.settings.find("region");
    // Without the setting "us" is used; a region that is set but unknown is refused below, not
    // replaced.
    const std::string dataCenter = region == connection.settings.end() ? "us" : region->second;
    auto baseURL = tuyaBaseURL(dataCenter);
    if (!baseURL)
        throw DomilaError::message("Unknown Tuya data center: " + dataCenter);
    return std::make_unique<TuyaConnector>(*connection.setting("accessId"), *connection.secret, std::move(*baseURL));
}

ConnectionSettings defaults(std::string_view region)
{
    return {{"region", tuyaDataCenterFor(region)}};
}

} // namespace

// Built on the first call and shared by later ones, so callers may keep the reference.
const KindDescriptor &tuyaKind()
{
    // The Access Secret is made on the platform's cloud project page.
    static const KindDescriptor descriptor{.kind = ConnectorKind::tuya,
                                           .displayName = "Tuya / Smart Life",
                                           .summary = "Air conditioners and lights in the Smart Life or Tuya app.",
                                           .symbol = "powerplug",
                                           .make = make,
                                           .defaults = defaults,
                                           .personalToken = PersonalToken{tuyaPlatformPage, "Copy the Access Secret on Tuya's page first.", useTokenAsSecret}};
    return descriptor;
}

} // namespace domila
