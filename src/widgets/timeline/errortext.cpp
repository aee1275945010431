#include "widgets/timeline/errortext.h"

#include "core/connections/connectionstore.h"
#include "core/model/domilaerror.h"

namespace domila {

namespace {

bool anyConnectionStored()
{
    try {
        return !ConnectionStore::load().empty();
    } catch (...) {
        // Unreadable settings are not "no connections": the not-found text is the truer one.
        return true;
    }
}

} // namespace

std::string errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DomilaError &failure) {
        if (failure.kind() != DomilaError::Kind::notFound)
            return failure.errorDescription();
        return anyConnectionStored() ? failure.carried() + " not found" : "Open Domila and add a connection";
    } catch (...) {
        return describeError(std::current_exception());
    }
}

} // namespace domila
