#pragma once

#include <iosfwd>

namespace domila::cli {

// What every sub-command shares: the output choice and the streams.
struct Context {
    bool json = false;
    std::ostream &out;
    std::istream &in;
};

} // namespace domila::cli
