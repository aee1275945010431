/*
 * Checks that makeConnector accepts or refuses a connection by its settings, and that the registry
 * of kinds is complete. A table pairs each configuration with the expected error text, and one
 * loop runs it, taking an empty text to mean success. The other tests list the simulated
 * connection and compare the registry with allConnectorKinds.
 */
#include "core/hub/kindregistry.h"
#include "core/hub/makeconnector.h"
#include "core/model/domilaerror.h"
#include "support/samples.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>

namespace domila {
namespace {

using test::connection;

// The label appears just in failure messages, through SCOPED_TRACE.
struct BuildCase {
    const char *label;
    ConnectionConfig config;
    // Empty when the record passes its checks.
    std::string error;
};

std::vector<BuildCase> buildCases()
{
    return {
        {"lg without token", connection(ConnectorKind::lgThinQ, "LG"), "LG: LG token missing."},
        {"lg with empty token", connection(ConnectorKind::lgThinQ, "LG", {}, ""), "LG: LG token missing."},
        {"lg with token", connection(ConnectorKind::lgThinQ, "LG", {}, "t"), ""},
        {"lg country DE", connection(ConnectorKind::lgThinQ, "LG", {{"country", "DE"}}, "t"), "Country not supported by LG ThinQ Connect: DE"},
        {"ha without url", connection(ConnectorKind::homeAssistant, "Home"), "Home: invalid Home Assistant address."},
        {"ha ftp", connection(ConnectorKind::homeAssistant, "Home", {{"url", "ftp://h"}}), "Home: invalid Home Assistant address."},
        {"ha upper-case scheme", connection(ConnectorKind::homeAssistant, "Home", {{"url", "HTTP://h"}}), "Home: invalid Home Assistant address."},
        {"ha untrimmed", connection(ConnectorKind::homeAssistant, "Home", {{"url", " http://h"}}), "Home: invalid Home Assistant address."},
        {"ha https", connection(ConnectorKind::homeAssistant, "Home", {{"url", "https://ha.local:8123"}}), ""},
        {"hue without host", connection(ConnectorKind::hue, "Hue", {}, "key"), "Hue: Hue bridge not paired."},
        {"hue empty key", connection(ConnectorKind::hue, "Hue", {{"host", "10.0.0.2"}}, ""), "Hue: Hue bridge not paired."},
        {"hue paired", connection(ConnectorKind::hue, "Hue", {{"host", "10.0.0.2"}}, "key"), ""},
        {"tuya without id", connection(ConnectorKind::tuya, "Tuya", {}, "s"), "Tuya: Tuya Access ID or Secret missing."},
        {"tuya region EU", connection(ConnectorKind::tuya, "Tuya", {{"accessId", "a"}, {"region", "EU"}}, "s"), "Unknown Tuya data center: EU"},
        {"tuya default region", connection(ConnectorKind::tuya, "Tuya", {{"accessId", "a"}}, "s"), ""},
        {"tuya region in", connection(ConnectorKind::tuya, "Tuya", {{"accessId", "a"}, {"region", "in"}}, "s"), ""},
        {"camera blank address", connection(ConnectorKind::camera, "Cams", {{"bridgeURL", " \n\t"}}), ""},
        {"camera trimmed address", connection(ConnectorKind::camera, "Cams", {{"bridgeURL", "  http://cam.local:1984/\n"}}), ""},
        {"camera no host", connection(ConnectorKind::camera, "Cams", {{"bridgeURL", "http://"}}), "Cams: invalid Camera Bridge address."},
        {"camera rtsp", connection(ConnectorKind::camera, "Cams", {{"bridgeURL", "rtsp://cam"}}), "Cams: invalid Camera Bridge address."},
        {"smartthings", connection(ConnectorKind::smartThings, "ST"), ""},
    };
}

TEST(MakeConnector, ChecksEachKindsSettings)
{
    for (const auto &[label, config, error] : buildCases()) {
        SCOPED_TRACE(label);
        if (error.empty()) {
            EXPECT_TRUE(makeConnector(config));
        } else {
            // The checks have to fail while the connector is being built, before devices() is ever
            // called.
            try {
                (void)makeConnector(config);
                // Returns from the test function, so a case that wrongly passes also ends the loop
                // and leaves the later cases unchecked.
                FAIL() << "expected: " << error;
            } catch (const DomilaError &failure) {
                // One side is a std::string, so the texts are compared and not the pointers.
                EXPECT_EQ(failure.what(), error);
            }
        }
    }
}

TEST(MakeConnector, DemoConnectionListsItsTwoDevices)
{
    test::TempContainer container;
    const auto devices = makeConnector(connection(ConnectorKind::simulated, "Demo"))->devices();
    ASSERT_EQ(devices.size(), 2u);
    // A connector gives native ids; the connection prefix seen in the hub's listings is not there
    // yet.
    EXPECT_EQ(deviceId(devices[0]), "ac-quarto");
    EXPECT_EQ(deviceId(devices[1]), "tv-sala");
}

// A kind a record can hold but the registry forgot would have no connector, name or sheet.
TEST(KindRegistry, ListsEveryStoredKindOnceInTheCatalogueOrder)
{
    const auto descriptors = kindDescriptors();
    // Must stop the test on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(descriptors.size(), allConnectorKinds.size());
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
        // Equal sizes and equal entries at each position rule out a missing kind as well as one in
        // the wrong place.
        EXPECT_EQ(descriptors[i]->kind, allConnectorKinds[i]) << i;
        EXPECT_NE(descriptors[i]->make, nullptr) << i;
        // Compares addresses: the lookup by kind must return the very object in the list, not an
        // equal copy.
        EXPECT_EQ(&descriptorOf(allConnectorKinds[i]), descriptors[i]) << i;
    }
}

} // namespace
} // namespace domila
