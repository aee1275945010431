#pragma once

#include "core/connectors/connector.h"
#include "core/connectors/simulated/snapshot.h"
#include "core/model/uuid.h"

namespace domila {

class SettingsSuite;

// The demo connection: one air conditioner and one television whose state lives in the shared
// settings under "simulated.<connection UUID>", so both programs see the same demo world.
class SimulatedConnector final : public Connector {
public:
    explicit SimulatedConnector(Uuid connectionId);

    [[nodiscard]] std::vector<Device> devices() override;
    Device send(const DeviceCommand &command, const std::string &nativeId) override;

    [[nodiscard]] std::string storageKey() const;

private:
    [[nodiscard]] Snapshot load(SettingsSuite &suite) const;

    Uuid m_connectionId;
};

} // namespace domila
