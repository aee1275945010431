#pragma once

#include "app/connections/sheets/smartthings/smartthingssheet.h"

#include <QtQml/qqml.h>

namespace domila {

// The sheet's QML name, which its section is typed with; the windows' library registers it.
struct SmartThingsSheetForeign {
    Q_GADGET
    QML_FOREIGN(SmartThingsSheet)
    QML_NAMED_ELEMENT(SmartThingsSheet)
    QML_UNCREATABLE("The connections window opens the sheet.")
};

} // namespace domila
