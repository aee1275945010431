#pragma once

#include <QString>
#include <QVariantMap>

namespace domila {

// One entry of a sheet's picker.
[[nodiscard]] inline QVariantMap choice(const QString &text, const QString &value)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("value"), value}};
}

} // namespace domila
