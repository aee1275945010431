#pragma once

#include "app/connections/sheets/homeassistant/homeassistantsheet.h"

#include <QtQml/qqml.h>

namespace domila {

// The sheet's QML name, which its section is typed with; the windows' library registers it.
struct HomeAssistantSheetForeign {
    Q_GADGET
    QML_FOREIGN(HomeAssistantSheet)
    QML_NAMED_ELEMENT(HomeAssistantSheet)
    QML_UNCREATABLE("The connections window opens the sheet.")
};

} // namespace domila
