#pragma once

#include "core/model/domilaerror.h"

#include <string>

namespace domila::test {

// The user-facing text of the DomilaError that work throws, or "no error".
template<typename Work>
std::string errorText(Work &&work)
{
    try {
        work();
    } catch (const DomilaError &error) {
        return error.what();
    }
    return "no error";
}

} // namespace domila::test
