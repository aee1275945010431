#include "app/connections/sheetregistry.h"

#include "app/connections/sheets/camerabridge/camerasheet.h"
#include "app/connections/sheets/homeassistant/homeassistantsheet.h"
#include "app/connections/sheets/hue/huesheet.h"
#include "app/connections/sheets/lgthinq/lgthinqsheet.h"
#include "app/connections/sheets/simulated/demosheet.h"
#include "app/connections/sheets/smartthings/smartthingssheet.h"
#include "app/connections/sheets/tuya/tuyasheet.h"

#include <algorithm>
#include <array>

namespace domila {

namespace {

struct SheetEntry {
    ConnectorKind kind;
    std::unique_ptr<ConnectSheet> (*make)(DeviceStore &, ConnectionConfig, ConnectSheet::ClipboardText);
};

// The sheet of the kind it connects.
template<typename Sheet>
constexpr SheetEntry sheet()
{
    return {Sheet::connects, [](DeviceStore &store, ConnectionConfig connection, ConnectSheet::ClipboardText clipboard) -> std::unique_ptr<ConnectSheet> {
                return std::make_unique<Sheet>(store, std::move(connection), std::move(clipboard));
            }};
}

// One line a kind; each sheet names the kind it connects.
constexpr std::array sheets{sheet<DemoSheet>(), sheet<LGThinQSheet>(), sheet<HomeAssistantSheet>(), sheet<SmartThingsSheet>(),
                            sheet<HueSheet>(),  sheet<TuyaSheet>(),    sheet<CameraSheet>()};

} // namespace

std::unique_ptr<ConnectSheet> makeConnectSheet(DeviceStore &store, ConnectionConfig connection, ConnectSheet::ClipboardText clipboard)
{
    // Every kind a record can hold has its sheet here.
    const auto found = std::ranges::find(sheets, connection.kind, &SheetEntry::kind);
    return found->make(store, std::move(connection), std::move(clipboard));
}

} // namespace domila
