/*
 * Follows sign-in and pairing from the call on the sheet to the saved connection, with fake
 * servers for the services and a shell script for the browser. The sheet starts the work and
 * returns at once; the work ends while the test runs the event loop in waitSaved, waitIdle or
 * waitUntil. Environment variables lead the SmartThings and Hue sheets to their fakes, so the
 * fixtures set them before a test opens its sheet. The tests also cover cancelling, closing the
 * sheet midway and input that must start no work.
 */
#include "app/connectsheetfixture.h"

#include "app/connections/sheets/background.h"

#include "core/connectors/hue/hueconnector.h"
#include "support/dnssdannouncement.h"
#include "connectors/homeassistant/fakehomeassistant.h"
#include "connectors/hue/fakehuebridge.h"
#include "connectors/smartthings/fakesmartthings.h"
#include "support/recordingserver.h"
#include "support/testcertificates.h"

#include <QTcpServer>

#include <unistd.h>

namespace domila::test {
namespace {

using nlohmann::json;

// A Home Assistant server that lists one air conditioner, and a browser that follows its sign-in page.
class HomeAssistantSheetTest : public ConnectSheetFixture {
protected:
    HomeAssistantSheetTest()
    {
        // One device in the state list gives the connection test something to find once the
        // sign-in is through.
        server.setStates(json::array({{{"entity_id", "climate.bedroom"}, {"state", "cool"}, {"attributes", {{"friendly_name", "Bedroom AC"}}}}}));
        // With -L curl follows the sign-in page's redirect back to the waiting program, as a
        // browser would after the user agrees.
        useBrowser("exec curl -s -L -o /dev/null \"$1\"");
    }

