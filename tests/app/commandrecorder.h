#pragma once

#include "app/cards/cardmodel.h"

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

// What one press of a card's control sends from a fresh card showing the record.
template<typename Card, typename Record>
[[nodiscard]] std::vector<DeviceCommand> sentByPressing(const Record &record, void (Card::*control)())
{
    CommandRecorder recorder;
    Card card(record, false, recorder.handler());
    (card.*control)();
    return recorder.sent;
}

} // namespace domila::test
