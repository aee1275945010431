/*
 * Maps each connector kind to a fixed symbol name. The switch has no default, so a compiler that
 * warns about unhandled enumerators can point at a kind added later.
 */
#include "app/connections/kindsymbol.h"

namespace domila {

QString kindSymbol(ConnectorKind kind)
{
    switch (kind) {
    case ConnectorKind::simulated: return QStringLiteral("sparkles");
    case ConnectorKind::lgThinQ: return QStringLiteral("cloud");
    case ConnectorKind::homeAssistant: return QStringLiteral("house.lodge");
    case ConnectorKind::smartThings: return QStringLiteral("circle.hexagongrid");
    case ConnectorKind::hue: return QStringLiteral("lightbulb.2");
    case ConnectorKind::tuya: return QStringLiteral("powerplug");
    case ConnectorKind::camera: return QStringLiteral("video");
    }
    // A value outside the listed kinds gives a null QString.
    return {};
}

} // namespace domila
