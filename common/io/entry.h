// A program's entry: its --help, its refusal of any other argument, and the
// run of its main under the layer's endings.
//
//   int main(int argc, char** argv) {
//       return input::run(programs::get("x"), argc, argv, x::main, x::about);
//   }
//
// about(p) says what the program reads and writes, for --help.
#pragma once

#include <new>
#include <string>
#include <string_view>

#include "common/io/ending.h"
#include "common/io/failure.h"
#include "common/io/harness.h"
#include "common/io/state.h"
#include "common/io/status.h"
#include "common/io/writer.h"
#include "common/programs.h"

namespace input {

using About = std::string (*)(const programs::Program&);

namespace detail {

inline std::string usage(const programs::Program& p) { return "usage: " + std::string(p.name) + " < INPUT"; }

inline std::string help(const programs::Program& p, About about) {
    return usage(p) + "\n\n" + about(p) +
           "\n"
           "Exit status:\n"
           "  0  done\n"
           "  2  bad input (one line on standard error says what and where), or an\n"
           "     argument other than --help\n"
           "  3  out of memory\n"
           "  4  standard input cannot be read or standard output cannot be written\n";
}

}  // namespace detail

inline int run(const programs::Program& p, int argc, char** argv, int (*entry)(), About about) {
    detail::set_program(p);
    std::set_new_handler(detail::new_handler);
    if (argc > 1) {
        if (argc == 2 && std::string_view(argv[1]) == "--help") {
            out().str(detail::help(p, about));
            return finish(status::done);
        }
        detail::say(std::string(p.name) + ": unknown argument \"" + argv[1] + "\"; " + detail::usage(p) + " (" +
                    std::string(p.name) + " --help says more)\n");
        return status::bad_input;
    }
    return call(entry);
}

}  // namespace input
