#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace domila {

// The kinds of connection a record can hold.
enum class ConnectorKind { simulated, lgThinQ, homeAssistant, smartThings, hue, tuya, camera };

// What the stored list knows of a kind; each vendor's descriptor says everything else of it.
struct StoredKind {
    ConnectorKind kind;
    // The name records store; changing one would orphan every saved connection of that kind.
    std::string_view rawValue;
    // Whether its records may keep secrets in the keyring; a list of none leaves the keyring untouched.
    bool mayHoldSecrets = true;
};

inline constexpr std::array storedKinds{
    StoredKind{ConnectorKind::simulated, "simulated", false},
    StoredKind{ConnectorKind::lgThinQ, "lgThinQ"},
    StoredKind{ConnectorKind::homeAssistant, "homeAssistant"},
    StoredKind{ConnectorKind::smartThings, "smartThings"},
    StoredKind{ConnectorKind::hue, "hue"},
    StoredKind{ConnectorKind::tuya, "tuya"},
    StoredKind{ConnectorKind::camera, "camera"},
};

// Every kind, in the order of the enumeration.
inline constexpr auto allConnectorKinds = [] {
    std::array<ConnectorKind, storedKinds.size()> kinds{};
    for (std::size_t i = 0; i < kinds.size(); ++i)
        kinds[i] = storedKinds[i].kind;
    return kinds;
}();

[[nodiscard]] const StoredKind &storedKind(ConnectorKind kind);
[[nodiscard]] std::string_view rawValue(ConnectorKind kind);
// Exact, case-sensitive match against the stored names.
[[nodiscard]] std::optional<ConnectorKind> connectorKindFromRaw(std::string_view raw);

} // namespace domila
