#pragma once

#include "core/connectors/tuya/tuyatables.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>

namespace domila {

// A device's data points as its "status" list reports them: code -> value, later entries winning and
// an entry without a value removing its code.
class TuyaStatus {
public:
    explicit TuyaStatus(const nlohmann::json &device);

    [[nodiscard]] bool has(const std::string &code) const { return m_values.contains(code); }
    [[nodiscard]] std::optional<bool> boolean(const std::string &code) const;
    [[nodiscard]] std::optional<double> number(const std::string &code) const;
    [[nodiscard]] std::optional<std::int64_t> wholeNumber(const std::string &code) const;
    // The empty text when the code is missing or not a text.
    [[nodiscard]] std::string text(const std::string &code) const;

    [[nodiscard]] std::optional<std::string> choose(const tuyatables::CodeChooser &chooser) const;

private:
    [[nodiscard]] const nlohmann::json *find(const std::string &code) const;

    std::map<std::string, nlohmann::json> m_values;
};

} // namespace domila
