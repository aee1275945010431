/*
 * Supplies the data center picker and finishes the sheet once the Access ID is trimmed.
 */
#include "app/connections/sheets/tuya/tuyasheet.h"

#include "app/connections/sheets/choice.h"

namespace domila {

QVariantList TuyaSheet::dataCenterChoices()
{
    return {choice(QStringLiteral("Americas"), QStringLiteral("us")), choice(QStringLiteral("Europe"), QStringLiteral("eu")),
            choice(QStringLiteral("India"), QStringLiteral("in")), choice(QStringLiteral("China"), QStringLiteral("cn"))};
}

void TuyaSheet::connectTuya()
{
    if (working())
        return;
    const auto accessId = record().settings.find("accessId");
    // An Access ID that was never stored stays absent, while a stored " abc " becomes "abc" in
    // place, before finish() runs.
    if (accessId != record().settings.end())
        accessId->second = QString::fromStdString(accessId->second).trimmed().toStdString();
    Q_EMIT connectionChanged();
    finish(false);
}

} // namespace domila
