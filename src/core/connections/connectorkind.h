#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace domila {

// The kinds of connection a record can hold, by the names records store.
enum class ConnectorKind { simulated, lgThinQ, homeAssistant, smartThings, hue, tuya, camera };

inline constexpr std::array allConnectorKinds{ConnectorKind::simulated,   ConnectorKind::lgThinQ, ConnectorKind::homeAssistant,
                                              ConnectorKind::smartThings, ConnectorKind::hue,     ConnectorKind::tuya,
                                              ConnectorKind::camera};

[[nodiscard]] std::string_view rawValue(ConnectorKind kind);
// Exact, case-sensitive match against the seven raw values.
[[nodiscard]] std::optional<ConnectorKind> connectorKindFromRaw(std::string_view raw);

} // namespace domila
