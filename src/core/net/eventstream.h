#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace domila {

// Reads a text/event-stream (Server-Sent Events) piece by piece as it arrives, in whatever pieces the
// network cuts it: the data of each event once its blank line is in. Comments and other fields are
// skipped. An event larger than maxEventBytes is dropped whole rather than held without limit.
class EventStreamReader {
public:
    static constexpr std::size_t maxEventBytes = std::size_t{4} << 20;

    [[nodiscard]] std::vector<std::string> feed(std::string_view bytes);

private:
    void endLine(std::vector<std::string> &events);

    std::string m_line;
    std::string m_data;
    bool m_hasData = false;
    bool m_tooLarge = false;
    // A line ended with CR; an LF right after it belongs to the same line end.
    bool m_afterCarriageReturn = false;
};

} // namespace domila
