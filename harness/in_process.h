// Runs a program's main inside this process through the input layer's
// harness: input from memory, output and messages into strings, and the
// layer's endings (bad input, out of memory, I/O failure) thrown back here
// instead of exiting, so that the program's own frames unwind.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/input.h"
#include "common/programs.h"

namespace harness {

struct InProcessRun {
    int status;
    bool ended;  // by the layer (status 2, 3 or 4) rather than by main returning
    std::string out, err;
};

struct Ending {
    int status;
};

[[noreturn]] inline void throw_ending(int status) { throw Ending{status}; }

inline InProcessRun run_in_process(const programs::Program& p, int (*main)(), std::string_view input,
                                   std::size_t chunk = 0) {
    InProcessRun run{0, false, {}, {}};
    input::Harness h;
    h.program = &p;
    h.input = input;
    h.output = &run.out;
    h.errors = &run.err;
    h.end = throw_ending;
    h.chunk = chunk;
    input::attach(h);
    try {
        run.status = input::call(main);
    } catch (const Ending& e) {
        run.status = e.status;
        run.ended = true;
    }
    input::detach();
    return run;
}

}  // namespace harness
