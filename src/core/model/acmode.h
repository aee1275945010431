#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace domila {

enum class AcMode { cool, dry, fan, automatic };

inline constexpr std::array allAcModes{AcMode::cool, AcMode::dry, AcMode::fan, AcMode::automatic};

[[nodiscard]] std::string_view rawValue(AcMode mode);
// Exact, case-sensitive match; any other text gives no mode.
[[nodiscard]] std::optional<AcMode> acModeFromRaw(std::string_view raw);
[[nodiscard]] std::string shortLabel(AcMode mode);
[[nodiscard]] std::string longLabel(AcMode mode);

} // namespace domila
