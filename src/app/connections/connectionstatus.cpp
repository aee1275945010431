#include "app/connections/connectionstatus.h"

#include <algorithm>

namespace domila {

ConnectionStatus connectionStatus(const ConnectionConfig &connection, const std::vector<ConnectionFailure> &failures,
                                  const std::vector<Device> &devices)
{
    const auto failure = std::ranges::find(failures, connection.id, &ConnectionFailure::id);
    if (failure != failures.end())
        return {.text = failure->message, .failed = true};
    // Device ids of the merged list start with the upper-case id of the connection that brought them.
    const std::string prefix = connection.id.toString();
    const auto count = std::ranges::count_if(devices, [&](const Device &device) { return deviceId(device).starts_with(prefix); });
    return {.text = std::to_string(count) + " devices"};
}

} // namespace domila
