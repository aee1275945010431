/*
 * Follows an access token from its fetch through the secret store to its expiry or refusal. Each
 * connector() call builds a new connector, so a token that serves two calls must have travelled
 * through the store. The tests plant entries there or queue answers in the fake service, run an
 * operation, then count the requests to the token and listing paths. The fixture lights are added
 * in SetUp because the listings need devices to return.
 */
#include "connectors/tuya/tuyatest.h"
#include "core/storage/opensecretstore.h"
#include "core/storage/settingssuite.h"

#include <chrono>
#include <fstream>

namespace domila {
namespace {

using Json = nlohmann::json;
using test::TuyaFakeOpenApi;

const std::string tokenName = std::string("tuya.token.") + TuyaFakeOpenApi::accessId;
const std::string tokenPath = "/v1.0/token";
const std::string listPath = "/v1.0/iot-01/associated-users/devices";

// Wall-clock time rather than a steady clock, because the stored expiry is in seconds since the
// epoch and has to mean the same to a later connector.
double secondsNow()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::optional<Json> storedToken()
{
    const auto text = openSecretStore()->named(tokenName);
    return text ? std::optional(Json::parse(*text)) : std::nullopt;
}

void storeToken(const std::string &token, double expires)
{
    openSecretStore()->storeNamed(tokenName, Json{{"token", token}, {"expires", expires}}.dump());
}

class TuyaTokenTest : public test::TuyaTest {
protected:
    void SetUp() override { addFixtureDevices("lights.json"); }

