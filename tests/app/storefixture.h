#pragma once

#include "app/eventloop.h"
#include "app/store/devicestore.h"
#include "core/connections/connectionstore.h"
#include "core/hub/devicehub.h"
#include "support/fakeconnector.h"
#include "support/samples.h"
#include "support/scopedenvironment.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace domila::test {

// A private container, fake services by connection name and a hand-stepped poll timer.
class StoreFixture : public ::testing::Test {
protected:
    // Stores one connection per name, each answered by a fake service of that name.
    std::vector<ConnectionConfig> storeConnections(const std::vector<std::string> &names)
    {
        std::vector<ConnectionConfig> connections;
        for (const auto &name : names) {
            connections.push_back(connection(ConnectorKind::simulated, name));
            services[name] = fakes.add(name);
        }
        ConnectionStore::save(connections);
        return connections;
    }

    // A store whose first listing has been applied.
    DeviceStore &startStore()
    {
        store = std::make_unique<DeviceStore>(fakes.hub(), timer.scheduler());
        EXPECT_TRUE(waitUntil([&] { return !timer.pending.empty(); }));
        return *store;
    }

    static std::string idOf(const ConnectionConfig &connection, const std::string &nativeId)
    {
        return DeviceHub::systemWideId(connection.id, nativeId);
    }

    ScopedEnvironment secrets{"DOMILA_SECRET_STORE", "file"};
    TempContainer container;
    FakeServices fakes;
    std::map<std::string, std::shared_ptr<FakeService>> services;
    ManualTimer timer;
    std::unique_ptr<DeviceStore> store;
};

} // namespace domila::test
