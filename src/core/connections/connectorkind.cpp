/*
 * Finds the stored facts of a connector kind, by index from the enumeration and by search from a
 * saved name. The order check at build time is what lets storedKind index the table directly.
 */
#include "core/connections/connectorkind.h"

#include <algorithm>

namespace domila {

namespace {

// The table follows the enumeration, so a kind is its own row's index.
constexpr bool inEnumerationOrder()
{
    for (std::size_t i = 0; i < storedKinds.size(); ++i) {
        if (storedKinds[i].kind != static_cast<ConnectorKind>(i))
            return false;
    }
    return true;
}
static_assert(inEnumerationOrder(), "storedKinds lists every ConnectorKind once, in the enumeration's order");

} // namespace

const StoredKind &storedKind(ConnectorKind kind)
{
    // hue has the value 4 and reads row 4. No bounds are checked, so kind must be a declared
    // enumerator.
    return storedKinds[static_cast<std::size_t>(kind)];
}

std::string_view rawValue(ConnectorKind kind)
{
    return storedKind(kind).rawValue;
}

std::optional<ConnectorKind> connectorKindFromRaw(std::string_view raw)
{
    const auto found = std::ranges::find(storedKinds, raw, &StoredKind::rawValue);
    return found == storedKinds.end() ? std::nullopt : std::optional(found->kind);
}

} // namespace domila
