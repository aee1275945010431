#pragma once

#include "app/connections/sheets/simulated/demosheet.h"

#include <QtQml/qqml.h>

namespace domila {

// The sheet's QML name, which its section is typed with; the windows' library registers it.
struct DemoSheetForeign {
    Q_GADGET
    QML_FOREIGN(DemoSheet)
    QML_NAMED_ELEMENT(DemoSheet)
    QML_UNCREATABLE("The connections window opens the sheet.")
};

} // namespace domila
