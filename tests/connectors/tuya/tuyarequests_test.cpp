/*
 * Checks the traffic between connector and service: signed headers, encoding of paths and queries,
 * command bodies, reading of the answer envelope, error texts and the choice of host. The fake
 * verifies signatures by itself, so rejectedSignatures being 0 shows that what was sent matches
 * what was signed. The tests compare target, the address as sent, and use path, its decoded form,
 * to pick requests.
 */
#include "connectors/tuya/tuyatest.h"
#include "core/connectors/tuya/tuyadatacenter.h"
#include "core/hub/makeconnector.h"
#include "support/samples.h"

#include <regex>

namespace domila {
namespace {

using Json = nlohmann::json;
using test::TuyaFakeOpenApi;

const std::string listPath = "/v1.0/iot-01/associated-users/devices";

// A light that is listed without fetching its description, so a listing costs one token request
// and one page. In status, the inner braces make one object and the outer ones the list around it.
const Json plainLight = {{"id", "vdevo-lamp"}, {"name", "Lamp"}, {"category", "tgkg"}, {"online", true},
                         {"status", {{{"code", "switch"}, {"value", false}}}}};
// Listing doesn't need this, but the fake does: it refuses a command whose code isn't among the
// functions.
const Json plainLightDescription = {{"functions", {{{"code", "switch"}, {"type", "Boolean"}, {"values", "{}"}}}}};

// more adds or replaces members of the result, such as has_more and last_row_key. With an empty
// object the page has neither and is the only one.
std::string listPage(const Json &devices, const Json &more)
{
    Json result{{"devices", devices}};
    result.update(more);
    return TuyaFakeOpenApi::success(result).dump();
}

class TuyaRequestsTest : public test::TuyaTest {
protected:
    void SetUp() override { m_fake.addDevice(plainLight, plainLightDescription); }
};

TEST_F(TuyaRequestsTest, EveryCallCarriesTheSignedHeaders)
{
    ASSERT_EQ(connector()->devices().size(), 1u);
    const auto requests = m_fake.requests();
    // The token request and one page, in this order.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/v1.0/token?grant_type=1");
    EXPECT_EQ(requests[1].target, listPath + "?size=100");
    for (const auto &request : requests) {
        SCOPED_TRACE(request.target);
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(header(request, "client_id"), std::string(TuyaFakeOpenApi::accessId));
        EXPECT_EQ(header(request, "sign_method"), std::string("HMAC-SHA256"));
        // 13 digits are a time in milliseconds; 64 hex digits are the 32 bytes of an HMAC-SHA256.
        EXPECT_TRUE(std::regex_match(header(request, "t"), std::regex("[0-9]{13}")));
        EXPECT_TRUE(std::regex_match(header(request, "sign"), std::regex("[0-9A-F]{64}")));
        // Nothing to describe without a body.
        EXPECT_FALSE(request.headers.contains("Content-Type"));
        EXPECT_TRUE(request.body.empty());
    }
    // The first request is the one that obtains the token, so it can't carry one; the fake refuses
    // it if it does.
    EXPECT_FALSE(requests[0].headers.contains("access_token"));
    EXPECT_EQ(header(requests[1], "access_token"), m_fake.lastIssuedToken());
    EXPECT_EQ(m_fake.rejectedSignatures(), 0u);
}

TEST_F(TuyaRequestsTest, CommandsArePostedAsSignedJson)
{
    const auto light = std::get<Light>(connector()->send(LightCommand{.power = true}, "vdevo-lamp"));
    // The light starts with its switch off, so true here means that the command's effect is in the
    // returned device.
    EXPECT_TRUE(light.state.power);
    const auto posts = m_fake.requests("/v1.0/iot-03/devices/vdevo-lamp/commands", "POST");
    ASSERT_EQ(posts.size(), 1u);
    // Compared as exact text, because the signature covers the hash of these very bytes.
    EXPECT_EQ(posts[0].body, R"({"commands":[{"code":"switch","value":true}]})");
    EXPECT_EQ(header(posts[0], "Content-Type"), std::string("application/json"));
    EXPECT_EQ(m_fake.rejectedSignatures(), 0u);
}

TEST_F(TuyaRequestsTest, LaterPagesSendTheSortedQueryTheyWereSignedWith)
{
    // Both pages are queued, so the key needn't have the fake's own "row-N" form.
    m_fake.queue("GET", listPath, 200, listPage(Json::array({plainLight}), {{"has_more", true}, {"last_row_key", "abc"}}));
    m_fake.queue("GET", listPath, 200, listPage(Json::array(), {{"has_more", false}}));
    EXPECT_EQ(connector()->devices().size(), 1u);
    const auto pages = m_fake.requests(listPath);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].target, listPath + "?last_row_key=abc&size=100");
    EXPECT_EQ(m_fake.rejectedSignatures(), 0u);
}

