#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace domila {

// The one error type of the system's own code; what() is the user-facing text.
class DomilaError : public std::runtime_error {
public:
    enum class Kind { message, notFound, unsupported };

    static DomilaError message(std::string text);
    static DomilaError notFound(std::string subject);
    static DomilaError unsupported(std::string subject);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const std::string &carried() const { return m_carried; }
    [[nodiscard]] std::string errorDescription() const { return what(); }

protected:
    DomilaError(Kind kind, std::string carried, const std::string &description);

private:
    Kind m_kind;
    std::string m_carried;
};

// The user-facing text of whatever was thrown: what() of a standard exception, else a fixed text.
[[nodiscard]] std::string describeError(const std::exception_ptr &error);

} // namespace domila
