/*
 * Finishes the sheet at once, unless it is already working.
 */
#include "app/connections/sheets/demosheet.h"

namespace domila {

void DemoSheet::addDemo()
{
    if (!working())
        finish(false);
}

} // namespace domila
