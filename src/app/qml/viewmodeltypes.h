#pragma once

#include "app/cards/airconditionercardmodel.h"
#include "app/cards/cameracardmodel.h"
#include "app/cards/cardmodel.h"
#include "app/cards/lightcardmodel.h"
#include "app/cards/televisioncardmodel.h"
#include "app/connections/connectionsview.h"
#include "app/connections/sheets/connectsheet.h"
#include "app/connections/sheets/camerabridge/camerasheet.h"
#include "app/connections/sheets/simulated/demosheet.h"
#include "app/connections/sheets/homeassistant/homeassistantsheet.h"
#include "app/connections/sheets/hue/huesheet.h"
#include "app/connections/sheets/lgthinq/lgthinqsheet.h"
#include "app/connections/sheets/smartthings/smartthingssheet.h"
#include "app/connections/sheets/tuya/tuyasheet.h"
#include "app/panel/panelmodel.h"
#include "app/shell/menupanel.h"

#include <QtQml/qqml.h>

// The QML names of the tray program's view models. The models live in the program, which hands them to its
// windows; QML never makes one.

namespace domila {

struct AirConditionerCardModelForeign {
    Q_GADGET
    QML_FOREIGN(AirConditionerCardModel)
    QML_NAMED_ELEMENT(AirConditionerCardModel)
    QML_UNCREATABLE("Cards are made by the panel")
};

struct CameraCardModelForeign {
    Q_GADGET
    QML_FOREIGN(CameraCardModel)
    QML_NAMED_ELEMENT(CameraCardModel)
    QML_UNCREATABLE("Cards are made by the panel")
};

struct CameraSheetForeign {
    Q_GADGET
    QML_FOREIGN(CameraSheet)
    QML_NAMED_ELEMENT(CameraSheet)
    QML_UNCREATABLE("The connections window opens the sheet.")
};

struct CardModelForeign {
    Q_GADGET
    QML_FOREIGN(CardModel)
    QML_NAMED_ELEMENT(CardModel)
    QML_UNCREATABLE("Cards are made by the panel")
};

struct ConnectSheetForeign {
    Q_GADGET
    QML_FOREIGN(ConnectSheet)
    QML_NAMED_ELEMENT(ConnectSheet)
    QML_UNCREATABLE("The connections window opens the sheet.")
};

struct ConnectionsViewForeign {
    Q_GADGET
    QML_FOREIGN(ConnectionsView)
    QML_NAMED_ELEMENT(ConnectionsView)
    QML_UNCREATABLE("The connections window makes its view.")
};

struct DemoSheetForeign {
    Q_GADGET
    QML_FOREIGN(DemoSheet)
    QML_NAMED_ELEMENT(DemoSheet)
    QML_UNCREATABLE("The connections window opens the sheet.")
};

struct HomeAssistantSheetForeign {
    Q_GADGET
    QML_FOREIGN(HomeAssistantSheet)
    QML_NAMED_ELEMENT(HomeAssistantSheet)
    QML_UNCREATABLE("The connections window opens the sheet.")
};

struct HueSheetForeign {
    Q_GADGET
    QML_FOREIGN(HueSheet)
    QML_NAMED_ELEMENT(HueSheet)
    QML_UNCREATABLE("The connections window opens the sheet.")
};

struct LGThinQSheetForeign {
    Q_GADGET
    QML_FOREIGN(LGThinQSheet)
    QML_NAMED_ELEMENT(LGThinQSheet)
    QML_UNCREATABLE("The connections window opens the sheet.")
};

struct LightCardModelForeign {
    Q_GADGET
    QML_FOREIGN(LightCardModel)
    QML_NAMED_ELEMENT(LightCardModel)
    QML_UNCREATABLE("Cards are made by the panel")
};

struct MenuPanelForeign {
    Q_GADGET
    QML_FOREIGN(MenuPanel)
    QML_NAMED_ELEMENT(MenuPanel)
    QML_UNCREATABLE("The program creates its one tray presence at start.")
};

struct PanelModelForeign {
    Q_GADGET
    QML_FOREIGN(PanelModel)
    QML_NAMED_ELEMENT(PanelModel)
    QML_UNCREATABLE("The panel is made by the tray program")
};

struct SmartThingsSheetForeign {
    Q_GADGET
    QML_FOREIGN(SmartThingsSheet)
    QML_NAMED_ELEMENT(SmartThingsSheet)
    QML_UNCREATABLE("The connections window opens the sheet.")
};

struct TelevisionCardModelForeign {
    Q_GADGET
    QML_FOREIGN(TelevisionCardModel)
    QML_NAMED_ELEMENT(TelevisionCardModel)
    QML_UNCREATABLE("Cards are made by the panel")
};

struct TuyaSheetForeign {
    Q_GADGET
    QML_FOREIGN(TuyaSheet)
    QML_NAMED_ELEMENT(TuyaSheet)
    QML_UNCREATABLE("The connections window opens the sheet.")
};

} // namespace domila
