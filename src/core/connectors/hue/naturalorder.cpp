#include "core/connectors/hue/naturalorder.h"

#include <compare>

namespace domila {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char folded(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Takes the run of digits at the start of text, without its leading zeros.
std::string_view digitRun(std::string_view &text)
{
    std::size_t end = 0;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    std::string_view run = text.substr(0, end);
    text.remove_prefix(end);
    while (run.size() > 1 && run.front() == '0')
        run.remove_prefix(1);
    return run;
}

// Runs of any length compare by value: the longer one is larger, equal lengths compare digit by digit.
std::strong_ordering compareNumbers(std::string_view left, std::string_view right)
{
    if (left.size() != right.size())
        return left.size() <=> right.size();
    return left.compare(right) <=> 0;
}

} // namespace

bool naturalLess(std::string_view left, std::string_view right)
{
    while (!left.empty() && !right.empty()) {
        if (isDigit(left.front()) && isDigit(right.front())) {
            const auto order = compareNumbers(digitRun(left), digitRun(right));
            if (order != 0)
                return order < 0;
            continue;
        }
        const auto a = static_cast<unsigned char>(folded(left.front()));
        const auto b = static_cast<unsigned char>(folded(right.front()));
        if (a != b)
            return a < b;
        left.remove_prefix(1);
        right.remove_prefix(1);
    }
    return left.empty() && !right.empty();
}

} // namespace domila
