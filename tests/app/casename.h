#pragma once

#include <string>

namespace domila::test {

// Names each case of a parameterised test after the case's own `name` field.
struct CaseName {
    template<typename Info>
    std::string operator()(const Info &testCase) const
    {
        return std::string(testCase.param.name);
    }
};

} // namespace domila::test
