// Runs a program of the package on given standard input and collects what it
// did: standard output and error, exit status or signal, and whether it had
// to be killed for running too long.
#pragma once

#include <string>
#include <vector>

namespace harness {

struct RunResult {
    std::string out;
    std::string err;
    int exit_code = -1;    // the exit status, or -1 when ended by a signal
    int signal = 0;        // the signal that ended it, or 0
    bool timed_out = false;
    double seconds = 0;    // wall time

    // "exit 0", "exit 2", "signal 11", "timed out": for failure messages.
    std::string status() const;
};

// The built program of that name (build tree's bin/).
std::string program_path(const std::string& name);

RunResult run(const std::string& path, const std::string& input, const std::vector<std::string>& args = {},
              double timeout_seconds = 120);

// The same, for a program of the package by name.
inline RunResult run_program(const std::string& name, const std::string& input, double timeout_seconds = 120) {
    return run(program_path(name), input, {}, timeout_seconds);
}

}  // namespace harness