    FakeHomeAssistant server;
};

TEST_F(HomeAssistantSheetTest, ATypedAddressSignsInThroughTheBrowserThenTestsAndSaves)
{
    auto &sheet = openSheet<HomeAssistantSheet>(connection(ConnectorKind::homeAssistant, "Home Assistant"));
    const std::string base = server.baseURL();
    sheet.setManualURL(QString::fromStdString("  " + base.substr(std::string("http://").size()) + "\n"));
    sheet.signInTypedHomeAssistant();
    EXPECT_TRUE(sheet.working());
    EXPECT_TRUE(sheet.signingIn());
    // While it works the sheet cannot be left.
    sheet.cancel();
    EXPECT_EQ(dismissals, 0);

    const auto saved = waitSaved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(server.requestsTo("/auth/authorize").size(), 1u);
    // The sheet opened with the plain name "Home Assistant"; the saved one carries the server's
    // host as well.
    EXPECT_EQ(saved->name, "Home Assistant (127.0.0.1)");
    EXPECT_EQ(saved->settings.at("url"), base);
    EXPECT_EQ(saved->secret, "access-1");
    EXPECT_EQ(saved->settings.at("refresh_token"), "refresh-1");
    EXPECT_TRUE(saved->settings.contains("expires_at"));
    const auto listings = server.requestsTo("/api/states");
    ASSERT_FALSE(listings.empty());
    // The first listing already uses the token just obtained, so the connection was tested with
    // the same secret that is saved.
    EXPECT_EQ(listings.front().headers.find("Authorization")->second, "Bearer access-1");
}

TEST_F(HomeAssistantSheetTest, AServerAnnouncedOnTheNetworkIsListedAndSignsInWhenChosen)
{
    // Named for this process: other tests may announce servers meanwhile.
    const QString name = QStringLiteral("Cabin #%1").arg(getpid());
    // The announced port is not the fake's. The address must come from internal_url and the name
    // from location_name, or the checks below fail.
    const DnsSdAnnouncement announcement({.name = "Domila sheet " + std::to_string(getpid()), .type = HomeAssistantDiscovery::serviceType,
                                          .port = 8123, .txt = {"internal_url=" + server.baseURL(), "location_name=" + name.toStdString()}});
    auto &sheet = openSheet<HomeAssistantSheet>(connection(ConnectorKind::homeAssistant, "Home Assistant"));
    QString address;
    // The list fills while the event loop runs and may hold other servers, so it is searched by
    // name until ours turns up.
    ASSERT_TRUE(waitUntil([&] {
        for (const auto &entry : sheet.servers())
            if (entry.toMap().value(QStringLiteral("name")) == name)
                address = entry.toMap().value(QStringLiteral("url")).toString();
        return !address.isEmpty();
    }));
    EXPECT_EQ(address.toStdString(), server.baseURL());

    sheet.signInHomeAssistant(address);
    const auto saved = waitSaved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->settings.at("url"), server.baseURL());
}

TEST_F(HomeAssistantSheetTest, AnAddressThatIsNoWebAddressIsRefusedWithTheExample)
{
    auto &sheet = openSheet<HomeAssistantSheet>(connection(ConnectorKind::homeAssistant, "Home Assistant"));
    // Another scheme, a missing host and a blank text fail in the same way.
    for (const QString &typed : {QStringLiteral("ftp://ha.local"), QStringLiteral("http://"), QStringLiteral("  ")}) {
        sheet.setManualURL(typed);
        sheet.signInTypedHomeAssistant();
        EXPECT_FALSE(sheet.working());
        EXPECT_EQ(sheet.message(), QStringLiteral("Enter an address like http://homeassistant.local:8123"));
        // No token was entered either, yet the message is about the address.
        sheet.connectWithToken();
        EXPECT_EQ(sheet.message(), QStringLiteral("Enter an address like http://homeassistant.local:8123"));
    }
    // The sheet refused the addresses by itself, without asking the server anything.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HomeAssistantSheetTest, ACancelledSignInEndsWithoutAMessageAndSavesNothing)
{
    // A browser that opens the page and leaves the user there.
    useBrowser("exit 0");
    auto &sheet = openSheet<HomeAssistantSheet>(connection(ConnectorKind::homeAssistant, "Home Assistant"));
    sheet.signInHomeAssistant(QString::fromStdString(server.baseURL()));
    ASSERT_TRUE(sheet.signingIn());
    // The cancel counts once the sign-in waits for the browser.
    ASSERT_TRUE(waitUntil([&] {
        // Repeated on each round because a cancel that comes too early has no effect. A single
        // call before the wait could leave the sign-in running.
        sheet.cancelSignIn();
        return !sheet.working();
    }));
    EXPECT_FALSE(sheet.signingIn());
    EXPECT_EQ(sheet.message(), QString());
    EXPECT_EQ(dismissals, 0);
    EXPECT_EQ(store->connections(), before);
    // The sign-in ended before any code was exchanged for tokens.
    EXPECT_TRUE(server.requestsTo("/auth/token").empty());
}

TEST_F(HomeAssistantSheetTest, ClosingTheSheetEndsItsSignIn)
{
    // The script exits without visiting the page, so nothing comes back and the sign-in would go
    // on waiting.
    useBrowser("exit 0");
    auto &sheet = openSheet<HomeAssistantSheet>(connection(ConnectorKind::homeAssistant, "Home Assistant"));
    sheet.signInHomeAssistant(QString::fromStdString(server.baseURL()));
    ASSERT_TRUE(sheet.signingIn());
    // At once, whether the sign-in waits for the browser already or not.
    opened.reset();
    // The sheet is gone and its reference dangles, so the end of the work is read from the worker
    // pool: no active thread means that the sign-in did not stay behind.
    EXPECT_TRUE(waitUntil([] { return connectionWorkers().activeThreadCount() == 0; }));
    EXPECT_TRUE(server.requestsTo("/auth/token").empty());
}

TEST_F(HomeAssistantSheetTest, ALongLivedTokenReplacesTheTokensOfABrowserSignIn)
{
    server.acceptToken("long-lived");
    // Starts as a browser sign-in left it, with an old address. Of these four settings only the
    // url may remain, and with a new value.
    auto &sheet = openSheet<HomeAssistantSheet>(connection(ConnectorKind::homeAssistant, "Cabin",
                                       {{"url", "http://old.example:8123"}, {"refresh_token", "refresh-0"}, {"expires_at", "1700000000.0"},
                                        {"client_id", "http://old.example:8123/"}}, "access-0"));
    EXPECT_EQ(sheet.manualURL(), QStringLiteral("http://old.example:8123"));
    sheet.setManualURL(QString::fromStdString(server.baseURL()));
    sheet.setShowAdvanced(true);
    sheet.setSecret(QStringLiteral("\nlong-lived  "));
    sheet.connectWithToken();
    const auto saved = waitSaved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, "Cabin");
    EXPECT_EQ(saved->secret, "long-lived");
    // A leftover refresh token or expiry would belong to the replaced sign-in, so the whole map is
    // compared.
    EXPECT_EQ(saved->settings, (std::map<std::string, std::string>{{"url", server.baseURL()}}));
    EXPECT_TRUE(server.requestsTo("/auth/token").empty());
}

// A loopback address for the browser to come back to, on a port that is free now.
std::string loopbackRedirect()
{
    // Listening without a port lets the system pick a free one. The probe closes when the function
    // returns, which leaves the port for the sign-in to listen on.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return "http://127.0.0.1:" + std::to_string(probe.serverPort()) + "/smartthings/callback";
}

// A fake SmartThings and the program's registration with it.
class SmartThingsSheetTest : public ConnectSheetFixture {
protected:
    // Here -f also makes curl treat an HTTP error status as a failure.
    SmartThingsSheetTest() { useBrowser("exec curl -s -f -L -o /dev/null \"$1\""); }

