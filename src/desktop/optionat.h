#pragma once

#include <cstddef>
#include <vector>

namespace domila {

// The chip at index, or nothing when the view asks for one that is not there.
template<typename Option>
[[nodiscard]] const Option *optionAt(const std::vector<Option> &options, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= options.size())
        return nullptr;
    return &options[static_cast<std::size_t>(index)];
}

} // namespace domila
