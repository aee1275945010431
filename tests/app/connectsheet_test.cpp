/*
 * Drives the connection sheets of several kinds and checks what they write into their connection,
 * what they refuse and what reaches the store. A test opens a sheet with openSheet, sets its
 * fields or the clipboard, starts an operation and lets the event loop run until it ends.
 * waitSaved covers the successful path, where the sheet has closed itself; waitIdle covers
 * failures, where it stays open with a message. The sheet works on its own copy of the connection,
 * so the tests compare that copy and the stored list separately.
 */
#include "app/connectsheetfixture.h"

#include "connectors/tuya/tuyafakeopenapi.h"
#include "connectors/camerabridge/fakecamerabridge.h"
#include "connectors/lgthinq/fakelgthinq.h"
#include "connectors/smartthings/fakesmartthings.h"

#include <QDesktopServices>
#include <QUrl>

namespace domila::test {
namespace {

// Records the addresses the program asks the desktop to open in the browser.
class OpenedPages : public QObject {
    Q_OBJECT
public:
    // The handler is set for https alone; an address of another scheme would still go to the
    // desktop.
    OpenedPages() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // Qt keeps a plain pointer to the receiver, so the handler has to go before this object does.
    ~OpenedPages() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QStringList pages;
public Q_SLOTS:
    // Qt calls this by its name, "open", so it must remain a slot that takes one QUrl.
    void open(const QUrl &url) { pages.append(url.toString()); }
};

using ConnectSheetTest = ConnectSheetFixture;

TEST_F(ConnectSheetTest, TheSecretIsWrittenTrimmedAndSettingsFallBackToTheirDefaults)
{
    // Country is left out of the settings here, so the "BR" read below is the sheet's default and
    // not a stored value.
    auto &lg = openSheet<LGThinQSheet>(connection(ConnectorKind::lgThinQ, "LG ThinQ", {{"clientId", "domila-X"}}));
    EXPECT_EQ(lg.secret(), QString());
    EXPECT_EQ(lg.country(), QStringLiteral("BR"));
    EXPECT_EQ(lg.setting(QStringLiteral("clientId"), QStringLiteral("none")), QStringLiteral("domila-X"));

    // Only the ends are trimmed: the space inside "pat 42" stays.
    lg.setSecret(QStringLiteral("\n  pat 42\t\n"));
    EXPECT_EQ(lg.connection().secret, "pat 42");
    // Blank input gives an empty secret, which differs from no secret at all (nullopt).
    lg.setSecret(QStringLiteral("   "));
    EXPECT_EQ(lg.connection().secret, std::optional<std::string>(""));
    lg.setCountry(QStringLiteral("US"));
    lg.setSetting(QStringLiteral("note"), QStringLiteral(" kept as typed "));
    // The whole map is compared, so the secret, or a default written by merely reading it, would
    // fail here. The note keeps its outer spaces because setSetting does not trim.
    EXPECT_EQ(lg.connection().settings, (std::map<std::string, std::string>{{"clientId", "domila-X"}, {"country", "US"}, {"note", " kept as typed "}}));

    // Opening a second sheet destroys the first one, so lg must not be used from here on.
    auto &tuya = openSheet<TuyaSheet>(connection(ConnectorKind::tuya, "Tuya / Smart Life"));
    EXPECT_EQ(tuya.region(), QStringLiteral("us"));
    EXPECT_EQ(tuya.accessId(), QString());
}

TEST_F(ConnectSheetTest, TypedAddressesBecomeWebAddressesOnlyWithHttpAndAHost)
{
    const std::vector<std::pair<QString, std::optional<std::string>>> cases{
        {QStringLiteral("192.168.1.5:8123"), "http://192.168.1.5:8123"},
        {QStringLiteral("  https://ha.example:8123/\n"), "https://ha.example:8123/"},
        {QStringLiteral("homeassistant.local:8123"), "http://homeassistant.local:8123"},
        {QStringLiteral("ftp://ha.local"), std::nullopt},
        {QStringLiteral("HTTP://ha.local"), std::nullopt},
        {QStringLiteral("http://"), std::nullopt},
        {QStringLiteral(" \n"), std::nullopt},
    };
    for (const auto &[typed, expected] : cases)
        EXPECT_EQ(ConnectSheet::parseURL(typed), expected) << typed.toStdString();
}

TEST_F(ConnectSheetTest, TheDemoIsTestedSavedAndTheSheetCloses)
{
    auto &demo = openSheet<DemoSheet>(connection(ConnectorKind::simulated, "Demo"));
    demo.addDemo();
    // The operation outlasts the call, so the sheet is still busy here and the result has to be
    // waited for.
    EXPECT_TRUE(demo.working());
    EXPECT_TRUE(waitSaved().has_value());
    ASSERT_EQ(store->connections().size(), before.size() + 1);
    // A new connection goes to the end of the list, after those the fixture stored.
    EXPECT_EQ(store->connections().back(), demo.connection());
}

TEST_F(ConnectSheetTest, EveryKindOpensItsOwnSheetWhoseSectionIsInTheModule)
{
    // Hue's sheet looks for bridges as it opens; nothing may leave this machine.
    const ScopedEnvironment hueDiscovery{"DOMILA_HUE_DISCOVERY_URL", "http://127.0.0.1:9/"};
    // Found from this source file's own path, so the test needs the source tree where it was at
    // build time.
    const auto qmlFolder = std::filesystem::path(__FILE__).parent_path() / "../../src/app/qml";
    for (const ConnectorKind kind : allConnectorKinds) {
        SCOPED_TRACE(std::string(rawValue(kind)));
        const auto &sheet = openSheet(connection(kind, "Any"));
        EXPECT_EQ(sheet.kind().toStdString(), rawValue(kind));
        EXPECT_TRUE(std::filesystem::is_regular_file(qmlFolder / sheet.section().toStdString()));
    }
}

TEST_F(ConnectSheetTest, VendorPagesOpenInTheBrowser)
{
    // Must exist before the first openTokenPage, or that page would go to the real browser.
    OpenedPages pages;
    // Each sheet lives only until the next openSheet, so it is used within its own statement.
    openSheet(connection(ConnectorKind::lgThinQ, "LG ThinQ")).openTokenPage();
    openSheet(connection(ConnectorKind::smartThings, "SmartThings")).openTokenPage();
    openSheet(connection(ConnectorKind::tuya, "Tuya / Smart Life")).openTokenPage();
    EXPECT_EQ(pages.pages, (QStringList{QStringLiteral("https://connect-pat.lgthinq.com"), QStringLiteral("https://account.smartthings.com/tokens"),
                                         QStringLiteral("https://platform.tuya.com/cloud")}));
}

// LG ThinQ and SmartThings personal tokens, pasted from the clipboard.
class PastedTokenTest : public ConnectSheetFixture {
protected:
    // An empty device list is answer enough for the LG connection test to pass.
    PastedTokenTest() { lg.listDevices({{"messageId", "m"}, {"response", nlohmann::json::array()}}); }

