/*
 * Picks one device of the requested type from a single hub listing, the first match in listing
 * order. Failed connections are looked at only when nothing matched, so one that is down does not
 * hide a device found through another. The caller gets either a device or an exception.
 */
#include "widgets/timeline/chosendevice.h"

#include "core/model/domilaerror.h"
#include "widgets/timeline/devicekind.h"

namespace domila {

namespace {

// The failure that can hide the device: its own connection's, or any when no device is configured.
const ConnectionFailure *failureBehind(const std::vector<ConnectionFailure> &failures, const std::optional<std::string> &id)
{
    for (const auto &failure : failures) {
        // Matches the connection's part of the id as a prefix. With no id, the first failure
        // listed is taken.
        if (!id || id->starts_with(DeviceHub::systemWideId(failure.id, "")))
            return &failure;
    }
    return nullptr;
}

} // namespace

template<typename Payload>
Payload chosenDevice(const DeviceHub &hub, const std::optional<std::string> &id)
{
    const HubListing listing = hub.devices();
    for (const auto &device : listing.devices) {
        const auto *payload = std::get_if<Payload>(&device);
        if (payload && (!id || payload->id == *id))
            return *payload;
    }
    if (const auto *failure = failureBehind(listing.failures, id))
        throw DomilaError::message(failure->message);
    throw DomilaError::notFound(DeviceKind<Payload>::subject);
}

// The template's body is in this file, so each payload type callers use needs its own line here.
template AirConditioner chosenDevice<AirConditioner>(const DeviceHub &, const std::optional<std::string> &);
template Television chosenDevice<Television>(const DeviceHub &, const std::optional<std::string> &);

} // namespace domila
