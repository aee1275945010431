#pragma once

#include "app/connections/sheets/hue/huesheet.h"

#include <QtQml/qqml.h>

namespace domila {

// The sheet's QML name, which its section is typed with; the windows' library registers it.
struct HueSheetForeign {
    Q_GADGET
    QML_FOREIGN(HueSheet)
    QML_NAMED_ELEMENT(HueSheet)
    QML_UNCREATABLE("The connections window opens the sheet.")
};

} // namespace domila
