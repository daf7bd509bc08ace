// Black-box cases: rows of (standard input, expected standard output,
// expected exit status, optionally the exact standard error), kept in case
// files that tests/support/case_runner runs against one program.
//
// Case file format, one directive a line:
//   # comment
//   case NAME           starts a case
//   in "TEXT"           standard input (C escapes: \n \t \r \\ \" \xNN); repeatable, joined
//   in-file PATH        standard input from a file beside the case file
//   out "TEXT"          expected standard output, byte for byte; repeatable, joined
//   exit N              expected exit status (default 0)
//   err "TEXT"          the exact standard error (without its final line feed);
//                       a leading "PROGRAM:" stands for the program's name
//   answers-only        (before the first case) every out below holds the
//                       answers alone: the runner adds the bytes the program's
//                       row in common/programs.h says it writes after them
// A case with exit 2 and no err line must still write exactly one line on
// standard error, "PROGRAM: bad input: ...", and nothing on standard output.
#pragma once

#include <string>
#include <vector>

namespace support {

struct Case {
    std::string name;
    std::string in;
    std::string out;
    int exit_code = 0;
    bool has_err = false;
    std::string err;
    int line = 0;  // where it starts in its file
    bool answers_only = false;
};

// Throws std::runtime_error naming the file and line of a malformed directive.
std::vector<Case> load_cases(const std::string& path);

}  // namespace support
