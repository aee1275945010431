/*
 * Builds errors that carry both a kind with its raw subject and a finished sentence for what(),
 * and turns any caught exception into text.
 */
#include "core/model/domilaerror.h"

namespace domila {

DomilaError::DomilaError(Kind kind, std::string carried, const std::string &description)
    : std::runtime_error(description)
    , m_kind(kind)
    , m_carried(std::move(carried))
{
}

DomilaError DomilaError::message(std::string text)
{
    // Copied before text is moved into the carried value, since both need it.
    std::string description = text;
    return {Kind::message, std::move(text), description};
}

DomilaError DomilaError::notFound(std::string subject)
{
    // For the subject "Lamp", carried() stays "Lamp" while what() reads "Lamp not found."
    std::string description = subject + " not found.";
    return {Kind::notFound, std::move(subject), description};
}

DomilaError DomilaError::unsupported(std::string subject)
{
    std::string description = subject + " isn\u2019t supported by this device.";
    return {Kind::unsupported, std::move(subject), description};
}

std::string describeError(const std::exception_ptr &error)
{
    try {
        // The pointer must hold an exception, because rethrowing a null one is undefined.
        std::rethrow_exception(error);
    } catch (const std::exception &exception) {
        return exception.what();
    } catch (...) {
        return "Unknown error.";
    }
}

} // namespace domila
