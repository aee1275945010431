/*
 * Checks how the connector turns Tuya's device list into devices: which entries it maps, when it
 * fetches and stores descriptions, and when it stops asking for pages. Fixture devices go into the
 * fake, the connector lists them, and the tests then look at the devices, at the requests the fake
 * recorded and at the entries in SettingsSuite. Several tests list twice, because the second
 * listing shows what was kept from the first.
 */
#include "connectors/tuya/tuyatest.h"
#include "core/connectors/tuya/tuyadescriptioncache.h"
#include "core/storage/settingssuite.h"

#include <set>

namespace domila {
namespace {

using Json = nlohmann::json;
using test::TuyaFakeOpenApi;

const std::string listPath = "/v1.0/iot-01/associated-users/devices";
const std::string descriptionPrefix = "/v1.0/iot-03/devices/";

class TuyaListingTest : public test::TuyaTest {
protected:
    void SetUp() override
    {
        // The order of the files is the order in which the fake lists the devices, and the
        // expected ids and descriptions below depend on it.
        for (const char *file : {"air_conditioners.json", "lights.json"}) {
            for (const auto &entry : addFixtureDevices(file))
                m_cases.push_back(entry);
        }
    }

    // The ids whose description was fetched, in order.
    std::vector<std::string> describedIds() const
    {
        std::vector<std::string> ids;
        for (const auto &request : m_fake.requests(descriptionPrefix, "GET")) {
            // "/v1.0/iot-03/devices/vdevo-ac-sala/specification" gives "vdevo-ac-sala".
            const std::string rest = request.path.substr(descriptionPrefix.size());
            ids.push_back(rest.substr(0, rest.find('/')));
        }
        return ids;
    }

    // Reads the entry straight from storage, past the connector. No value means nothing is stored;
    // stored text that isn't JSON makes parse throw.
    static std::optional<Json> stored(const std::string &deviceId)
    {
        SettingsSuite suite;
        const auto bytes = suite.value(TuyaDescriptionCache::key(deviceId));
        return bytes ? std::optional(Json::parse(*bytes)) : std::nullopt;
    }

