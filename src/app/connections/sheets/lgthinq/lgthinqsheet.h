#pragma once

#include "app/connections/sheets/connectsheet.h"

#include <QVariantList>

namespace domila {

// An LG ThinQ account: its country and a pasted personal access token.
class LGThinQSheet final : public ConnectSheet {
    Q_OBJECT
    Q_PROPERTY(QString country READ country WRITE setCountry NOTIFY connectionChanged)
    // Picker choices as maps {text, value}.
    Q_PROPERTY(QVariantList countryChoices READ countryChoices CONSTANT)

public:
    static constexpr ConnectorKind connects = ConnectorKind::lgThinQ;

    using ConnectSheet::ConnectSheet;

    [[nodiscard]] QString section() const override { return QStringLiteral("../connections/sheets/lgthinq/ConnectLGThinQSection.qml"); }
    [[nodiscard]] QString country() const { return setting(QStringLiteral("country"), QStringLiteral("BR")); }
    void setCountry(const QString &country) { setSetting(QStringLiteral("country"), country); }
    [[nodiscard]] static QVariantList countryChoices();
};

} // namespace domila
