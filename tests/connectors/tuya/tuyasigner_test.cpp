/*
 * Checks request signing against known answers. The HMAC, the body hash and whole signatures come
 * from sign_vectors.json, while the string to sign and the query path are compared with literals.
 * When the whole-request test fails but the HMAC and hash tests pass, look at how the parts are
 * joined.
 */
#include "connectors/tuya/tuyafakeopenapi.h"
#include "core/connectors/tuya/tuyasigner.h"

#include <gtest/gtest.h>

namespace domila {
namespace {

using Json = nlohmann::json;

class TuyaSignerTest : public ::testing::Test {
protected:
    Json m_vectors = test::tuyaFixture("sign_vectors.json");
};

TEST_F(TuyaSignerTest, MatchesThePublishedHmacValues)
{
    for (const auto &vector : m_vectors["hmac"]) {
        SCOPED_TRACE(vector["label"].get<std::string>());
        EXPECT_EQ(TuyaSigner::hmacHex(m_vectors["secret"].get<std::string>(), vector["message"].get<std::string>()),
                  vector["sign"]);
    }
}

TEST_F(TuyaSignerTest, HashesBodiesInLowerCase)
{
    for (const auto &vector : m_vectors["contentHash"])
        EXPECT_EQ(TuyaSigner::contentHash(vector["body"].get<std::string>()), vector["hash"]);
}

TEST_F(TuyaSignerTest, SignsWholeRequestsLikeTheWorkedExample)
{
    const TuyaSigner signer(m_vectors["clientId"], m_vectors["secret"]);
    for (const auto &vector : m_vectors["requests"]) {
        SCOPED_TRACE(vector["label"].get<std::string>());
        // Every request vector needs this key, since operator[] on a const json object may not be
        // used for a missing one.
        const std::string token = vector["withToken"] == true ? m_vectors["accessToken"].get<std::string>() : "";
        EXPECT_EQ(signer.sign(vector["method"].get<std::string>(), vector["path"].get<std::string>(),
                              vector["body"].get<std::string>(), token, m_vectors["t"].get<std::string>()),
                  vector["sign"]);
    }
}

TEST_F(TuyaSignerTest, StringToSignHasAnEmptyHeaderLineAndNoFinalLineFeed)
{
    EXPECT_EQ(TuyaSigner::stringToSign("GET", "abc", "/v1.0/token?grant_type=1"), "GET\nabc\n\n/v1.0/token?grant_type=1");
}

TEST_F(TuyaSignerTest, QueryIsSortedByKeyAndNotEncoded)
{
    struct Case {
        TuyaSigner::Query query;
        std::string path;
    };
    // The last case pins a stable sort by key alone: k=2, a=1, k=1 becomes a=1&k=2&k=1, so the two
    // values of k keep their given order. An empty query adds no question mark, and é, a space, &
    // and % stay raw.
    const std::vector<Case> cases{
        {{}, "/v1.0/devices/x"},
        {{{"size", "100"}, {"last_row_key", "abc"}}, "/v1.0/devices/x?last_row_key=abc&size=100"},
        {{{"b", "a b&c/%"}, {"a", "é"}}, "/v1.0/devices/x?a=é&b=a b&c/%"},
        {{{"k", "2"}, {"a", "1"}, {"k", "1"}}, "/v1.0/devices/x?a=1&k=2&k=1"},
    };
    for (const auto &[query, path] : cases)
        EXPECT_EQ(TuyaSigner::requestPath("/v1.0/devices/x", query), path);
}

} // namespace
} // namespace domila