TEST_F(TuyaRequestsTest, AWrongSecretIsRefusedWithTheServicesText)
{
    EXPECT_EQ(test::errorText([&] { (void)connector("not-the-secret")->devices(); }), "Tuya: sign invalid (1004)");
    // One refusal and no second attempt: the token request fails, and the list is never asked for.
    EXPECT_EQ(m_fake.rejectedSignatures(), 1u);
    EXPECT_EQ(count(listPath), 0u);
}

// Each case queues one answer for the list and compares the error text, where "no error" stands
// for a call that didn't throw. Only a boolean true in success counts. A code that isn't a number
// reads as 0, 1106.0 reads as 1106, and a msg that isn't text gives way to "request failed.".
TEST_F(TuyaRequestsTest, TheEnvelopeDecidesNotTheHttpStatus)
{
    struct Case {
        const char *label;
        int status;
        std::string body;
        std::string error;
    };
    const std::vector<Case> cases{
        {"success in a 500", 500, listPage(Json::array({plainLight}), Json::object()), "no error"},
        {"success without result", 200, R"({"success":true})", "no error"},
        {"not JSON", 200, "<html>busy</html>", "Tuya: request failed. (0)"},
        {"an array", 200, "[]", "Tuya: request failed. (0)"},
        {"service failure", 200, TuyaFakeOpenApi::failure(1106, "permission deny").dump(), "Tuya: permission deny (1106)"},
        {"failure in a 404", 404, TuyaFakeOpenApi::failure(1108, "uri path invalid").dump(), "Tuya: uri path invalid (1108)"},
        {"no message, fractional code", 200, R"({"success":false,"code":1106.0,"msg":5})", "Tuya: request failed. (1106)"},
        {"code as text", 200, R"({"success":false,"code":"1106","msg":"permission deny"})", "Tuya: permission deny (0)"},
        {"success as text", 200, R"({"success":"true","result":{"devices":[]}})", "Tuya: request failed. (0)"},
    };
    for (const auto &[label, status, body, error] : cases) {
        SCOPED_TRACE(label);
        // Just one answer per case: if the connector asked again after a failure, it would get the
        // fake's usual listing and the expected error would be missing.
        m_fake.queue("GET", listPath, status, body);
        EXPECT_EQ(test::errorText([&] { (void)connector()->devices(); }), error);
    }
}

// The service decodes the target before it checks the signature: a page key holding "+", "/" or "=" and a
// device id with a space are signed as they read and sent percent-encoded.
TEST_F(TuyaRequestsTest, KeysAndIdsAreSignedDecodedAndSentEncoded)
{
    // A copy with another id, so that the space is the only thing that differs from the plain
    // light.
    Json spaced = plainLight;
    spaced["id"] = "vdevo lamp 2";
    m_fake.addDevice(spaced, plainLightDescription);
    m_fake.queue("GET", listPath, 200, listPage(Json::array({plainLight}), {{"has_more", true}, {"last_row_key", "Qk+3/aX="}}));
    m_fake.queue("GET", listPath, 200, listPage(Json::array({spaced}), {{"has_more", false}}));
    EXPECT_EQ(connector()->devices().size(), 2u);
    const auto pages = m_fake.requests(listPath);
    ASSERT_EQ(pages.size(), 2u);
    // "+" becomes %2B, "/" becomes %2F and "=" becomes %3D. A bare "+" in a query could be decoded
    // as a space, and the signature would no longer match.
    EXPECT_EQ(pages[1].target, listPath + "?last_row_key=Qk%2B3%2FaX%3D&size=100");

    EXPECT_TRUE(std::get<Light>(connector()->send(LightCommand{.power = true}, "vdevo lamp 2")).state.power);
    // Picked by the decoded path, with spaces; the target below has them as %20.
    const auto posts = m_fake.requests("/v1.0/iot-03/devices/vdevo lamp 2/commands", "POST");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].target, "/v1.0/iot-03/devices/vdevo%20lamp%202/commands");
    EXPECT_EQ(m_fake.rejectedSignatures(), 0u);
}

