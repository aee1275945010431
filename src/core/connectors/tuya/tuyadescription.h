#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace domila {

// What a Tuya device says about its data points: for each code, the "values" text the service sends
// (itself JSON, with min, max, scale or range).
struct TuyaDescription {
    std::map<std::string, std::string> values;

    // Built from the service's answer: "status" first, then "functions", which win.
    [[nodiscard]] static TuyaDescription fromResult(const nlohmann::json &result);

    // The code's values text as a JSON object.
    [[nodiscard]] std::optional<nlohmann::json> json(const std::string &code) const;
    // The allowed values of an enumeration code.
    [[nodiscard]] std::vector<std::string> options(const std::string &code) const;
    // A device value divided by this gives the real value: 10 to the code's scale, else 1. A scale that is
    // not a whole number from 0 to 9 makes the code unusable: no value.
    [[nodiscard]] std::optional<double> factor(const std::string &code) const;
    // The code's (min, max), when both are given.
    [[nodiscard]] std::optional<std::pair<std::int64_t, std::int64_t>> range(const std::string &code) const;

    bool operator==(const TuyaDescription &) const = default;
};

// {"values": {code: text}}; decoding throws on anything else.
void to_json(nlohmann::json &j, const TuyaDescription &value);
void from_json(const nlohmann::json &j, TuyaDescription &value);

} // namespace domila
