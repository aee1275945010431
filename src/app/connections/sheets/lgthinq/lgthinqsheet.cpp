/*
 * Supplies the country picker, each label paired with its stored code; BR is also what country()
 * falls back to.
 */
#include "app/connections/sheets/lgthinq/lgthinqsheet.h"

#include "app/connections/sheets/choice.h"

namespace domila {

QVariantList LGThinQSheet::countryChoices()
{
    return {choice(QStringLiteral("Brazil"), QStringLiteral("BR")), choice(QStringLiteral("United States"), QStringLiteral("US"))};
}

} // namespace domila
