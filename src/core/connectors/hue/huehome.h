#pragma once

#include "core/model/device.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace domila {

// The rooms and zones of a bridge, and its scenes. Odd answers never fail: an entry without what it needs is
// passed over.
class HueHome {
public:
    // From the "data" arrays of "resource/room" and "resource/zone".
    HueHome(const std::vector<nlohmann::json> &rooms, const std::vector<nlohmann::json> &zones);

    // The room a device (a light's owner) is in.
    [[nodiscard]] std::optional<std::string> roomOfDevice(const std::string &deviceId) const;
    // A scene from an entry of "resource/scene", in the room or zone of its group.
    [[nodiscard]] std::optional<Scene> scene(const nlohmann::json &object) const;

    // What recalls a scene.
    [[nodiscard]] static nlohmann::json recallBody();

private:
    std::map<std::string, std::string> m_deviceRooms; // device id -> room name
    std::map<std::string, std::string> m_groupNames;  // room or zone id -> its name
};

} // namespace domila
