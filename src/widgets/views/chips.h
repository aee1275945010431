#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace domila {

// The chips of a row as QML reads them: one {label, selected} per option.
template<typename Option, typename Label>
[[nodiscard]] QVariantList chipList(const std::vector<Option> &options, const Option &current, Label label)
{
    QVariantList chips;
    for (const Option &option : options)
        chips.append(QVariantMap{{QStringLiteral("label"), label(option)}, {QStringLiteral("selected"), option == current}});
    return chips;
}

} // namespace domila
