#pragma once

#include "core/actions/actiondefinition.h"
#include "core/hub/devicehub.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The named device actions that shortcuts, scripts, voice tools, widgets and toggles run.
// Each is a plain value; perform() records the usage event first, changes the device through the
// hub, and on success asks every widget and toggle to reload. Fields follow the declared order.
namespace domila {

struct SetPowerIntent {
    bool value = false;
    std::string deviceId;
    static const ActionDefinition &definition();
    void perform(const DeviceHub &hub = DeviceHub()) const;
};

struct TogglePowerIntent {
    std::string deviceId;
    bool currentlyOn = false;
    static const ActionDefinition &definition();
    void perform(const DeviceHub &hub = DeviceHub()) const;
};

struct AdjustTemperatureIntent {
    std::string deviceId;
    std::int64_t delta = 1;
    static const ActionDefinition &definition();
    void perform(const DeviceHub &hub = DeviceHub()) const;
};

struct SetModeIntent {
    std::string deviceId;
    std::string mode;
    static const ActionDefinition &definition();
    void perform(const DeviceHub &hub = DeviceHub()) const;
};

struct SetFanSpeedIntent {
    std::string deviceId;
    std::string speed;
    static const ActionDefinition &definition();
    void perform(const DeviceHub &hub = DeviceHub()) const;
};

struct AdjustVolumeIntent {
    std::string deviceId;
    std::int64_t delta = 2;
    static const ActionDefinition &definition();
    void perform(const DeviceHub &hub = DeviceHub()) const;
};

struct ToggleMuteIntent {
    std::string deviceId;
    bool currentlyMuted = false;
    static const ActionDefinition &definition();
    void perform(const DeviceHub &hub = DeviceHub()) const;
};

struct ChangeChannelIntent {
    std::string deviceId;
    bool up = false;
    static const ActionDefinition &definition();
    void perform(const DeviceHub &hub = DeviceHub()) const;
};

struct SetInputIntent {
    std::string deviceId;
    std::string input;
    static const ActionDefinition &definition();
    void perform(const DeviceHub &hub = DeviceHub()) const;
};

struct ActivateIntent {
    std::string deviceId;
    static const ActionDefinition &definition();
    void perform(const DeviceHub &hub = DeviceHub()) const;
};

struct OpenCoverIntent {
    std::string deviceId;
    static const ActionDefinition &definition();
    void perform(const DeviceHub &hub = DeviceHub()) const;
};

struct CloseCoverIntent {
    std::string deviceId;
    static const ActionDefinition &definition();
    void perform(const DeviceHub &hub = DeviceHub()) const;
};

struct StopCoverIntent {
    std::string deviceId;
    static const ActionDefinition &definition();
    void perform(const DeviceHub &hub = DeviceHub()) const;
};

struct SetCoverPositionIntent {
    std::string deviceId;
    std::int64_t position = 0;
    static const ActionDefinition &definition();
    void perform(const DeviceHub &hub = DeviceHub()) const;
};

// An action chosen at run time, with its parameters as typed values (the command line's road).
struct DeviceAction {
    const ActionDefinition &definition;
    // Throws std::invalid_argument when a parameter without default is missing.
    std::function<void(const ParameterValues &values, const DeviceHub &hub)> perform;
};

// All of them, in the order users see them.
[[nodiscard]] const std::vector<DeviceAction> &deviceActions();

} // namespace domila
