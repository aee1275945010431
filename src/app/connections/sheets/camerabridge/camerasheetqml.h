#pragma once

#include "app/connections/sheets/camerabridge/camerasheet.h"

#include <QtQml/qqml.h>

namespace domila {

// The sheet's QML name, which its section is typed with; the windows' library registers it.
struct CameraSheetForeign {
    Q_GADGET
    QML_FOREIGN(CameraSheet)
    QML_NAMED_ELEMENT(CameraSheet)
    QML_UNCREATABLE("The connections window opens the sheet.")
};

} // namespace domila
