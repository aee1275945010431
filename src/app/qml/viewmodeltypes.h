/*
 * Gives view model classes their QML names without touching the classes themselves, so their own
 * headers need no QML macros. Each struct is an empty carrier: QML_FOREIGN points the registration
 * at the real class, and the text in QML_UNCREATABLE is the error QML reports when a document
 * tries to create one.
 */
#pragma once

#include "app/cards/airconditionercardmodel.h"
#include "app/cards/cameracardmodel.h"
#include "app/cards/cardmodel.h"
#include "app/cards/lightcardmodel.h"
#include "app/cards/televisioncardmodel.h"
#include "app/connections/connectionsview.h"
#include "app/connections/sheets/connectsheet.h"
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

// The common card type, through which PanelModel handles its cards; a concrete card is also
// registered under its own name.
struct CardModelForeign {
    Q_GADGET
    QML_FOREIGN(CardModel)
    QML_NAMED_ELEMENT(CardModel)
    QML_UNCREATABLE("Cards are made by the panel")
};

// The base of the connect sheets. Concrete sheets such as HueSheet are registered beside their own
// headers, so a new sheet needs no entry here.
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

struct LightCardModelForeign {
    Q_GADGET
    QML_FOREIGN(LightCardModel)
    QML_NAMED_ELEMENT(LightCardModel)
    QML_UNCREATABLE("Cards are made by the panel")
};

// Registration lets QML code name the type and call its invokable methods, such as close() and
// focusLost(), on the object it is given.
struct MenuPanelForeign {
    Q_GADGET
    QML_FOREIGN(MenuPanel)
    QML_NAMED_ELEMENT(MenuPanel)
    QML_UNCREATABLE("The program creates its one tray presence at start.")
};

// The panel's cards property is a list of plain QObject pointers, so the card names above are what
// QML can use to type its entries.
struct PanelModelForeign {
    Q_GADGET
    QML_FOREIGN(PanelModel)
    QML_NAMED_ELEMENT(PanelModel)
    QML_UNCREATABLE("The panel is made by the tray program")
};

struct TelevisionCardModelForeign {
    Q_GADGET
    QML_FOREIGN(TelevisionCardModel)
    QML_NAMED_ELEMENT(TelevisionCardModel)
    QML_UNCREATABLE("Cards are made by the panel")
};

} // namespace domila
