/*
 * Gives connectors fallbacks for services without a single-device query or a change stream:
 * device() searches the full listing, and watch() returns nothing.
 */
#include "core/connectors/connector.h"

#include "core/model/domilaerror.h"

#include <algorithm>

namespace domila {

Device Connector::device(const std::string &nativeId)
{
    auto listed = devices();
    const auto found = std::ranges::find_if(listed, [&](const Device &candidate) { return deviceId(candidate) == nativeId; });
    if (found == listed.end())
        throw DomilaError::notFound("Device");
    return std::move(*found);
}

std::unique_ptr<DeviceWatch> Connector::watch(WatchEvents)
{
    return nullptr;
}

} // namespace domila
