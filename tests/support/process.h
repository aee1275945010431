#pragma once

#include <string>
#include <vector>

namespace domila::test {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program with the test's environment, feeds it input and collects both outputs.
[[nodiscard]] ProcessResult runProcess(const std::string &program, const std::vector<std::string> &arguments,
                                       const std::string &input = {});

} // namespace domila::test
