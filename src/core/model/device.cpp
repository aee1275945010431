/*
 * Reaches the fields all device kinds share by visiting whichever kind the variant holds.
 */
#include "core/model/device.h"

#include <type_traits>

namespace domila {

const DeviceKindNames &kindNames(const Device &device)
{
    return std::visit([](const auto &payload) -> const DeviceKindNames & { return std::decay_t<decltype(payload)>::names; }, device);
}

const std::string &deviceId(const Device &device)
{
    // The reference points into the device, so it must not outlive it.
    return std::visit([](const auto &payload) -> const std::string & { return payload.id; }, device);
}

const std::string &deviceName(const Device &device)
{
    return std::visit([](const auto &payload) -> const std::string & { return payload.name; }, device);
}

Device withId(const Device &device, std::string id)
{
    Device copy = device;
    // Moving id is fine because visit runs the lambda just once.
    std::visit([&id](auto &payload) { payload.id = std::move(id); }, copy);
    return copy;
}

} // namespace domila
