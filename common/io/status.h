// The exit statuses of every program, and what each says. A reader of
// standard output that went away ends a program by SIGPIPE instead.
#pragma once

namespace input::status {

inline constexpr int done = 0;
// Bad input, or a command-line argument (the programs take none but --help):
// "PROGRAM: bad input: WHAT" or "PROGRAM: unknown argument ...".
inline constexpr int bad_input = 2;
// "PROGRAM: out of memory".
inline constexpr int out_of_memory = 3;
// "PROGRAM: cannot read standard input: REASON" or
// "PROGRAM: cannot write standard output: REASON" (REASON from strerror).
inline constexpr int io_failure = 4;

}  // namespace input::status
