#include "app/connections/connectiondefaults.h"

#include "core/model/uuid.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace domila {

namespace {

// The regions of Europe (the continent as the UN's statistics division counts it, Kosovo included).
constexpr std::array<std::string_view, 52> europeanRegions{
    "AD", "AL", "AT", "AX", "BA", "BE", "BG", "BY", "CH", "CZ", "DE", "DK", "EE", "ES", "FI", "FO", "FR", "GB",
    "GG", "GI", "GR", "HR", "HU", "IE", "IM", "IS", "IT", "JE", "LI", "LT", "LU", "LV", "MC", "MD", "ME", "MK",
    "MT", "NL", "NO", "PL", "PT", "RO", "RS", "RU", "SE", "SI", "SJ", "SK", "SM", "UA", "VA", "XK"};

QString regionOf(const QLocale &locale)
{
    return locale.territory() == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(locale.territory());
}

std::string tuyaRegion(const QString &region)
{
    if (region == QLatin1String("CN"))
        return "cn";
    return isEuropeanRegion(region) ? "eu" : "us";
}

} // namespace

bool isEuropeanRegion(const QString &code)
{
    const std::string text = code.toStdString();
    return std::ranges::find(europeanRegions, text) != europeanRegions.end();
}

std::map<std::string, std::string> connectionDefaults(ConnectorKind kind, const QLocale &locale)
{
    const QString region = regionOf(locale);
    switch (kind) {
    case ConnectorKind::lgThinQ:
        return {{"country", region == QLatin1String("US") ? "US" : "BR"}, {"clientId", "domila-" + Uuid::random().toString()}};
    case ConnectorKind::tuya:
        return {{"region", tuyaRegion(region)}};
    default:
        return {};
    }
}

} // namespace domila
