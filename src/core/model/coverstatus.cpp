/*
 * Converts cover statuses to raw words, labels and back, with one table serving both directions.
 */
#include "core/model/coverstatus.h"

#include "core/model/aliastable.h"

namespace domila {

namespace {

constexpr auto statusNames = aliasTable<CoverStatus>(NameCase::exact, {
    {CoverStatus::open, {"open"}},
    {CoverStatus::closed, {"closed"}},
    {CoverStatus::opening, {"opening"}},
    {CoverStatus::closing, {"closing"}},
});

} // namespace

std::string_view rawValue(CoverStatus status)
{
    return statusNames.nameOf(status);
}

std::optional<CoverStatus> coverStatusFromRaw(std::string_view raw)
{
    return statusNames.valueOf(raw);
}

std::string label(CoverStatus status)
{
    std::string text(rawValue(status));
    // The shift works only on a lower-case ASCII first letter, which each table name has:
    // "opening" becomes "Opening".
    text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return text;
}

} // namespace domila
