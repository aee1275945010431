#pragma once

#include "cards/cardmodel.h"

#include <vector>

namespace domila::test {

// Stands in for the panel: keeps every command a card hands over.
struct CommandRecorder {
    std::vector<DeviceCommand> sent;

    [[nodiscard]] CommandHandler handler()
    {
        return [this](const DeviceCommand &command) { sent.push_back(command); };
    }
};

} // namespace domila::test