TEST_F(TuyaRequestsTest, ATransferFailureSaysTuyaIsUnreachable)
{
    std::string closed;
    {
        // Lives only for this block. Its address is copied out, and once the server is gone
        // nothing answers there.
        test::RecordingServer gone;
        closed = gone.baseURL();
    }
    TuyaConnector unreachable(TuyaFakeOpenApi::accessId, TuyaFakeOpenApi::accessSecret, closed);
    const std::string error = test::errorText([&] { (void)unreachable.devices(); });
    EXPECT_TRUE(error.starts_with("Tuya unreachable: ")) << error;
    // Some reason must follow the prefix; its wording isn't fixed here.
    EXPECT_GT(error.size(), std::string("Tuya unreachable: ").size());
}

TEST_F(TuyaRequestsTest, DeviceIdsStayOnePathSegment)
{
    // Unencoded, this id would climb a directory and start a query. Encoded, it stays one segment;
    // the fake decodes it, takes the part before the slash, "..", as the id and finds no such
    // device.
    EXPECT_EQ(test::errorText([&] { (void)connector()->send(LightCommand{.power = true}, "../x?y=1"); }),
              "Tuya: permission deny (1106)");
    const auto reads = m_fake.requests("/v1.0/devices/");
    // send reads the device before posting, so the refusal already comes from this read.
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].target, "/v1.0/devices/..%2Fx%3Fy%3D1");
    EXPECT_EQ(m_fake.rejectedSignatures(), 0u);
}

TEST(TuyaDataCenters, EachRegionHasItsHostAndTheOverrideServesThemAll)
{
    // No fixture here, so the variable is cleared by hand; a value left in the environment would
    // hide the real hosts.
    unsetenv("DOMILA_TUYA_API_URL");
    EXPECT_EQ(tuyaBaseURL("us"), "https://openapi.tuyaus.com");
    EXPECT_EQ(tuyaBaseURL("eu"), "https://openapi.tuyaeu.com");
    EXPECT_EQ(tuyaBaseURL("in"), "https://openapi.tuyain.com");
    EXPECT_EQ(tuyaBaseURL("cn"), "https://openapi.tuyacn.com");
    // Region names are case-sensitive, and an unknown or empty one gives no value.
    EXPECT_EQ(tuyaBaseURL("EU"), std::nullopt);
    EXPECT_EQ(tuyaBaseURL(""), std::nullopt);

    setenv("DOMILA_TUYA_API_URL", "http://127.0.0.1:9", 1);
    for (const char *region : {"us", "eu", "in", "cn"})
        EXPECT_EQ(tuyaBaseURL(region), "http://127.0.0.1:9");
    // The override replaces the host of known regions only; it doesn't make an unknown region
    // valid.
    EXPECT_EQ(tuyaBaseURL("de"), std::nullopt);
    // Otherwise later tests in this process would still see the override.
    unsetenv("DOMILA_TUYA_API_URL");
}

TEST_F(TuyaRequestsTest, ABuiltConnectionTalksToItsDataCenter)
{
    // The region alone would lead to a public host; the variable set by the fake redirects it to
    // the local server.
    const auto connection = test::connection(ConnectorKind::tuya, "Casa",
                                             {{"accessId", TuyaFakeOpenApi::accessId}, {"region", "in"}},
                                             TuyaFakeOpenApi::accessSecret);
    const auto devices = makeConnector(connection)->devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(deviceId(devices[0]), "vdevo-lamp");
}

TEST_F(TuyaRequestsTest, AnAddressEndingInSlashesIsNotDoubledIntoThePath)
{
    // Replaces the value the fake set; the fake's destructor removes it. Joined as it is, this
    // address would give "///v1.0/token" as the path.
    setenv("DOMILA_TUYA_API_URL", (m_fake.baseURL() + "//").c_str(), 1);
    const auto connection = test::connection(ConnectorKind::tuya, "Casa",
                                             {{"accessId", TuyaFakeOpenApi::accessId}, {"region", "eu"}},
                                             TuyaFakeOpenApi::accessSecret);
    ASSERT_EQ(makeConnector(connection)->devices().size(), 1u);
    const auto requests = m_fake.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/v1.0/token?grant_type=1");
    EXPECT_EQ(requests[1].target, listPath + "?size=100");
    EXPECT_EQ(m_fake.rejectedSignatures(), 0u);
}

} // namespace
} // namespace domila
