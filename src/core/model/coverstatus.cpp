#include "core/model/coverstatus.h"

namespace domila {

std::string_view rawValue(CoverStatus status)
{
    switch (status) {
    case CoverStatus::open: return "open";
    case CoverStatus::closed: return "closed";
    case CoverStatus::opening: return "opening";
    case CoverStatus::closing: return "closing";
    }
    return "closed";
}

std::optional<CoverStatus> coverStatusFromRaw(std::string_view raw)
{
    for (CoverStatus status : allCoverStatuses) {
        if (rawValue(status) == raw)
            return status;
    }
    return std::nullopt;
}

std::string label(CoverStatus status)
{
    std::string text(rawValue(status));
    text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return text;
}

} // namespace domila
