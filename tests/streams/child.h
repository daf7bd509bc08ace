// A program of the package run with its standard streams set up the ways the
// stream tests need: input from a pipe, a file, a directory or nothing;
// output to a pipe, /dev/full or nothing; optionally an address-space limit.
// The pipes stay open for a conversation (send a line, wait for a line).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace streams {

enum class In { pipe, file, directory, closed };
// gone: a pipe whose reading end is closed before the program starts.
enum class Out { pipe, full, closed, gone };

struct Plan {
    std::vector<std::string> args;
    In in = In::pipe;
    std::string file;       // In::file: the path
    Out out = Out::pipe;
    long address_space = 0;  // bytes; 0: no limit
    // The program's ends of the pipes are non-blocking, as a parent that
    // shares them may leave them: reads and writes can fail with EAGAIN.
    bool nonblocking = false;
};

class Child {
public:
    Child(const std::string& path, const Plan& plan);
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child();

    // Writes all of s to the child's standard input (In::pipe).
    void send(const std::string& s);
    void close_input();
    // The next line of standard output (without its line feed), or nothing
    // if none is complete within the time.
    std::optional<std::string> line(std::chrono::milliseconds within);
    // Whether any output byte arrives within the time.
    bool output_within(std::chrono::milliseconds within);

    struct Ended {
        std::string out, err;  // all that was still unread
        int exit_code = -1;    // -1: ended by a signal
        int signal = 0;
        bool timed_out = false;
    };
    // Closes the input, collects the rest of both outputs and waits.
    Ended finish(std::chrono::milliseconds within = std::chrono::seconds(120));

private:
    int pid_ = -1, in_ = -1, out_ = -1, err_ = -1;
    std::string pending_;      // output read past the last line handed out
    std::string err_pending_;  // standard error read so far
};

// The whole run at once: input sent, everything collected.
Child::Ended run(const std::string& path, const Plan& plan, const std::string& input = "");

std::string program_path(const std::string& name);

}  // namespace streams
