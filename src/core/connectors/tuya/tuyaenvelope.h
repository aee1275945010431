#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace domila {

// The wrapper around every Tuya OpenAPI answer. The service reports failures here, not in the
// HTTP status, so the status is never looked at.
struct TuyaEnvelope {
    bool success = false;
    // An empty object when the answer has none.
    nlohmann::json result = nlohmann::json::object();
    // 0 when the answer has no number there.
    std::int64_t code = 0;
    std::string message = "request failed.";

    // Anything that is not a JSON object reads as an empty, failed envelope.
    [[nodiscard]] static TuyaEnvelope parse(const std::string &body);
    // "Tuya: <message> (<code>)".
    [[nodiscard]] std::string failureText() const;
};

} // namespace domila
