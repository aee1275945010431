#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace domila {

class Uuid {
public:
    // A fresh random (version 4) UUID.
    [[nodiscard]] static Uuid random();
    // Canonical 8-4-4-4-12 hex text; either letter case.
    [[nodiscard]] static std::optional<Uuid> parse(std::string_view text);

    // Upper-case canonical text, as stored and as the first half of device ids.
    [[nodiscard]] std::string toString() const;

    bool operator==(const Uuid &) const = default;
    auto operator<=>(const Uuid &) const = default;

private:
    std::array<std::uint8_t, 16> m_bytes{};
};

} // namespace domila
