/*
 * Checks how the connector decides that the server answering is the right bridge. For a local host
 * it pins the server's public key, taken at pairing or at the first listing that succeeds; for
 * other hosts the certificate must verify against a known authority, and no key is pinned. Tests
 * swap the server behind a name by changing the connect-to override, and an empty request record
 * shows that the connection ended before any HTTP request, and so before the application key was
 * sent. The last tests cover which hosts count as local and the sharing of one session per bridge.
 */
#include "connectors/hue/huetest.h"

#include "core/connections/connectionstore.h"
#include "core/connectors/hue/huesession.h"
#include "core/hub/makeconnector.h"

#include <gmock/gmock.h>

#include <future>

namespace domila {
namespace {

using test::FakeHueBridge;
using test::ScopedEnvironment;
using test::TestCertificates;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using Json = nlohmann::json;

constexpr const char *linkButtonText = "Press the round button on the Hue bridge, then try again.";

class HueTrustTest : public test::HueBridgeTest {
protected:
    // Connectivity stays the empty array the bridge starts with; the tests here only count the six
    // lights.
    void SetUp() override { bridge.setLights(fixture("lights.json")); }
};

// Another bridge, with a key of its own, answering for the same name.
struct Impostor {
    // The route reads the bridge and the bridge reads the certificates, so the members must stay
    // declared in this order. From construction on, requests for the host go to this bridge
    // instead of the fixture's.
    explicit Impostor(const std::string &host)
        : route("DOMILA_HUE_CONNECT_TO", bridge.connectTo(host))
    {
    }
    // Made for the same name but with its own key, so a check of the name alone could not tell the
    // two bridges apart.
    TestCertificates certificates{{"bridge.local"}};
    FakeHueBridge bridge{certificates};
    ScopedEnvironment route;
};

TEST_F(HueTrustTest, PairingWaitsForTheLinkButtonAndPinsTheKeyThatAnswered)
{
    // The button has not been pressed yet, so the bridge answers with error type 101.
    EXPECT_EQ(failureOf([] { (void)HueConnector::pair(host); }), linkButtonText);
    bridge.pressLinkButton();
    const auto pairing = HueConnector::pair(host);

    EXPECT_EQ(pairing.appKey, FakeHueBridge::appKey);
    EXPECT_EQ(pairing.certSha256, keyOf(certificates));
    const auto requests = bridge.requests();
    // Each attempt first asks for the configuration, which is where the key is learned, and then
    // posts. The failed attempt got as far as its POST as well, hence four requests.
    EXPECT_THAT(lines(requests), ElementsAre("GET /api/config", "POST /api", "GET /api/config", "POST /api"));
    for (const auto &request : requests)
        EXPECT_EQ(header(request, "hue-application-key"), std::nullopt);
    // Index 3 is the POST of the second attempt, the one that succeeded.
    EXPECT_EQ(Json::parse(requests[3].body), Json::parse(R"({"devicetype":"domila#mac","generateclientkey":true})"));
    EXPECT_EQ(header(requests[3], "Content-Type"), "application/json");
}

TEST_F(HueTrustTest, PairingFailuresTellWhatTheBridgeSaid)
{
    struct Case {
        int status;
        std::string answer;
        std::string failure; // empty: pairing gives the key "k"
    };
    // Error type 101 counts only as a number; the text "101" without a description gives the
    // general failure. Any other error shows its description. A success needs a username and an
    // array of nothing but objects, so the stray 5 spoils an otherwise good answer.
    const std::vector<Case> cases = {
        {200, R"([{"success":{"username":"k","clientkey":"c"}}])", ""},
        {200, R"([{"error":{"type":101,"address":"","description":"link button not pressed"}}])", linkButtonText},
        {200, R"([{"error":{"type":7,"description":"invalid value for devicetype"}}])", "Philips Hue: invalid value for devicetype"},
        {200, R"([{"error":{"type":"101"}}])", "Philips Hue: pairing failed."},
        {200, R"([{"success":{"clientkey":"c"}}])", "Philips Hue: pairing failed."},
        {200, R"([{"success":{"username":"k"}},5])", "Philips Hue: pairing failed."},
        {200, R"({"success":{"username":"k"}})", "Philips Hue: pairing failed."},
        {200, "[]", "Philips Hue: pairing failed."},
        {500, R"({"message":"internal"})", "Philips Hue responded 500. internal"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        bridge.server().respond(c.status, c.answer);
        if (c.failure.empty())
            EXPECT_EQ(HueConnector::pair(host).appKey, "k");
        else
            EXPECT_EQ(failureOf([] { (void)HueConnector::pair(host); }), c.failure);
    }
}

TEST_F(HueTrustTest, APinnedBridgeAnsweringWithAnotherKeyIsRefused)
{
    const auto connection = paired();
    // Shows that the connection works, so the refusals below can only come from the change of
    // bridge.
    EXPECT_EQ(HueConnector(connection).devices().size(), 6u);

    Impostor impostor(host);
    impostor.bridge.setLights(fixture("lights.json"));
    for (const auto &failure : {failureOf([&] { (void)HueConnector(connection).devices(); }),
                                failureOf([&] { (void)HueConnector(connection).send(LightCommand{.power = true}, "l-2"); })}) {
        EXPECT_THAT(failure, StartsWith("Philips Hue unreachable: "));
        // This part comes from the TLS layer's own message and tells a key mismatch from a bridge
        // that is merely out of reach.
        EXPECT_THAT(failure, HasSubstr("public key"));
    }
    // The handshake was broken off first, so the other bridge saw neither the application key nor
    // the command.
    EXPECT_TRUE(impostor.bridge.requests().empty());

    // The same bridge is accepted under its own key: it is the key that decides.
    auto impostorPaired = connection;
    impostorPaired.settings[HueConnector::certificateSetting] = keyOf(impostor.certificates);
    EXPECT_EQ(HueConnector(impostorPaired).devices().size(), 6u);
}

TEST_F(HueTrustTest, AConnectionPairedBeforeKeysWereRecordedRecordsOneAtItsFirstGoodListing)
{
    const auto connection = pairedWithoutKey();
    ConnectionStore::save({connection});

    auto revoked = connection;
    revoked.secret = "revoked";
    // A listing that fails must not record a key, although the bridge's key has already been asked
    // for by then.
    EXPECT_EQ(failureOf([&] { (void)HueConnector(revoked).devices(); }), "Philips Hue: invalid or expired token.");
    EXPECT_EQ(ConnectionStore::load().at(0), connection);

    EXPECT_EQ(makeConnector(ConnectionStore::load().at(0))->devices().size(), 6u);
    auto stored = ConnectionStore::load().at(0);
    EXPECT_EQ(stored.setting(HueConnector::certificateSetting), keyOf(certificates));
    // With the one new setting taken out, the stored connection must equal the first one:
    // recording a key changes nothing else.
    stored.settings.erase(HueConnector::certificateSetting);
    EXPECT_EQ(stored, connection);

    // Recorded once: later listings pin it and ask for no key.
    EXPECT_EQ(makeConnector(ConnectionStore::load().at(0))->devices().size(), 6u);
    // Read from the inside out: the revoked attempt asks for the key and stops at the lights, the
    // first good listing asks for the key and makes its ten requests, and the second good listing
    // makes ten more without asking.
    EXPECT_EQ(lines(bridge.requests()), listing(listing({"GET /api/config", "GET /clip/v2/resource/light", "GET /api/config"})));
    // The key read back from the store is really enforced: a different bridge is now refused.
    Impostor impostor(host);
    EXPECT_THAT(failureOf([] { (void)makeConnector(ConnectionStore::load().at(0))->devices(); }),
                StartsWith("Philips Hue unreachable: "));
}

TEST_F(HueTrustTest, BridgesElsewhereNeedACertificateThatChecksOut)
{
    const std::string remoteHost = "bridge.test";
    TestCertificates remoteCertificates{{remoteHost}};
    FakeHueBridge remote{remoteCertificates};
    ScopedEnvironment remoteRoute("DOMILA_HUE_CONNECT_TO", remote.connectTo(remoteHost));
    // Pressed in advance, so that the refusals below cannot be put down to the link button.
    remote.pressLinkButton();
    auto connection = paired();
    // Replaces all settings, which also removes the key that paired() had recorded.
    connection.settings = {{"host", remoteHost}};

    EXPECT_THAT(failureOf([&] { (void)HueConnector::pair(remoteHost); }), StartsWith("Philips Hue unreachable: "));
    EXPECT_THAT(failureOf([&] { (void)HueConnector(connection).devices(); }), StartsWith("Philips Hue unreachable: "));
    EXPECT_TRUE(remote.requests().empty());

    // From here on the authority that signed the remote certificate is accepted, and the same
    // calls succeed.
    ScopedEnvironment trusted("DOMILA_CA_FILE", remoteCertificates.authorityFile().string());
    const auto pairing = HueConnector::pair(remoteHost);
    EXPECT_EQ(pairing.appKey, FakeHueBridge::appKey);
    EXPECT_EQ(pairing.certSha256, std::nullopt);
    EXPECT_NO_THROW((void)HueConnector(connection).devices());
    // Pairing sends only the POST, without a GET of the configuration, because there is no key to
    // pin for such a host.
    EXPECT_EQ(lines(remote.requests()), listing({"POST /api"}));
}

TEST(HueSessionTest, LocalHostsAreLocalNamesAndPrivateIPv4Addresses)
{
    for (const char *local : {"bridge.local", "10.0.0.5", "172.16.0.1", "172.31.255.255", "192.168.1.2"})
        EXPECT_TRUE(HueSession::isLocal(local)) << local;
    // Only an address written as four decimal numbers counts; names that merely contain one do not.
    for (const char *other : {"172.32.0.1", "172.15.0.1", "192.169.0.1", "203.0.113.5", "127.0.0.1", "bridge",
                              "bridge.local.example", "local", "10.0.0", "10.0.0.0.1", "fe80::1", "::ffff:10.0.0.1",
                              "192.168..1.2", "10.0.0.5.example.com", "192.168.1.20.example.net", "+10.0.0.5",
                              "010.0.0.5", "10.0.0.256", "10.0.0.5."})
        EXPECT_FALSE(HueSession::isLocal(other)) << other;
}

TEST_F(HueTrustTest, OneSessionPerBridgeServesEveryConnectorAndThread)
{
    // Eight threads ask while this one asks too, so the session may be requested by several at
    // once before it exists; all nine must get the same object.
    std::vector<std::future<std::shared_ptr<HttpSession>>> askers;
    for (int asker = 0; asker < 8; ++asker)
        askers.push_back(std::async(std::launch::async, [] { return HueSession::shared("10.0.0.9"); }));
    const auto first = HueSession::shared("10.0.0.9");
    for (auto &asker : askers)
        EXPECT_EQ(asker.get(), first);
    EXPECT_NE(HueSession::shared("10.0.0.10"), first);

    (void)HueConnector(paired()).devices();
    (void)HueConnector(paired()).send(LightCommand{.power = true}, "l-2");
    const auto requests = bridge.requests();
    // One full listing plus the PUT and GET of the command, twelve in all. It must hold before
    // requests.front() is used.
    ASSERT_EQ(requests.size(), listing().size() + 2);
    // A new TCP connection would come from another client port, so equal ports show that two
    // separately built connectors reused one open connection.
    for (const auto &request : requests)
        EXPECT_EQ(request.remotePort, requests.front().remotePort);
}

} // namespace
} // namespace domila
