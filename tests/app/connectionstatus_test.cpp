/*
 * Checks the text and failure flag that sum up one connection, worked out from its config, the
 * current failures and the devices of all connections together.
 */
#include "app/connections/connectionstatus.h"

#include "core/hub/devicehub.h"
#include "support/samples.h"

#include <gtest/gtest.h>

using namespace domila;

TEST(ConnectionStatus, CountsTheConnectionsOwnDevicesOrShowsItsFailure)
{
    const ConnectionConfig home{.name = "Home"};
    const ConnectionConfig office{.name = "Office"};
    // The connection's id goes into each device id, which ties a device to home or office within
    // the shared list.
    const auto listed = [](const ConnectionConfig &connection, const std::string &nativeId) {
        return DeviceHub::systemWideId(connection.id, nativeId);
    };
    const std::vector<Device> devices = {test::sampleAc(listed(home, "ac")), test::sampleTv(listed(home, "tv")),
                                         test::sampleLight(listed(office, "lamp"))};

    EXPECT_EQ(connectionStatus(home, {}, devices).text, "2 devices");
    EXPECT_EQ(connectionStatus(office, {}, devices).text, "1 devices");
    EXPECT_EQ(connectionStatus(ConnectionConfig{}, {}, devices).text, "0 devices");

    const auto status = connectionStatus(office, {{.id = office.id, .name = "Office", .message = "Hub unreachable."}}, devices);
    EXPECT_EQ(status.text, "Hub unreachable.");
    EXPECT_TRUE(status.failed);
    // The failure carries the office's id, so the home connection stays unfailed.
    EXPECT_FALSE(connectionStatus(home, {{.id = office.id, .name = "Office", .message = "x"}}, devices).failed);
}
