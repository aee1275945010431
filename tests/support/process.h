#pragma once

#include <chrono>
#include <optional>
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

// A program that runs beside the test, read line by line as it writes (its errors go to the test's own).
class RunningProcess {
public:
    RunningProcess(const std::string &program, const std::vector<std::string> &arguments);
    // Kills the program if it still runs.
    ~RunningProcess();
    RunningProcess(const RunningProcess &) = delete;
    RunningProcess &operator=(const RunningProcess &) = delete;

    // The next line without its line break; nothing when none came within timeout or output ended.
    [[nodiscard]] std::optional<std::string> readLine(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Sends the signal and waits for the end; the exit code, or 128 + the signal that ended it.
    int stop(int signal);
    [[nodiscard]] int pid() const { return m_pid; }

private:
    int m_pid = -1;
    int m_out = -1;
    std::string m_pending;
};

} // namespace domila::test
