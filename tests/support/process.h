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

// Starts count copies of the program at once and returns their results when all have ended.
[[nodiscard]] std::vector<ProcessResult> runProcessesAtOnce(const std::string &program, const std::vector<std::string> &arguments,
                                                            int count);

} // namespace domila::test