    // The access_token header of the last device-list request.
    std::string tokenUsedForListing() const
    {
        const auto pages = m_fake.requests(listPath);
        return pages.empty() ? std::string() : header(pages.back(), "access_token");
    }
};

TEST_F(TuyaTokenTest, OneTokenServesEveryCallAndIsKeptAsASecret)
{
    const double before = secondsNow();
    (void)connector()->devices();
    const double after = secondsNow();
    (void)connector()->devices();

    EXPECT_EQ(count(tokenPath), 1u);
    EXPECT_EQ(tokenUsedForListing(), "token-1");
    const auto stored = storedToken();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->at("token"), "token-1");
    // The fetch happened somewhere between the two clock readings, so the expiry is bounded from
    // both sides instead of compared with one exact value.
    EXPECT_GE(stored->at("expires").get<double>(), before + 7200);
    EXPECT_LE(stored->at("expires").get<double>(), after + 7200);
    // Secrets never go to the shared settings database.
    SettingsSuite suite;
    EXPECT_FALSE(suite.value(tokenName));
}

TEST_F(TuyaTokenTest, ATokenWithinAMinuteOfItsExpiryIsReplaced)
{
    struct Case {
        double secondsLeft;
        std::string used;
    };
    // The pair straddles the 60-second margin: with 59 seconds left the cached token is passed
    // over for token-1, with 61 it is still used. Together they cost the single fetch counted
    // after the loop.
    for (const auto &[secondsLeft, used] : {Case{59, "token-1"}, Case{61, "cached"}}) {
        SCOPED_TRACE(secondsLeft);
        openSecretStore()->eraseNamed(tokenName);
        // The fake has to know the planted token, or the listing with 61 seconds left would be
        // refused.
        m_fake.acceptToken("cached");
        storeToken("cached", secondsNow() + secondsLeft);
        (void)connector()->devices();
        EXPECT_EQ(tokenUsedForListing(), used);
    }
    EXPECT_EQ(count(tokenPath), 1u);
}

TEST_F(TuyaTokenTest, AnAnswerWithoutLifetimeCountsAnHour)
{
    m_fake.setTokenLifetime(std::nullopt);
    const double before = secondsNow();
    (void)connector()->devices();
    const auto stored = storedToken();
    ASSERT_TRUE(stored);
    EXPECT_GE(stored->at("expires").get<double>(), before + 3600);
    // The upper bound tells the fallback of 3600 seconds apart from the 7200 that an ordinary
    // answer gives.
    EXPECT_LT(stored->at("expires").get<double>(), before + 7200);
}

TEST_F(TuyaTokenTest, AnAnswerWithoutATokenFails)
{
    // No token at all, a result that is not an object, and a token that is not a string: each ends
    // in the same error, before any listing is requested and with nothing stored.
    for (const Json &result : {Json{{"expire_time", 7200}}, Json("token-x"), Json{{"access_token", 5}}}) {
        SCOPED_TRACE(result.dump());
        m_fake.queue("GET", tokenPath, 200, TuyaFakeOpenApi::success(result).dump());
        EXPECT_EQ(test::errorText([&] { (void)connector()->devices(); }), "Tuya did not return an access token.");
    }
    EXPECT_EQ(count(listPath), 0u);
    EXPECT_FALSE(storedToken());
}

TEST_F(TuyaTokenTest, ATokenTheServiceRefusesIsForgotten)
{
    struct Case {
        int code;
        std::string message;
        bool forgotten;
    };
    // Only the two token errors drop the stored entry. Code 1106 is about permission, which a new
    // token would not change, so the cached one stays.
    const std::vector<Case> cases{{1010, "token invalid", true}, {1011, "token expired", true}, {1106, "permission deny", false}};
    for (const auto &[code, message, forgotten] : cases) {
        SCOPED_TRACE(code);
        m_fake.acceptToken("cached");
        storeToken("cached", secondsNow() + 3600);
        m_fake.queue("GET", listPath, 200, TuyaFakeOpenApi::failure(code, message).dump());
        EXPECT_EQ(test::errorText([&] { (void)connector()->devices(); }),
                  "Tuya: " + message + " (" + std::to_string(code) + ")");
        EXPECT_EQ(!storedToken(), forgotten);
    }
    // After the drop a new token is fetched and the listing works again.
    openSecretStore()->eraseNamed(tokenName);
    // The first call fetches a token, has it refused and drops it; the second fetches another.
    // That makes the two fetches counted below, as the loop above ran on cached tokens alone.
    m_fake.queue("GET", listPath, 200, TuyaFakeOpenApi::failure(1010, "token invalid").dump());
    EXPECT_EQ(test::errorText([&] { (void)connector()->devices(); }), "Tuya: token invalid (1010)");
    EXPECT_FALSE(storedToken());
    EXPECT_FALSE(connector()->devices().empty());
    EXPECT_EQ(count(tokenPath), 2u);
}

TEST_F(TuyaTokenTest, AStoredTokenTheServiceNeverIssuedIsDroppedAfterItsRefusal)
{
    storeToken("forged", secondsNow() + 3600);
    EXPECT_EQ(test::errorText([&] { (void)connector()->devices(); }), "Tuya: token invalid (1010)");
    EXPECT_FALSE(storedToken());
    // The refusal is reported to the caller at once; the same operation does not fetch a new token
    // and try again.
    EXPECT_EQ(count(tokenPath), 0u);
}

TEST_F(TuyaTokenTest, AnUnreadableEntryIsReplaced)
{
    // In turn: no JSON, no expiry, a token of the wrong type, and an expiry given as a string.
    // Each costs one fetch, hence four in all.
    for (const std::string entry : {"not json", R"({"token":"t"})", R"({"token":1,"expires":9e12})", R"({"token":"t","expires":"9e12"})"}) {
        SCOPED_TRACE(entry);
        openSecretStore()->storeNamed(tokenName, entry);
        (void)connector()->devices();
        ASSERT_TRUE(storedToken());
        EXPECT_EQ(storedToken()->at("token"), m_fake.lastIssuedToken());
    }
    EXPECT_EQ(count(tokenPath), 4u);
}

TEST_F(TuyaTokenTest, WithoutASecretStoreEachOperationFetchesItsOwnToken)
{
    const auto secrets = m_container.path() / "secrets.json";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // connector reads them.
    std::ofstream(secrets) << "unreadable";
    // Small pages make the listing take several requests, which shows that the token is held in
    // memory for the whole operation even though it cannot be stored.
    m_fake.setPageSize(2);

    const auto first = connector()->devices();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(count(tokenPath), 1u);
    EXPECT_GT(count(listPath), 1u);
    (void)connector()->send(LightCommand{.power = true}, "vdevo-light-plain");
    EXPECT_EQ(count(tokenPath), 2u);

    std::ifstream in(secrets);
    // The damaged file is left as it was; a token that cannot be kept must not overwrite what may
    // hold other secrets.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "unreadable");
}

} // namespace
} // namespace domila
