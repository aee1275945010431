/*
 * Calls the kind's own defaults function with the locale's territory code; a kind without such a
 * function starts with no settings.
 */
#include "app/connections/connectiondefaults.h"

#include "core/hub/kindregistry.h"

namespace domila {

std::map<std::string, std::string> connectionDefaults(ConnectorKind kind, const QLocale &locale)
{
    const auto defaults = descriptorOf(kind).defaults;
    if (!defaults)
        return {};
    // A German locale gives "DE"; one without a territory gives an empty region.
    const QString region = locale.territory() == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(locale.territory());
    return defaults(region.toStdString());
}

} // namespace domila
