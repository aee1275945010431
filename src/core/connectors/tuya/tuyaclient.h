#pragma once

#include "core/connectors/tuya/tuyaenvelope.h"
#include "core/connectors/tuya/tuyasigner.h"
#include "core/connectors/tuya/tuyatokencache.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace domila {

// Signed calls to one data centre of the Tuya OpenAPI, and the access token they need.
// It signs its own requests, so it talks to the HTTP session directly rather than through HttpClient.
class TuyaClient {
public:
    TuyaClient(std::string accessId, std::string accessSecret, std::string baseURL);

    // One signed call to path, whose segments are already percent-encoded; returns the answer's envelope
    // whatever it reports. Fails only when the transfer itself fails.
    [[nodiscard]] TuyaEnvelope exchange(const std::string &method, const std::string &path,
                                        const TuyaSigner::Query &query = {},
                                        const std::optional<nlohmann::json> &body = std::nullopt,
                                        const std::optional<std::string> &token = std::nullopt) const;
    // The envelope's result; a failed envelope is thrown as its text, and a refused token is
    // forgotten so that the next call asks for a new one.
    [[nodiscard]] nlohmann::json result(const TuyaEnvelope &envelope);
    [[nodiscard]] nlohmann::json request(const std::string &method, const std::string &path,
                                         const TuyaSigner::Query &query = {},
                                         const std::optional<nlohmann::json> &body = std::nullopt,
                                         const std::optional<std::string> &token = std::nullopt);

    // The cached token while it has more than a minute left, else a new one from the service.
    [[nodiscard]] std::string accessToken();

private:
    TuyaSigner m_signer;
    std::string m_baseURL;
    TuyaTokenCache m_tokens;
};

} // namespace domila
