/*
 * Stands in for real device connections in a DeviceHub. A test keeps the FakeService that add()
 * returns and sets its devices, delay or failure; the connectors that the hub builds share that
 * object, so the test can steer them and read what they received.
 */
#include "support/fakeconnector.h"

#include "core/hub/makeconnector.h"
#include "core/model/domilaerror.h"

#include <algorithm>
#include <thread>

namespace domila::test {

FakeConnector::FakeConnector(std::shared_ptr<FakeService> service)
    : m_service(std::move(service))
{
}

std::vector<Device> FakeConnector::devices()
{
    std::this_thread::sleep_for(m_service->delay);
    if (m_service->failure)
        throw DomilaError::message(*m_service->failure);
    return m_service->devices;
}

Device FakeConnector::send(const DeviceCommand &command, const std::string &nativeId)
{
    std::lock_guard lock(m_service->mutex);
    // Recorded before the failure check, so a command that is then refused still appears in the
    // list.
    m_service->received.emplace_back(nativeId, command);
    if (m_service->failure)
        throw DomilaError::message(*m_service->failure);
    auto it = std::find_if(m_service->devices.begin(), m_service->devices.end(),
                           [&](const Device &device) { return deviceId(device) == nativeId; });
    if (it == m_service->devices.end())
        throw DomilaError::notFound("Device");
    return *it;
}

std::shared_ptr<FakeService> FakeServices::add(const std::string &connectionName)
{
    auto service = std::make_shared<FakeService>();
    // Adding the same name again replaces the service for hubs made later.
    m_services[connectionName] = service;
    return service;
}

DeviceHub FakeServices::hub()
{
    // The hub gets its own copy of the map, so connections must be added before this call. The
    // services themselves are shared, so later changes to them still reach the hub.
    return DeviceHub([services = m_services](const ConnectionConfig &connection) -> std::unique_ptr<Connector> {
        auto it = services.find(connection.name);
        if (it == services.end())
            return makeConnector(connection);
        {
            std::lock_guard lock(it->second->mutex);
            ++it->second->built;
        }
        return std::make_unique<FakeConnector>(it->second);
    });
}

} // namespace domila::test
