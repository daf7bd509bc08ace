// Runs the black-box cases of case files against one program:
//   case_runner PROGRAM CASEFILE...
// Each case is a GoogleTest test of its own, named after the file and case.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "tests/support/cases.h"
#include "tests/support/check.h"
#include "harness/process.h"

namespace {

std::string visible(const std::string& s) {
    std::string out;
    // Unsigned, because a negative char would index before the start of the digit table.
    for (unsigned char c : s) {
        // The escape is followed by a real line break, so a failed comparison of long outputs
        // still differs line by line.
        if (c == '\n') out += "\\n\n";
        else if (c == '\t') out += "\\t";
        else if (c == ' ') out += ' ';
        else if (c < 0x20 || c >= 0x7f) out += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
        else out += static_cast<char>(c);
    }
    return out;
}

class CaseTest : public testing::Test {
public:
    CaseTest(std::string program, support::Case c) : program_(std::move(program)), c_(std::move(c)) {}
    void TestBody() override {
        const harness::RunResult r = harness::run(program_, c_.in, {}, 60);
        SCOPED_TRACE("case '" + c_.name + "' at line " + std::to_string(c_.line));
        // ASSERT leaves the body, so a run that timed out or died by a signal is not compared any
        // further.
        ASSERT_FALSE(r.timed_out) << "timed out";
        ASSERT_EQ(r.signal, 0) << "ended by signal " << r.signal << ", stderr: " << r.err;
        EXPECT_EQ(r.exit_code, c_.exit_code) << "stderr: " << r.err;
        const std::string name = program_.substr(program_.find_last_of('/') + 1);
        // The trailer is expected only after a successful run; with another exit status the out
        // text stands as written.
        const std::string out = c_.answers_only && c_.exit_code == 0 ? c_.out + support::trailer(support::row(name)) : c_.out;
        EXPECT_EQ(visible(r.out), visible(out));
        if (c_.has_err) {
            // A shared case file writes PROGRAM where the program's name goes.
            std::string err = c_.err;
            // Seven characters go and the colon stays: for the program cyclewalk, "PROGRAM: bad
            // input" becomes "cyclewalk: bad input".
            if (err.rfind("PROGRAM:", 0) == 0) err = name + err.substr(7);
            EXPECT_EQ(r.err, err + "\n");
        } else if (c_.exit_code == 2) {
            EXPECT_EQ(r.err.rfind(name + ": bad input: ", 0), 0u) << "stderr: " << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "stderr: " << r.err;
            EXPECT_EQ(r.err.back(), '\n');
        } else if (c_.exit_code == 0) {
            EXPECT_EQ(r.err, "");
        }
    }

private:
    std::string program_;
    support::Case c_;
};

}  // namespace

int main(int argc, char** argv) {
    // Takes GoogleTest's own flags out of argv first, so the count and positions below see only
    // the program and its case files.
    testing::InitGoogleTest(&argc, argv);
    if (argc < 3) {
        std::cerr << "usage: case_runner PROGRAM CASEFILE...\n";
        return 2;
    }
    const std::string program = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string file = argv[i];
        std::string suite = file.substr(file.find_last_of('/') + 1);
        // Cut at the first dot: dir/basic.cases.txt gives the suite basic.
        suite = suite.substr(0, suite.find('.'));
        for (const support::Case& c : support::load_cases(file)) {
            // Must come before RUN_ALL_TESTS. The factory runs after the loop variables are gone,
            // so it captures copies; GoogleTest deletes the test it returns.
            testing::RegisterTest(suite.c_str(), c.name.c_str(), nullptr, nullptr, file.c_str(), c.line,
                                  [=]() -> testing::Test* { return new CaseTest(program, c); });
        }
    }
    return RUN_ALL_TESTS();
}
