/*
 * Checks that entity queries mirror the hub's current listing. Results follow the order of the
 * saved connections, contain only the asked kind of device and leave out ids that are not listed.
 * The queries read the hub anew each time, so changed device names show at once.
 */
#include "core/actions/deviceentities.h"
#include "core/connections/connectionstore.h"
#include "support/fakeconnector.h"
#include "support/samples.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>

namespace domila {
namespace {

TEST(DeviceEntities, FollowTheHubsOrderAndDropUnknownIds)
{
    test::TempContainer container;
    test::FakeServices services;
    services.add("First")->devices = {test::sampleTv("tv"), test::sampleAc("a", "Bedroom")};
    auto second = services.add("Second");
    second->devices = {test::sampleAc("b", "Office")};
    // A failing service sits between the two working ones in the saved order. It adds no entities,
    // yet must not keep Second's from being listed.
    services.add("Down")->failure = "Down: gone.";
    const auto first = test::connection(ConnectorKind::camera, "First");
    const auto down = test::connection(ConnectorKind::camera, "Down");
    const auto other = test::connection(ConnectorKind::camera, "Second");
    ConnectionStore::save({first, down, other});
    const std::string a = first.id.toString() + "::a", b = other.id.toString() + "::b";

    const AirConditionerQuery query(services.hub());
    EXPECT_EQ(query.suggestedEntities(), (std::vector<AirConditionerEntity>{{a, "Bedroom"}, {b, "Office"}}));
    // Asking for b before a still returns a first: the ids only filter the listing and do not
    // order it.
    EXPECT_EQ(query.entities({b, a}), (std::vector<AirConditionerEntity>{{a, "Bedroom"}, {b, "Office"}}));
    EXPECT_EQ(query.entities({"nobody::x", b}), (std::vector<AirConditionerEntity>{{b, "Office"}}));
    EXPECT_EQ(query.defaultResult(), (AirConditionerEntity{a, "Bedroom"}));

    // A rename in the service keeps the entity and shows the new name at the next listing.
    second->devices = {test::sampleAc("b", "Study")};
    EXPECT_EQ(query.entities({b}), (std::vector<AirConditionerEntity>{{b, "Study"}}));

    EXPECT_EQ(TelevisionQuery(services.hub()).suggestedEntities().size(), 1u);
    EXPECT_STREQ(TelevisionEntity::typeDisplayName, "TV");
}

TEST(DeviceEntities, NoConnectionsMeansNoCandidates)
{
    test::TempContainer container;
    EXPECT_TRUE(TelevisionQuery().suggestedEntities().empty());
    // With nothing to list, the default is an empty optional rather than an error.
    EXPECT_FALSE(AirConditionerQuery().defaultResult());
}

} // namespace
} // namespace domila
