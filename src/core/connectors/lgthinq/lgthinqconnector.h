#pragma once

#include "core/connectors/connector.h"
#include "core/net/httpclient.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace domila {

// LG's page where a user makes the personal access token an LG ThinQ connection needs.
inline constexpr std::string_view lgPersonalTokenPage = "https://connect-pat.lgthinq.com";

// The air conditioners of one LG ThinQ account, through the ThinQ Connect API and a personal access
// token. Other LG appliances are left out.
class LGThinQConnector final : public Connector {
public:
    // Throws DomilaError when no ThinQ region serves the country. The API's address is the region's
    // host unless the DOMILA_LG_API_URL setting replaces it; the program's key is DOMILA_LG_API_KEY.
    LGThinQConnector(std::string token, const std::string &country, std::string clientId);

    [[nodiscard]] std::vector<Device> devices() override;
    Device send(const DeviceCommand &command, const std::string &nativeId) override;

    [[nodiscard]] const std::string &country() const { return m_country; }
    [[nodiscard]] const std::string &baseURL() const { return m_baseURL; }

private:
    // A fresh client per request: each request carries its own message id.
    [[nodiscard]] HttpClient http() const;
    [[nodiscard]] static nlohmann::json payload(nlohmann::json answer);
    [[nodiscard]] AirConditioner load(const std::string &id, const std::string &name) const;
    [[nodiscard]] std::string listedName(const std::string &id);

    std::string m_token;
    std::string m_country;
    std::string m_clientId;
    std::string m_baseURL;
    std::string m_apiKey;
};

} // namespace domila