    std::vector<Json> m_cases;
};

TEST_F(TuyaListingTest, MapsAirConditionersAndLights)
{
    const auto devices = connector()->devices();
    std::vector<std::string> listedIds;
    for (const auto &device : devices)
        listedIds.push_back(deviceId(device));

    std::vector<std::string> expectedIds;
    for (const auto &entry : m_cases) {
        SCOPED_TRACE(entry["label"].get<std::string>());
        // A null expectation marks a device the connector leaves out. Its id isn't added to
        // expectedIds, so the comparison at the end fails if it is listed after all.
        if (entry["expected"].is_null())
            continue;
        const std::string id = entry["expected"]["device"]["id"];
        expectedIds.push_back(id);
        const auto found = std::ranges::find(devices, id, [](const Device &device) { return deviceId(device); });
        ASSERT_NE(found, devices.end());
        EXPECT_EQ(deviceKindName(*found), entry["expected"]["kind"].get<std::string>());
        EXPECT_EQ(payloadJson(*found), entry["expected"]["device"]);
    }
    // Compares order and number too, which the lookups by id in the loop can't do.
    EXPECT_EQ(listedIds, expectedIds);
}

class TuyaHomeListingTest : public test::TuyaTest {};

TEST_F(TuyaHomeListingTest, MapsSwitchesCurtainsAndSensors)
{
    const auto cases = addFixtureDevices("home.json");
    const auto devices = connector()->devices();
    std::vector<Json> listed;
    for (const auto &device : devices)
        listed.push_back({{"kind", deviceKindName(device)}, {"device", payloadJson(device)}});
    std::vector<Json> expected;
    for (const auto &entry : cases) {
        if (!entry["expected"].is_null())
            expected.push_back(entry["expected"]);
    }
    // Kind, content and order are compared in one go; as JSON, a mismatch prints readably.
    EXPECT_EQ(Json(listed), Json(expected));
    // Only the sensor whose readings are scaled needed its description.
    EXPECT_EQ(m_fake.requests(descriptionPrefix, "GET").size(), 1u);
}

TEST_F(TuyaListingTest, DescriptionsAreFetchedOnlyWhereAValueNeedsThem)
{
    (void)connector()->devices();
    // Eight ids in listing order. Tests below that skip the first listing's requests count on this
    // number.
    const std::vector<std::string> described{"vdevo-ac-sala",   "vdevo-ac-quarto", "vdevo-ac-bare",    "vdevo-light-v2",
                                             "vdevo-light-low", "vdevo-light-v1",  "vdevo-light-half", "vdevo-light-narrow"};
    EXPECT_EQ(describedIds(), described);

    const auto entry = stored("vdevo-ac-sala");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->at("category"), "kt");
    // The values are kept as the JSON text the service sent, not as parsed objects, so they are
    // compared as strings.
    EXPECT_EQ(entry->at("values").at("mode"), R"({"range":["cold","wet","wind"]})");
    EXPECT_EQ(entry->at("values").at("temp_set"), R"({"unit":"℃","min":160,"max":300,"scale":1,"step":5})");
    EXPECT_EQ(entry->at("values").at("temp_current"), R"({"unit":"℃","min":-200,"max":600,"scale":1,"step":1})");
    EXPECT_FALSE(stored("vdevo-light-plain"));
}

TEST_F(TuyaListingTest, StoredDescriptionsServeTheNextListings)
{
    const auto first = connector()->devices();
    // Counted after the first listing, which has already asked for the token and the descriptions.
    const size_t requestsBefore = m_fake.requests().size();
    EXPECT_EQ(connector()->devices(), first);
    // One page, nothing else: the token and every description come from storage.
    ASSERT_EQ(m_fake.requests().size(), requestsBefore + 1);
    EXPECT_EQ(m_fake.requests().back().path, listPath);
}

TEST_F(TuyaListingTest, ADeviceReadAsAnotherCategoryIsDescribedAfresh)
{
    (void)connector()->devices();
    // The stored entries of these two devices were made under their old categories, so they no
    // longer apply; the other six are still served from storage.
    m_fake.change("vdevo-ac-sala", "category", "ktkzq");
    m_fake.change("vdevo-light-v1", "category", "dj");
    (void)connector()->devices();
    const auto ids = describedIds();
    // The first eight requests belong to the first listing; what follows came from the second.
    EXPECT_EQ(std::vector(ids.begin() + 8, ids.end()), (std::vector<std::string>{"vdevo-ac-sala", "vdevo-light-v1"}));
    EXPECT_EQ(stored("vdevo-ac-sala")->at("category"), "ktkzq");
}

TEST_F(TuyaListingTest, AnUnreadableStoredDescriptionIsFetchedAgain)
{
    (void)connector()->devices();
    // In turn: text that isn't JSON, a value that isn't text, values as a list, no values, and no
    // category.
    for (const std::string entry : {"garbage", R"({"values":{"mode":3},"category":"kt"})", R"({"values":[],"category":"kt"})",
                                    R"({"category":"kt"})", R"({"values":{}})"}) {
        SCOPED_TRACE(entry);
        {
            SettingsSuite suite;
            suite.setValue(TuyaDescriptionCache::key("vdevo-ac-sala"), entry);
        }
        const size_t before = describedIds().size();
        (void)connector()->devices();
        // Exactly one more request: the other seven descriptions are still read from storage. The
        // fetch also puts a good entry back, so each round starts from the same state.
        EXPECT_EQ(describedIds().size(), before + 1);
        EXPECT_EQ(stored("vdevo-ac-sala")->at("values").size(), 6u);
    }
}

TEST_F(TuyaListingTest, PagesAreFollowedByTheirLastRowKey)
{
    m_fake.setPageSize(6);
    const auto devices = connector()->devices();
    const auto pages = m_fake.requests(listPath);
    // Three pages of at most 6 mean 13 to 18 devices in the fake, of which 10 are mapped; the rest
    // are entries with a null expectation.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].target, listPath + "?size=100");
    EXPECT_EQ(pages[1].target, listPath + "?last_row_key=row-6&size=100");
    EXPECT_EQ(pages[2].target, listPath + "?last_row_key=row-12&size=100");
    EXPECT_EQ(devices.size(), 10u);
    EXPECT_EQ(count("/v1.0/token"), 1u);
}

TEST_F(TuyaListingTest, APageWithMoreButNoKeyIsTheLast)
{
    const Json device = m_cases[0]["device"];
    // In turn: no key at all, a key that is a number, and has_more as text instead of a boolean.
    for (const Json &more : {Json{{"has_more", true}}, Json{{"has_more", true}, {"last_row_key", 7}},
                             Json{{"has_more", "true"}, {"last_row_key", "row-1"}}}) {
        SCOPED_TRACE(more.dump());
        // The string among the devices must be skipped without failing the page, which leaves one
        // device.
        Json result{{"devices", {device, "not a device"}}};
        result.update(more);
        m_fake.queue("GET", listPath, 200, TuyaFakeOpenApi::success(result).dump());
        const size_t before = count(listPath);
        EXPECT_EQ(connector()->devices().size(), 1u);
        // Only one answer is queued, so a request for another page would reach the fake's usual
        // listing and show up in this count.
        EXPECT_EQ(count(listPath), before + 1);
    }
}

TEST_F(TuyaListingTest, ListingEndsAtAPageKeySeenBeforeOrAfterAHundredPages)
{
    const Json device = m_cases[0]["device"];
    std::vector<std::string> endless;
    // 101 different keys, so no repetition ends the listing and only the limit of 100 pages can.
    for (int page = 0; page <= 100; ++page)
        endless.push_back("row-" + std::to_string(page));
    // With A, B, A the third page brings a key already seen, so no fourth is requested. The
    // endless case has to stay last: it leaves one of its 101 answers in the queue, and a later
    // case would be served that one first.
    const std::vector<std::pair<std::vector<std::string>, size_t>> cases{{{"A", "B", "A"}, 3}, {endless, 100}};
    for (const auto &[keys, pages] : cases) {
        SCOPED_TRACE(keys.size());
        for (const std::string &key : keys) {
            // The same device is on each page and isn't merged, so the number of devices equals
            // the number of pages read.
            const Json result{{"devices", {device}}, {"has_more", true}, {"last_row_key", key}};
            m_fake.queue("GET", listPath, 200, TuyaFakeOpenApi::success(result).dump());
        }
        const size_t before = count(listPath);
        // What the pages read until then is kept.
        EXPECT_EQ(connector()->devices().size(), pages);
        EXPECT_EQ(count(listPath), before + pages);
    }
}

TEST_F(TuyaListingTest, AFailedDescriptionFailsTheListingAndStoresNothing)
{
    m_fake.queue("GET", descriptionPrefix + "vdevo-ac-quarto/specification", 200,
                 TuyaFakeOpenApi::failure(1106, "permission deny").dump());
    EXPECT_EQ(test::errorText([&] { (void)connector()->devices(); }), "Tuya: permission deny (1106)");
    // vdevo-ac-sala is described before vdevo-ac-quarto, and its entry outlives the failed
    // listing; only the refused description is not stored.
    EXPECT_TRUE(stored("vdevo-ac-sala"));
    EXPECT_FALSE(stored("vdevo-ac-quarto"));
}

} // namespace
} // namespace domila
