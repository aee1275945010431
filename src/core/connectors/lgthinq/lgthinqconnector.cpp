/*
 * Lists and controls the air conditioners of a ThinQ account over HTTP. The constructor settles
 * the country, API address and key once, and http() builds a client from them for each request.
 * devices() reads the listing and then the state of each air conditioner through load(). send()
 * checks a command, posts the bodies made by lgthinq::controlBodies, and reads the device back
 * through the same load(). No device state is kept between calls.
 */
#include "core/connectors/lgthinq/lgthinqconnector.h"

#include "core/connectors/lgthinq/lgthinqstate.h"
#include "core/model/domilaerror.h"
#include "core/model/jsonlenient.h"
#include "core/net/programsetting.h"
#include "core/net/urlcoding.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <utility>

namespace domila {

namespace {

using Json = nlohmann::json;

// ThinQ Connect serves each country from one region; the region names the API host.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> regionByCountry{{
    {"BR", "aic"}, {"US", "aic"}, {"CA", "aic"}, {"MX", "aic"},
    {"AR", "aic"}, {"CL", "aic"}, {"CO", "aic"}, {"PE", "aic"},
}};

constexpr std::string_view defaultApiKey = "Tq4WmZ8rKp2YxN7bLc5VhJ9dFs3GaE6uRn1oXk0S";
constexpr std::string_view airConditionerType = "DEVICE_AIR_CONDITIONER";
constexpr const char *fallbackName = "Air conditioner";

// Changes only the letters a to z, whatever the locale, so "us" becomes "US" and matches the
// region table.
std::string upperCased(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char c) {
        return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    });
    return text;
}

// Expects the code in upper case. An unlisted country gives an empty view, which the constructor
// turns into an error.
std::string_view regionOf(const std::string &country)
{
    const auto entry = std::ranges::find_if(regionByCountry, [&](const auto &pair) { return pair.first == country; });
    return entry == regionByCountry.end() ? std::string_view() : entry->second;
}

// 16 random bytes in URL-safe Base64 without padding: 22 characters of letters, digits, '-' and '_'.
std::string freshMessageId()
{
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw DomilaError::message("No random numbers are available for a new identifier.");
    // Base64 turns 16 bytes into 24 characters, and EVP_EncodeBlock adds a terminating NUL, hence
    // 25. The length it returns leaves the NUL out.
    std::array<unsigned char, 25> encoded{};
    const int length = EVP_EncodeBlock(encoded.data(), bytes.data(), static_cast<int>(bytes.size()));
    std::string id(reinterpret_cast<const char *>(encoded.data()), static_cast<std::size_t>(length));
    std::ranges::replace(id, '+', '-');
    std::ranges::replace(id, '/', '_');
    // The last group encodes a single byte and so ends in "==": cutting that leaves 22 of the 24
    // characters.
    id.erase(id.find_last_not_of('=') + 1);
    return id;
}

} // namespace

LGThinQConnector::LGThinQConnector(std::string token, const std::string &country, std::string clientId)
    : m_token(std::move(token))
    , m_country(upperCased(country))
    , m_clientId(std::move(clientId))
    , m_apiKey(programSetting("DOMILA_LG_API_KEY").value_or(std::string(defaultApiKey)))
{
    const std::string_view region = regionOf(m_country);
    if (region.empty())
        throw DomilaError::message("Country not supported by LG ThinQ Connect: " + country);
    m_baseURL = programSetting("DOMILA_LG_API_URL").value_or("https://api-" + std::string(region) + ".lgthinq.com");
}

HttpClient LGThinQConnector::http() const
{
    return {.baseURL = m_baseURL,
            .headers = {{"Authorization", "Bearer " + m_token},
                        {"x-country", m_country},
                        {"x-message-id", freshMessageId()},
                        {"x-client-id", m_clientId},
                        {"x-api-key", m_apiKey},
                        {"x-service-phase", "OP"}},
            .serviceName = "LG ThinQ"};
}

// ThinQ wraps most answers as {"messageId": ..., "response": <payload>}.
Json LGThinQConnector::payload(Json answer)
{
    // An answer without the wrapper is passed on unchanged, so callers handle both forms alike.
    if (answer.is_object() && answer.contains("response"))
        return std::move(answer["response"]);
    return answer;
}

// online is set to true whatever the state object says, and the capabilities are the same for
// every unit.
AirConditioner LGThinQConnector::load(const std::string &id, const std::string &name) const
{
    const Json state = payload(http().request("GET", "devices/" + id + "/state"));
    return {.id = id,
            .name = name,
            .online = true,
            .capabilities = lgthinq::capabilities(),
            .state = lgthinq::readState(state)};
}

std::vector<Device> LGThinQConnector::devices()
{
    const Json list = payload(http().request("GET", "devices"));
    std::vector<Device> result;
    // An answer that is not an array counts as an account without devices, not as an error.
    if (!list.is_array())
        return result;
    for (const Json &entry : list) {
        // An entry whose device type is missing differs from the wanted type too, and is skipped.
        if (lenient::text(entry, {"deviceInfo", "deviceType"}) != airConditionerType)
            continue;
        // Each device's state is read at a path made from its id, which must stay one path segment.
        const auto id = lenient::text(entry, "deviceId");
        if (!id || !isPathSegment(*id))
            continue;
        const auto modelName = lenient::text(entry, {"deviceInfo", "modelName"});
        // The user's alias wins, then the model name, then the fixed fallback; an empty alias that
        // is present still counts as a name.
        const std::string name = lenient::text(entry, {"deviceInfo", "alias"}).value_or(modelName.value_or(fallbackName));
        // Costs one request per air conditioner on top of the listing: three units make four
        // requests.
        result.emplace_back(load(*id, name));
    }
    return result;
}

// Read from a fresh listing, so a name changed in LG's app shows after the next command.
std::string LGThinQConnector::listedName(const std::string &id)
{
    // This runs the whole devices() listing, state requests included. A device no longer listed
    // gets the fallback name.
    const auto devicesNow = devices();
    const auto listed = std::ranges::find(devicesNow, id, &deviceId);
    return listed == devicesNow.end() ? fallbackName : deviceName(*listed);
}

// All checks come before the first post, so a refused command changes nothing on the device.
Device LGThinQConnector::send(const DeviceCommand &command, const std::string &nativeId)
{
    const auto *ac = std::get_if<AcCommand>(&command);
    if (!ac)
        throw DomilaError::unsupported("TV command");
    // Written so that a target that is not a number at all is refused too.
    const auto target = ac->targetTemperature;
    // Both limits are allowed: 18 and 30 pass, 30.5 is refused. A command without a target skips
    // the check.
    if (target && !(*target >= lgthinq::minTemperature && *target <= lgthinq::maxTemperature)) {
        throw DomilaError::message("Temperature out of range " + std::to_string(lgthinq::minTemperature) + "\u2013" +
                                   std::to_string(lgthinq::maxTemperature) + " \u00B0C.");
    }
    if (ac->jet)
        throw DomilaError::unsupported("Jet");
    // The id becomes part of the request path below, so it must pass the same test as the ids in
    // devices().
    if (!isPathSegment(nativeId))
        throw DomilaError::notFound("Device");

    // Posted one by one; a failure stops the rest, and what was posted before it stays applied.
    for (const Json &body : lgthinq::controlBodies(*ac))
        (void)http().request("POST", "devices/" + nativeId + "/control", body.dump());
    // The result is what the service reports after the posts, not an echo of the command. The name
    // is looked up first, then the state is read once more.
    return load(nativeId, listedName(nativeId));
}

} // namespace domila
