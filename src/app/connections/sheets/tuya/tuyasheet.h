/*
 * Exposes the Access ID and the region to QML as views on the connection's settings, so the sheet
 * has no fields of its own to keep in step. connectTuya() works on the same stored Access ID that
 * the property reads.
 */
#pragma once

#include "app/connections/sheets/connectsheet.h"

#include <QVariantList>

namespace domila {

// A Tuya cloud project: its data center and the project's Access ID and Secret.
class TuyaSheet final : public ConnectSheet {
    Q_OBJECT
    Q_PROPERTY(QString accessId READ accessId WRITE setAccessId NOTIFY connectionChanged)
    Q_PROPERTY(QString region READ region WRITE setRegion NOTIFY connectionChanged)
    // Picker choices as maps {text, value}.
    Q_PROPERTY(QVariantList dataCenterChoices READ dataCenterChoices CONSTANT)

public:
    static constexpr ConnectorKind connects = ConnectorKind::tuya;

    using ConnectSheet::ConnectSheet;

    [[nodiscard]] QString section() const override { return QStringLiteral("../connections/sheets/tuya/ConnectTuyaSection.qml"); }
    [[nodiscard]] QString accessId() const { return setting(QStringLiteral("accessId"), {}); }
    void setAccessId(const QString &id) { setSetting(QStringLiteral("accessId"), id); }
    // With no region stored this gives "us", which is also the value of the first entry in
    // dataCenterChoices(), so the picker has a match from the start.
    [[nodiscard]] QString region() const { return setting(QStringLiteral("region"), QStringLiteral("us")); }
    void setRegion(const QString &region) { setSetting(QStringLiteral("region"), region); }
    [[nodiscard]] static QVariantList dataCenterChoices();

    Q_INVOKABLE void connectTuya();
};

} // namespace domila
