// Runs a program's main inside the fuzzing process: standard input read from
// a string, standard output collected into one. The streams are switched to
// unsynchronised mode once beforehand, since the first switch replaces their
// buffers and would undo the redirection.
#pragma once

#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "common/input.h"

namespace fuzz {

struct InProcessRun {
    int status;
    std::string out;
};

inline void prepare_streams() {
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
}

template <class Main>
InProcessRun run_in_process(Main main, std::string_view input) {
    std::stringbuf in{std::string(input), std::ios::in};
    std::stringbuf out{std::ios::out};
    std::streambuf* const old_in = std::cin.rdbuf(&in);
    std::streambuf* const old_out = std::cout.rdbuf(&out);
    std::cin.clear();
    const int status = main();
    input::out().flush();
    std::cout.flush();
    std::cin.rdbuf(old_in);
    std::cout.rdbuf(old_out);
    return {status, out.str()};
}

}  // namespace fuzz
