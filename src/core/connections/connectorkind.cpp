#include "core/connections/connectorkind.h"

namespace domila {

namespace {

struct KindText {
    std::string_view raw;
    std::string_view displayName;
    std::string_view summary;
};

constexpr KindText kindTexts[] = {
    {"simulated", "Demo", "A simulated AC and TV to try the app."},
    {"lgThinQ", "LG ThinQ", "LG air conditioners and appliances through the ThinQ cloud."},
    {"homeAssistant", "Home Assistant", "Any AC or TV your Home Assistant controls."},
    {"smartThings", "SmartThings", "Samsung air conditioners, TVs and lights in your SmartThings account."},
    {"hue", "Philips Hue", "Lights on a Hue bridge in your home."},
    {"tuya", "Tuya / Smart Life", "Air conditioners and lights in the Smart Life or Tuya app."},
    {"camera", "Cameras", "ONVIF/RTSP cameras through the Domila Camera Bridge."},
};

const KindText &texts(ConnectorKind kind)
{
    return kindTexts[static_cast<std::size_t>(kind)];
}

} // namespace

std::string_view rawValue(ConnectorKind kind)
{
    return texts(kind).raw;
}

std::optional<ConnectorKind> connectorKindFromRaw(std::string_view raw)
{
    for (ConnectorKind kind : allConnectorKinds) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

std::string displayName(ConnectorKind kind)
{
    return std::string(texts(kind).displayName);
}

std::string summary(ConnectorKind kind)
{
    return std::string(texts(kind).summary);
}

} // namespace domila
