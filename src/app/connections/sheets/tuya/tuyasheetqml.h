#pragma once

#include "app/connections/sheets/tuya/tuyasheet.h"

#include <QtQml/qqml.h>

namespace domila {

// The sheet's QML name, which its section is typed with; the windows' library registers it.
struct TuyaSheetForeign {
    Q_GADGET
    QML_FOREIGN(TuyaSheet)
    QML_NAMED_ELEMENT(TuyaSheet)
    QML_UNCREATABLE("The connections window opens the sheet.")
};

} // namespace domila
