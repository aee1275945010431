/*
 * Checks that the event stream reader gives back the data of each event, however the bytes arrive,
 * and skips events that are too large.
 */
#include "core/net/eventstream.h"

#include <gtest/gtest.h>

namespace domila {
namespace {

// The same stream in every cut the network could make gives the same events.
TEST(EventStreamReader, ReadsEventsWhereverTheStreamIsCut)
{
    // Mixes the three line endings, and holds a comment, an id and a retry that give no event. Two
    // data lines join with a line feed.
    const std::string stream = ": hi\r\n\r\nid: 1:0\r\ndata: [1,\r\ndata: 2]\r\n\r\nevent: x\rdata: three\r\rdata:four\n\nretry: 5\n\n";
    const std::vector<std::string> expected = {"[1,\n2]", "three", "four"};
    // One byte at a time splits each \r\n pair between two calls.
    for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, stream.size()}) {
        SCOPED_TRACE(piece);
        EventStreamReader reader;
        std::vector<std::string> events;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            for (auto &event : reader.feed(std::string_view(stream).substr(at, piece)))
                events.push_back(std::move(event));
        }
        EXPECT_EQ(events, expected);
    }
}

TEST(EventStreamReader, DropsAnEventLargerThanItHoldsAndGoesOn)
{
    EventStreamReader reader;
    EXPECT_TRUE(reader.feed("data: " + std::string(EventStreamReader::maxEventBytes + 10, 'x') + "\n\n").empty());
    // The same reader is used again, so nothing of the dropped event may remain.
    EXPECT_EQ(reader.feed("data: small\n\n"), std::vector<std::string>{"small"});
}

} // namespace
} // namespace domila
