/*
 * Runs a table of addresses through parseWebUrl and compares the host it reports, or the lack of a
 * result, with what each row expects.
 */
#include "core/net/weburl.h"

#include <gtest/gtest.h>

namespace domila {
namespace {

struct AddressCase {
    // Becomes part of the generated test's name, so it must be unique in the table and hold just
    // letters, digits and underscores.
    const char *name;
    const char *text;
    // Empty where parseWebUrl must reject the text.
    std::optional<std::string> host;
};

class WebUrlTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebUrlTest, ReadsTheHostOfUsableAddressesOnly)
{
    const auto web = parseWebUrl(GetParam().text);
    EXPECT_EQ(web ? std::optional<std::string>(web->host) : std::nullopt, GetParam().host);
}

INSTANTIATE_TEST_SUITE_P(Addresses, WebUrlTest,
                         ::testing::Values(AddressCase{"Plain", "http://homeassistant.local:8123/", "homeassistant.local"},
                                           AddressCase{"Secure", "https://192.168.1.20/api", "192.168.1.20"},
                                           AddressCase{"OtherScheme", "ftp://192.168.1.20/", std::nullopt},
                                           AddressCase{"UpperCaseScheme", "HTTP://192.168.1.20/", std::nullopt},
                                           AddressCase{"NoHost", "http://", std::nullopt},
                                           AddressCase{"TextNotUtf8", "http://caf\xe9.local/", std::nullopt},
                                           AddressCase{"EncodedHostNotUtf8", "http://user@%d5letp://x/", std::nullopt},
                                           AddressCase{"EncodedHostNotUtf8Alone", "http://%d5host/", std::nullopt},
                                           AddressCase{"EncodedHostKeepsPercent", "http://127.0.%%%%4312/v1", std::nullopt},
                                           AddressCase{"EncodedPercentInHost", "http://%2541/", std::nullopt},
                                           AddressCase{"EncodedLetterInHost", "http://h%6fst.local/", "host.local"},
                                           AddressCase{"EncodedShortNumericHost", "http://127.0.%312/v1", std::nullopt},
                                           AddressCase{"ShortNumericHost", "http://127.0.12/v1", "127.0.0.12"}),
                         [](const auto &tested) { return std::string(tested.param.name); });

} // namespace
} // namespace domila
