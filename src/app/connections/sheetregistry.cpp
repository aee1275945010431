#include "app/connections/sheetregistry.h"

#include "app/connections/sheets/camerabridge/camerasheet.h"
#include "app/connections/sheets/simulated/demosheet.h"
#include "app/connections/sheets/homeassistant/homeassistantsheet.h"
#include "app/connections/sheets/hue/huesheet.h"
#include "app/connections/sheets/lgthinq/lgthinqsheet.h"
#include "app/connections/sheets/smartthings/smartthingssheet.h"
#include "app/connections/sheets/tuya/tuyasheet.h"

#include <algorithm>
#include <array>
#include <utility>

namespace domila {

namespace {

using SheetMaker = std::unique_ptr<ConnectSheet> (*)(DeviceStore &, ConnectionConfig, ConnectSheet::ClipboardText);

template<typename Sheet>
std::unique_ptr<ConnectSheet> make(DeviceStore &store, ConnectionConfig connection, ConnectSheet::ClipboardText clipboard)
{
    return std::make_unique<Sheet>(store, std::move(connection), std::move(clipboard));
}

constexpr std::array<std::pair<ConnectorKind, SheetMaker>, 7> sheets{{
    {ConnectorKind::simulated, make<DemoSheet>},
    {ConnectorKind::lgThinQ, make<LGThinQSheet>},
    {ConnectorKind::homeAssistant, make<HomeAssistantSheet>},
    {ConnectorKind::smartThings, make<SmartThingsSheet>},
    {ConnectorKind::hue, make<HueSheet>},
    {ConnectorKind::tuya, make<TuyaSheet>},
    {ConnectorKind::camera, make<CameraSheet>},
}};

} // namespace

std::unique_ptr<ConnectSheet> makeConnectSheet(DeviceStore &store, ConnectionConfig connection, ConnectSheet::ClipboardText clipboard)
{
    // Every kind a record can hold has its sheet here.
    const auto sheet = std::ranges::find(sheets, connection.kind, &std::pair<ConnectorKind, SheetMaker>::first);
    return sheet->second(store, std::move(connection), std::move(clipboard));
}

} // namespace domila
