#include "core/connections/connectorkind.h"

namespace domila {

namespace {

// As records store them; each vendor's descriptor says everything else of its kind.
constexpr std::string_view rawValues[] = {"simulated", "lgThinQ", "homeAssistant", "smartThings", "hue", "tuya", "camera"};

} // namespace

std::string_view rawValue(ConnectorKind kind)
{
    return rawValues[static_cast<std::size_t>(kind)];
}

std::optional<ConnectorKind> connectorKindFromRaw(std::string_view raw)
{
    for (ConnectorKind kind : allConnectorKinds) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

} // namespace domila