    // Comes first because the addresses below are read from it as the members are built in order.
    FakeSmartThings fake;
    ScopedEnvironment api{"DOMILA_SMARTTHINGS_API_URL", fake.apiURL()};
    ScopedEnvironment auth{"DOMILA_SMARTTHINGS_AUTH_URL", fake.tokenURL()};
    // The base fixture gives this variable no value. Its members are built before these, so the
    // registration set here is the one in force during the test.
    ScopedEnvironment clientId{"DOMILA_SMARTTHINGS_CLIENT_ID", FakeSmartThings::clientId};
    ScopedEnvironment clientSecret{"DOMILA_SMARTTHINGS_CLIENT_SECRET", FakeSmartThings::clientSecret};
    ScopedEnvironment redirect{"DOMILA_SMARTTHINGS_REDIRECT_URL", loopbackRedirect()};
};

TEST_F(SmartThingsSheetTest, WithTheProgramsRegistrationTheBrowserSignInIsOfferedAndSaves)
{
    auto &sheet = openSheet<SmartThingsSheet>(connection(ConnectorKind::smartThings, "SmartThings"));
    EXPECT_TRUE(sheet.browserSignInOffered());
    EXPECT_FALSE(sheet.personalTokenExpanded());
    // Expanding the token section is the same switch as showAdvanced, as the next check shows.
    sheet.setPersonalTokenExpanded(true);
    EXPECT_TRUE(sheet.showAdvanced());
    EXPECT_TRUE(sheet.personalTokenExpanded());

    sheet.signInSmartThings();
    EXPECT_TRUE(sheet.signingIn());
    const auto saved = waitSaved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->secret, "access-1");
    EXPECT_EQ(saved->settings.at("refresh_token"), "refresh-1");
    EXPECT_EQ(saved->settings.at("client_id"), FakeSmartThings::clientId);
}

using SmartThingsUnregisteredTest = ConnectSheetFixture;

TEST_F(SmartThingsUnregisteredTest, WithoutTheProgramsRegistrationOnlyThePersonalTokenIsOffered)
{
    auto &sheet = openSheet<SmartThingsSheet>(connection(ConnectorKind::smartThings, "SmartThings"));
    EXPECT_FALSE(sheet.browserSignInOffered());
    // Expanded although showAdvanced is off: without a browser sign-in the token is the only way
    // in, so its section is open from the start.
    EXPECT_TRUE(sheet.personalTokenExpanded());
    EXPECT_FALSE(sheet.showAdvanced());
    // Without a registration the call starts nothing, so there is nothing to wait for.
    sheet.signInSmartThings();
    EXPECT_FALSE(sheet.working());
}