    ScopedEnvironment lgKey{"DOMILA_LG_API_KEY", "test-api-key"};
    // Declared before lgAddress, which reads its base URL. Country and client id are the same as
    // in the LG connections the tests open.
    FakeLGThinQ lg{{.token = "pat-123", .country = "BR", .clientId = "domila-test", .apiKey = "test-api-key"}};
    ScopedEnvironment lgAddress{"DOMILA_LG_API_URL", lg.baseURL()};
    FakeSmartThings smartThings;
    ScopedEnvironment smartThingsAddress{"DOMILA_SMARTTHINGS_API_URL", smartThings.apiURL()};
};

TEST_F(PastedTokenTest, ATokenIsAcceptedTrimmedAndRefusedWhenEmptyOrWithASpace)
{
    // One paste: what the clipboard holds and what must come of it.
    struct Case {
        ConnectorKind kind;
        QString clipboard;
        // The stored secret, or the refusal shown.
        std::string outcome;
        bool accepted;
    };
    const std::string lgRefusal = "Copy the token on LG's page first.";
    const std::string smartThingsRefusal = "Copy the token on the SmartThings page first.";
    const std::vector<Case> cases{
        {ConnectorKind::lgThinQ, QStringLiteral("\r\n pat-123\n"), "pat-123", true},
        {ConnectorKind::lgThinQ, QStringLiteral("pat 123"), lgRefusal, false},
        {ConnectorKind::lgThinQ, QStringLiteral(" \n\t"), lgRefusal, false},
        {ConnectorKind::lgThinQ, QString(), lgRefusal, false},
        {ConnectorKind::smartThings, QStringLiteral("personal-token\n"), FakeSmartThings::personalToken, true},
        {ConnectorKind::smartThings, QStringLiteral("personal token"), smartThingsRefusal, false},
        {ConnectorKind::smartThings, QStringLiteral("\n"), smartThingsRefusal, false},
    };
    // What an earlier browser sign-in left in the settings. The SmartThings rows start with these,
    // and the keys serve again below as the list of what must be gone.
    const std::map<std::string, std::string> signedIn{
        {"refresh_token", "r"}, {"expires_at", "1.5"}, {"client_id", "c"}, {"client_secret", "s"}};
    for (const auto &[kind, clipboard, outcome, accepted] : cases) {
        SCOPED_TRACE(std::string(rawValue(kind)) + " " + clipboard.toStdString());
        auto &sheet = kind == ConnectorKind::lgThinQ
                          ? openSheet(connection(kind, "LG ThinQ", {{"country", "BR"}, {"clientId", "domila-test"}}))
                          : openSheet(connection(kind, "SmartThings", signedIn, "old-access"));
        // The clipboard has to be filled first, since pasteToken reads it when called.
        putOnClipboard(clipboard);
        sheet.pasteToken();
        if (!accepted) {
            // Refused at once: no connection test starts.
            EXPECT_FALSE(sheet.working());
            EXPECT_EQ(sheet.message().toStdString(), outcome);
            // A refusal leaves the secret as it was: none for LG, "old-access" for SmartThings.
            EXPECT_EQ(sheet.connection().secret, kind == ConnectorKind::lgThinQ ? std::nullopt : std::optional<std::string>("old-access"));
            // openSheet sets the count back to zero, so it speaks for this row alone.
            EXPECT_EQ(dismissals, 0);
            continue;
        }
        const auto saved = waitSaved();
        // A failure here ends the whole test, not just this row.
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->secret, outcome);
        // A pasted SmartThings token is used as it is: nothing of the earlier sign-in stays.
        for (const auto &[key, value] : signedIn)
            EXPECT_FALSE(saved->settings.contains(key)) << key;
    }
}

TEST_F(PastedTokenTest, AConnectionWhoseTestFailsIsNotSavedAndCancelLeavesTheListAsItWas)
{
    auto &sheet = openSheet<LGThinQSheet>(connection(ConnectorKind::lgThinQ, "LG ThinQ", {{"country", "BR"}, {"clientId", "domila-test"}}));
    putOnClipboard(QStringLiteral("expired-token"));
    sheet.pasteToken();
    // Not waitSaved, which expects an empty message and a closed sheet.
    waitIdle();
    EXPECT_NE(sheet.message(), QString());
    // The refused token stays in the sheet's own copy, while the store is untouched.
    EXPECT_EQ(sheet.connection().secret, "expired-token");
    EXPECT_EQ(dismissals, 0);

    sheet.cancel();
    EXPECT_EQ(dismissals, 1);
    // Checked in memory and then as loaded from storage, since either could have changed without
    // the other.
    EXPECT_EQ(store->connections(), before);
    EXPECT_EQ(ConnectionStore::load(), before);
}

TEST_F(ConnectSheetTest, ATuyaProjectIsSavedOnlyOnceItsKeysWork)
{
    TuyaFakeOpenApi tuya;
    auto &sheet = openSheet<TuyaSheet>(connection(ConnectorKind::tuya, "Tuya / Smart Life", {{"region", "eu"}}));
    sheet.setAccessId(QStringLiteral("  ") + TuyaFakeOpenApi::accessId + QStringLiteral("\n"));
    // The access id is right and only the secret is wrong, so the first attempt fails on the key
    // pair and not on a missing field.
    sheet.setSecret(QStringLiteral("wrong-secret"));
    sheet.connectTuya();
    waitIdle();
    EXPECT_NE(sheet.message(), QString());
    EXPECT_EQ(sheet.connection().settings.at("accessId"), TuyaFakeOpenApi::accessId);
    EXPECT_EQ(dismissals, 0);
    EXPECT_EQ(ConnectionStore::load(), before);

    // Same sheet, second attempt: the first one's message must be gone by the end, as waitSaved
    // expects none.
    sheet.setSecret(QString::fromUtf8(TuyaFakeOpenApi::accessSecret));
    sheet.connectTuya();
    const auto saved = waitSaved();
    ASSERT_TRUE(saved);
    // The region given at opening survives both attempts, and the secret is not among the
    // settings.
    EXPECT_EQ(saved->settings, (std::map<std::string, std::string>{{"accessId", TuyaFakeOpenApi::accessId}, {"region", "eu"}}));
}

TEST_F(ConnectSheetTest, ACameraBridgeWithoutAddressUsesTheDefaultAndAnEmptiedUsernameIsRemoved)
{
    auto &unnamed = openSheet<CameraSheet>(connection(ConnectorKind::camera, "Cameras"));
    EXPECT_EQ(unnamed.manualURL(), QString());
    unnamed.setManualURL(QStringLiteral("  \n"));
    unnamed.connectCamera();
    // Whether the connection test passes depends on what listens at the default address on this
    // machine, so only the address written is checked.
    waitIdle();
    EXPECT_EQ(unnamed.connection().settings.at("bridgeURL"), "http://127.0.0.1:1984");

    FakeCameraBridge bridge({.streams = {"porch"}});
    auto &sheet = openSheet<CameraSheet>(connection(ConnectorKind::camera, "Cameras", {{"bridgeURL", "http://old"}, {"username", "old"}}, ""));
    EXPECT_EQ(sheet.manualURL(), QStringLiteral("http://old"));
    EXPECT_EQ(sheet.username(), QStringLiteral("old"));
    sheet.setManualURL(QString::fromStdString(" " + bridge.baseURL() + "\n"));
    // A blank username removes the entry instead of storing an empty one, which the comparison of
    // the whole map below shows.
    sheet.setUsername(QStringLiteral("  "));
    sheet.connectCamera();
    const auto saved = waitSaved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->settings, (std::map<std::string, std::string>{{"bridgeURL", bridge.baseURL()}}));
}

} // namespace
} // namespace domila::test

#include "connectsheet_test.moc"
