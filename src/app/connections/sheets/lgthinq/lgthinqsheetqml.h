#pragma once

#include "app/connections/sheets/lgthinq/lgthinqsheet.h"

#include <QtQml/qqml.h>

namespace domila {

// The sheet's QML name, which its section is typed with; the windows' library registers it.
struct LGThinQSheetForeign {
    Q_GADGET
    QML_FOREIGN(LGThinQSheet)
    QML_NAMED_ELEMENT(LGThinQSheet)
    QML_UNCREATABLE("The connections window opens the sheet.")
};

} // namespace domila