// A Hue bridge reached as "bridge.local", which the vendor's discovery service lists.
class HueSheetTest : public ConnectSheetFixture {
protected:
    HueSheetTest()
    {
        // The answer must be ready before a test opens a sheet, because the sheet looks for
        // bridges as it opens.
        vendor.respond(200, R"([{"id":"001788fffe1","internalipaddress":"bridge.local"}])");
        bridge.setLights(json::parse(R"([{"id":"l-1","metadata":{"name":"Hall lamp"},"on":{"on":true}}])"));
    }

    // Issued for the name "bridge.local", by which the sheet reaches the bridge. Declared before
    // the bridge, which is built from it.
    TestCertificates certificates{{"bridge.local"}};
    FakeHueBridge bridge{certificates};
    // Leads connections meant for "bridge.local" to the fake, so the name need not exist on the
    // network.
    ScopedEnvironment route{"DOMILA_HUE_CONNECT_TO", bridge.connectTo("bridge.local")};
    RecordingServer vendor;
    ScopedEnvironment vendorAddress{"DOMILA_HUE_DISCOVERY_URL", vendor.baseURL() + "/"};
};

TEST_F(HueSheetTest, PairingAsksForTheLinkButtonFirstThenKeepsTheKeyAndTheBridgesPin)
{
    auto &sheet = openSheet<HueSheet>(connection(ConnectorKind::hue, "Philips Hue"));
    // The search runs on after the sheet is open, so the list starts out empty.
    ASSERT_TRUE(waitUntil([&] { return !sheet.bridges().isEmpty(); }));
    const QString host = sheet.bridges().front().toMap().value(QStringLiteral("host")).toString();
    EXPECT_EQ(host, QStringLiteral("bridge.local"));

    sheet.pairHue(host);
    EXPECT_TRUE(sheet.working());
    waitIdle();
    // The unpressed button ends this attempt with a message, and the sheet stays open for another.
    EXPECT_EQ(sheet.message(), QStringLiteral("Press the round button on the Hue bridge, then try again."));
    EXPECT_EQ(dismissals, 0);
    EXPECT_EQ(ConnectionStore::load(), before);

    bridge.pressLinkButton();
    // The same sheet pairs again, now with the button pressed.
    sheet.pairHue(host);
    const auto saved = waitSaved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->secret, FakeHueBridge::appKey);
    // The app key is the secret and does not appear here. The certificate setting holds the
    // server's key pin without its first eight characters.
    EXPECT_EQ(saved->settings, (std::map<std::string, std::string>{{"host", "bridge.local"},
                                                                   {HueConnector::certificateSetting, certificates.serverKeyPin().substr(8)}}));
}

TEST_F(HueSheetTest, AReopenedBridgeShowsItsHostAndABlankAddressDoesNothing)
{
    auto &sheet = openSheet<HueSheet>(connection(ConnectorKind::hue, "Hall", {{"host", "bridge.local"}}, "key"));
    EXPECT_EQ(sheet.manualURL(), QStringLiteral("bridge.local"));
    // Lets the search finish first, so that the empty request list at the end covers it too.
    ASSERT_TRUE(waitUntil([&] { return !sheet.bridges().isEmpty(); }));

    sheet.setManualURL(QStringLiteral("  \n"));
    sheet.connectTypedHue();
    EXPECT_FALSE(sheet.working());
    EXPECT_EQ(sheet.message(), QString());
    // Neither the search, which asks the vendor's service, nor the blank address made the sheet
    // contact the bridge.
    EXPECT_TRUE(bridge.requests().empty());
}

} // namespace
} // namespace domila::test
