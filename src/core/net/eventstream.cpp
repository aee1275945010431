/*
 * Splits incoming bytes into lines and gathers their data fields into events. The unfinished line,
 * the data so far and the flags stay in members between calls to feed, so a cut between CR and LF
 * does not add a blank line.
 */
#include "core/net/eventstream.h"

namespace domila {

std::vector<std::string> EventStreamReader::feed(std::string_view bytes)
{
    std::vector<std::string> events;
    for (const char c : bytes) {
        if (c == '\n' && m_afterCarriageReturn) {
            m_afterCarriageReturn = false;
            continue;
        }
        m_afterCarriageReturn = c == '\r';
        if (c == '\n' || c == '\r')
            endLine(events);
        else if (m_line.size() + m_data.size() < maxEventBytes)
            m_line.push_back(c);
        else
            m_tooLarge = true;
    }
    return events;
}

void EventStreamReader::endLine(std::vector<std::string> &events)
{
    if (m_line.empty()) {
        if (m_hasData && !m_tooLarge)
            events.push_back(std::move(m_data));
        // A moved-from string has an unspecified value, so it is cleared before the next event.
        m_data.clear();
        m_hasData = false;
        m_tooLarge = false;
        return;
    }
    const std::string_view line(m_line);
    const auto colon = line.find(':');
    const std::string_view field = line.substr(0, colon);
    std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
    if (value.starts_with(' '))
        value.remove_prefix(1);
    if (field == "data") {
        // The flag, not emptiness, decides: an empty data line followed by "b" gives a newline and
        // then b.
        if (m_hasData)
            m_data.push_back('\n');
        m_data.append(value);
        m_hasData = true;
    }
    m_line.clear();
}

} // namespace domila
