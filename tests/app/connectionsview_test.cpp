/*
 * Tests the connections screen against a store built by the fixture, and the default settings a
 * new connection starts with. The view tests save connections first, then start the store, then
 * build the view on it, and check both what the view reports and what the store holds. The sheet
 * tests follow one sheet from opening to closing, with signal counters connected before the first
 * action so that no change is missed. The defaults test needs no store and runs the function over
 * a table of locales.
 */
#include "app/connections/connectiondefaults.h"
#include "app/connections/connectionsview.h"
#include "app/connections/sheets/connectsheet.h"
#include "app/storefixture.h"

#include <gmock/gmock.h>

namespace domila::test {
namespace {

using ::testing::StartsWith;

class ConnectionsViewTest : public StoreFixture {
protected:
    static QVariantMap rowOf(const ConnectionsView &view, int index) { return view.rows().at(index).toMap(); }
};

TEST_F(ConnectionsViewTest, RowsShowEachConnectionsSymbolAndStatusAndOfferReconnectButForTheDemo)
{
    auto connections = storeConnections({"Home", "Office"});
    // These two are added only to the local copy, so the whole list has to be saved again before
    // the store starts.
    connections.push_back(connection(ConnectorKind::simulated, "Demo"));
    connections.push_back(connection(ConnectorKind::homeAssistant, "Cabin"));
    ConnectionStore::save(connections);
    // Three devices here are what the first row counts as "3 devices".
    services["Home"]->devices = {sampleAc("ac"), sampleTv("tv"), sampleLight("lamp")};
    // The text is expected word for word as the row's status, while Home's row stays unaffected by
    // the failure.
    services["Office"]->failure = "Office: the hub did not answer.";
    startStore();
    ConnectionsView view(*store);

    const auto rows = view.rows();
    // Stops the test on a wrong count, since the checks below index up to row 3.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rowOf(view, 0).value(QStringLiteral("id")).toString().toStdString(), connections[0].id.toString());
    EXPECT_EQ(rowOf(view, 0).value(QStringLiteral("name")), QStringLiteral("Home"));
    EXPECT_EQ(rowOf(view, 0).value(QStringLiteral("status")), QStringLiteral("3 devices"));
    EXPECT_EQ(rowOf(view, 0).value(QStringLiteral("failed")), false);
    EXPECT_EQ(rowOf(view, 1).value(QStringLiteral("status")), QStringLiteral("Office: the hub did not answer."));
    EXPECT_EQ(rowOf(view, 1).value(QStringLiteral("failed")), true);
    EXPECT_EQ(rowOf(view, 2).value(QStringLiteral("symbol")), QStringLiteral("sparkles"));
    EXPECT_EQ(rowOf(view, 2).value(QStringLiteral("reconnectable")), false);
    EXPECT_EQ(rowOf(view, 3).value(QStringLiteral("symbol")), QStringLiteral("house.lodge"));
    EXPECT_EQ(rowOf(view, 3).value(QStringLiteral("reconnectable")), true);
}

TEST_F(ConnectionsViewTest, TheCatalogueOffersTheSevenKindsInOrderWithTheirTexts)
{
    std::vector<std::array<std::string, 4>> entries;
    for (const auto &entry : ConnectionsView::catalogue()) {
        const auto map = entry.toMap();
        entries.push_back({map.value(QStringLiteral("kind")).toString().toStdString(), map.value(QStringLiteral("name")).toString().toStdString(),
                           map.value(QStringLiteral("summary")).toString().toStdString(), map.value(QStringLiteral("symbol")).toString().toStdString()});
    }
    // Comparing whole vectors checks the order and the number of kinds as well as the wording, so
    // a new kind or a changed text must be entered here too.
    const std::vector<std::array<std::string, 4>> expected{
        {"simulated", "Demo", "A simulated AC and TV to try the app.", "sparkles"},
        {"lgThinQ", "LG ThinQ", "LG air conditioners and appliances through the ThinQ cloud.", "cloud"},
        {"homeAssistant", "Home Assistant", "Any AC or TV your Home Assistant controls.", "house.lodge"},
        {"smartThings", "SmartThings", "Samsung air conditioners, TVs and lights in your SmartThings account.", "circle.hexagongrid"},
        {"hue", "Philips Hue", "Lights on a Hue bridge in your home.", "lightbulb.2"},
        {"tuya", "Tuya / Smart Life", "Air conditioners and lights in the Smart Life or Tuya app.", "powerplug"},
        {"camera", "Cameras", "ONVIF/RTSP cameras through the Domila Camera Bridge.", "video"},
    };
    EXPECT_EQ(entries, expected);
}

TEST(ConnectionDefaults, TheRegionChoosesLGsCountryAndTuyasDataCentre)
{
    struct Case {
        const char *locale;
        std::string country;
        std::string tuyaRegion;
    };
    // The two values vary separately: fr_FR expects BR with eu, zh_CN expects BR with cn, and only
    // en_US expects a country other than BR. The "C" locale names no territory and covers the
    // fallback.
    const std::vector<Case> cases{
        {"en_US", "US", "us"}, {"fr_FR", "BR", "eu"}, {"de_AT", "BR", "eu"}, {"nb_NO", "BR", "eu"}, {"uk_UA", "BR", "eu"},
        {"zh_CN", "BR", "cn"}, {"pt_BR", "BR", "us"}, {"ja_JP", "BR", "us"}, {"tr_TR", "BR", "us"}, {"en_CA", "BR", "us"},
        {"C", "BR", "us"},
    };
    for (const auto &[locale, country, tuyaRegion] : cases) {
        SCOPED_TRACE(locale);
        const auto lg = connectionDefaults(ConnectorKind::lgThinQ, QLocale(QString::fromLatin1(locale)));
        // Exactly two settings, so an extra default for this kind fails here.
        ASSERT_EQ(lg.size(), 2u);
        EXPECT_EQ(lg.at("country"), country);
        EXPECT_THAT(lg.at("clientId"), StartsWith("domila-"));
        // "domila-" has seven characters, so the rest from position 7 must be a UUID by itself.
        EXPECT_TRUE(Uuid::parse(lg.at("clientId").substr(7)));
        // Writing the parsed UUID out again must give the same text, which pins its letter case
        // and not only its validity.
        EXPECT_EQ(lg.at("clientId"), "domila-" + Uuid::parse(lg.at("clientId").substr(7))->toString()) << "upper-case";
        // Compares the whole map, so the region must be the only default.
        EXPECT_EQ(connectionDefaults(ConnectorKind::tuya, QLocale(QString::fromLatin1(locale))),
                  (std::map<std::string, std::string>{{"region", tuyaRegion}}));
    }
    // The other kinds have no defaults, even for a locale that gives both kinds above a value.
    for (const auto kind : {ConnectorKind::simulated, ConnectorKind::homeAssistant, ConnectorKind::smartThings, ConnectorKind::hue, ConnectorKind::camera})
        EXPECT_TRUE(connectionDefaults(kind, QLocale(QStringLiteral("fr_FR"))).empty());
    // Two calls with equal arguments must differ: each call makes a new client id.
    EXPECT_NE(connectionDefaults(ConnectorKind::lgThinQ, QLocale()).at("clientId"), connectionDefaults(ConnectorKind::lgThinQ, QLocale()).at("clientId"));
}

TEST_F(ConnectionsViewTest, AddingOpensASheetForANewUnsavedConnectionWithTheRegionsDefaults)
{
    storeConnections({"Home"});
    startStore();
    // A copy taken before the sheet opens, to show at the end that cancelling stored nothing.
    const auto before = store->connections();
    // A fixed locale makes the expected region "eu" on every machine.
    ConnectionsView view(*store, QLocale(QStringLiteral("fr_FR")));
    int sheetChanges = 0;
    QObject::connect(&view, &ConnectionsView::sheetChanged, [&] { ++sheetChanges; });

    view.add(QStringLiteral("tuya"));
    ASSERT_NE(view.sheet(), nullptr);
    EXPECT_EQ(view.adding(), ConnectorKind::tuya);
    // May refer into the sheet, so it is read only before cancel() closes that sheet.
    const ConnectionConfig &fresh = view.sheet()->connection();
    EXPECT_EQ(fresh.kind, ConnectorKind::tuya);
    EXPECT_EQ(fresh.name, "Tuya / Smart Life");
    EXPECT_EQ(fresh.settings, (std::map<std::string, std::string>{{"region", "eu"}}));
    EXPECT_FALSE(fresh.secret);
    EXPECT_NE(fresh.id, before.front().id);
    // One sheet at a time.
    const ConnectSheet *open = view.sheet();
    // A different kind, so a replaced sheet could not pass for the first; the pointer must stay
    // the same.
    view.add(QStringLiteral("hue"));
    EXPECT_EQ(view.sheet(), open);

    view.sheet()->cancel();
    EXPECT_EQ(view.sheet(), nullptr);
    EXPECT_FALSE(view.adding());
    // One change for opening and one for closing: the refused second add must not signal.
    EXPECT_EQ(sheetChanges, 2);
    EXPECT_EQ(store->connections(), before);
    runDeferredDeletes();
}

TEST_F(ConnectionsViewTest, ReconnectOpensTheStoredConnectionAndRemoveTakesItAwayAtOnce)
{
    auto connections = storeConnections({"Home"});
    // Given settings as well, so the comparisons below show that the stored connection is opened
    // whole and not rebuilt from defaults.
    connections.push_back(connection(ConnectorKind::camera, "Garage", {{"bridgeURL", "http://127.0.0.1:9"}}, "pw"));
    ConnectionStore::save(connections);
    startStore();
    ConnectionsView view(*store);
    int rowChanges = 0;
    QObject::connect(&view, &ConnectionsView::rowsChanged, [&] { ++rowChanges; });

    view.reconnect(QString::fromStdString(connections[1].id.toString()));
    ASSERT_NE(view.sheet(), nullptr);
    EXPECT_EQ(view.sheet()->connection(), connections[1]);
    EXPECT_EQ(view.editing(), connections[1]);
    // Closes the sheet from the view's side, where the test above cancels from the sheet itself.
    view.dismissSheet();
    EXPECT_FALSE(view.editing());
    runDeferredDeletes();

    view.remove(QString::fromStdString(connections[0].id.toString()));
    // The exact number of signals is left open; at least one must tell QML to read the rows again.
    EXPECT_GE(rowChanges, 1);
    ASSERT_EQ(view.rows().size(), 1);
    EXPECT_EQ(rowOf(view, 0).value(QStringLiteral("name")), QStringLiteral("Garage"));
    // The row is gone at once, but the saved list is polled because the write may land later.
    // Garage must remain there unchanged.
    EXPECT_TRUE(waitUntil([&] { return ConnectionStore::load() == std::vector{connections[1]}; }));
}

} // namespace
} // namespace domila::test
