/*
 * Joins connection UUID, separator and native id into one system-wide id.
 */
#include "core/hub/systemwideid.h"

namespace domila {

std::string systemWideId(const Uuid &connection, const std::string &nativeId)
{
    return connection.toString() + std::string(systemWideIdSeparator) + nativeId;
}

} // namespace domila
