// How every program ends when its streams fail or its arguments are wrong,
// and when memory runs out: the status and the one line on standard error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "common/programs.h"
#include "tests/streams/child.h"
#include "tests/streams/sanitizer.h"
#include "tests/support/cases.h"

namespace {

using streams::In;
using streams::Out;
using streams::Plan;

// A small valid input of the program's format, with output.
std::string small_input(const programs::Program& p) {
    if (p.name == "sumdiff") return "1 2 3\n";
    if (p.name == "cyclewalk") return "3 1\n2 3 1\n";
    return "3 2\n1 2 3\n1 3\n2 2\n";
}

std::string temp_file(const std::string& contents) {
    char name[] = "/tmp/streams-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    close(fd);
    std::ofstream(name, std::ios::binary) << contents;
    return name;
}

struct File {
    std::string path;
    explicit File(const std::string& contents) : path(temp_file(contents)) {}
    ~File() { std::remove(path.c_str()); }
};

bool built(const programs::Program& p) { return access(streams::program_path(std::string(p.name)).c_str(), X_OK) == 0; }

struct Way {
    const char* name;
    std::vector<std::string> args;
    In in;
    Out out;
    int status;
    std::string err;  // after "PROGRAM: "; empty: nothing on standard error
};

TEST(Endings, EveryProgramEveryWay) {
    const std::string cannot_write = "cannot write standard output: ";
    const std::string cannot_read = "cannot read standard input: ";
    const std::string usage = "; usage: PROGRAM < INPUT (PROGRAM --help says more)";
    // A directory as standard input proves that a run which must not read
    // did not: a read would fail with status 4.
    const Way ways[] = {
        {"stdout is /dev/full", {}, In::file, Out::full, 4, cannot_write + std::strerror(ENOSPC)},
        {"stdout closed", {}, In::file, Out::closed, 4, cannot_write + std::strerror(EBADF)},
        {"stdin is a directory", {}, In::directory, Out::pipe, 4, cannot_read + std::strerror(EISDIR)},
        {"stdin closed", {}, In::closed, Out::pipe, 4, cannot_read + std::strerror(EBADF)},
        {"--help", {"--help"}, In::directory, Out::pipe, 0, ""},
        {"--help to /dev/full", {"--help"}, In::directory, Out::full, 4, cannot_write + std::strerror(ENOSPC)},
        {"unknown argument", {"-n"}, In::directory, Out::pipe, 2, "unknown argument \"-n\"" + usage},
        {"--help and more", {"--help", "1"}, In::directory, Out::pipe, 2, "unknown argument \"--help\"" + usage},
    };
    int ran = 0;
    for (const programs::Program& p : programs::table) {
        if (!built(p)) continue;
        ++ran;
        const std::string name(p.name);
        const File input(small_input(p));
        for (const Way& w : ways) {
            SCOPED_TRACE(name + ", " + w.name);
            Plan s;
            s.args = w.args;
            s.in = w.in;
            s.file = input.path;
            s.out = w.out;
            const auto r = streams::run(streams::program_path(name), s);
            ASSERT_FALSE(r.timed_out);
            ASSERT_EQ(r.signal, 0) << r.err;
            EXPECT_EQ(r.exit_code, w.status) << r.err;
            std::string err = w.err;
            for (std::size_t at; (at = err.find("PROGRAM")) != std::string::npos;) err.replace(at, 7, name);
            EXPECT_EQ(r.err, w.err.empty() ? "" : name + ": " + err + "\n");
            if (w.status == 0) {
                // The usage text: its first line, the limits from the table, the statuses.
                EXPECT_EQ(r.out.rfind("usage: " + name + " < INPUT\n", 0), 0u) << r.out;
                if (p.kind != programs::Kind::side || p.name == "cyclewalk") {
                    EXPECT_NE(r.out.find(std::to_string(p.n_max)), std::string::npos) << r.out;
                }
                if (p.kind != programs::Kind::side) {
                    EXPECT_NE(r.out.find(std::to_string(p.q_max)), std::string::npos) << r.out;
                }
                EXPECT_NE(r.out.find("\n  4  standard input cannot be read"), std::string::npos) << r.out;
            } else if (w.out == Out::pipe) {
                EXPECT_EQ(r.out, "");
            }
        }
    }
    EXPECT_GT(ran, 0) << "no program built in " << GCDSUM_BIN_DIR;
}

// A reader that went away ends the program by SIGPIPE, quietly, as in a pipeline.
TEST(Endings, ReaderGoneIsSigpipe) {
    for (const programs::Program& p : programs::table) {
        if (!built(p)) continue;
        const std::string name(p.name);
        SCOPED_TRACE(name);
        const File input(small_input(p));
        Plan s;
        s.in = In::file;
        s.file = input.path;
        s.out = Out::gone;
        const auto r = streams::run(streams::program_path(name), s);
        EXPECT_EQ(r.signal, SIGPIPE) << "status " << r.exit_code << ", " << r.err;
        EXPECT_EQ(r.err, "");
    }
}

// Standard input as a regular file is mapped, not read: the messages must be
// the same as from a pipe, line and column included.
TEST(Endings, FileAndPipeSayTheSame) {
    const programs::Program& p = programs::get("gcdsum_fenwick");
    if (!built(p)) GTEST_SKIP() << "gcdsum_fenwick not built";
    auto cases = support::load_cases(std::string(GCDSUM_SOURCE_DIR) + "/tests/support/bad_input.txt");
    // Places past the first block of a read: a long gap between a query's
    // ends, and a bad value after a long run of blanks.
    support::Case gap;
    gap.name = "reversed query across a long gap";
    gap.in = "3 1\n1 2 3\n3" + std::string(1500000, '\n') + "1\n";
    gap.exit_code = 2;
    gap.has_err = true;
    gap.err = "PROGRAM: bad input: query 1: left end 3 is greater than right end 1 (line 3, column 1)";
    support::Case blanks;
    blanks.name = "bad value after long blanks";
    blanks.in = "2 0\n1" + std::string(2500000, ' ') + "x2\n";
    blanks.exit_code = 2;
    blanks.has_err = true;
    blanks.err = "PROGRAM: bad input: value 2: \"x2\" is not an integer (line 2, column 2500002)";
    cases.push_back(gap);
    cases.push_back(blanks);
    const std::string path = streams::program_path("gcdsum_fenwick");
    for (const support::Case& c : cases) {
        SCOPED_TRACE(c.name);
        const File input(c.in);
        Plan from_file;
        from_file.in = In::file;
        from_file.file = input.path;
        const auto f = streams::run(path, from_file);
        const auto q = streams::run(path, Plan{}, c.in);
        EXPECT_EQ(f.exit_code, c.exit_code) << f.err;
        EXPECT_EQ(f.out, q.out);
        EXPECT_EQ(f.err, q.err);
        if (c.has_err) {
            EXPECT_EQ(f.err, "gcdsum_fenwick" + c.err.substr(7) + "\n");
        }
    }
}

// A big valid instance of the program's format.
std::string big_input(const programs::Program& p) {
    std::string s;
    if (p.name == "cyclewalk") {
        const int n = 2000000;
        s = std::to_string(n) + " 7\n";
        for (int i = 0; i < n; ++i) s += std::to_string((i + 1) % n + 1) + ' ';
        return s + "\n";
    }
    const std::int64_t n = std::min<std::int64_t>(p.n_max, 200000), q = 200000;
    s = std::to_string(n) + ' ' + std::to_string(q) + '\n';
    for (std::int64_t i = 0; i < n; ++i) s += std::to_string(i * 7919 % 6000000 + 1) + ' ';
    s += '\n';
    for (std::int64_t k = 0; k < q; ++k) s += std::to_string(k % n + 1) + ' ' + std::to_string(n) + '\n';
    return s;
}

// Just above what the program needs to start: the work cannot fit, and the
// first allocation that fails must end the run with the one line and status 3.
TEST(Endings, OutOfMemory) {
    if (STREAMS_ADDRESS_SANITIZER) GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address-space limit";
    for (const programs::Program& p : programs::table) {
        // sumdiff allocates nothing.
        if (!built(p) || p.name == "sumdiff") continue;
        const std::string name(p.name), path = streams::program_path(name);
        SCOPED_TRACE(name);
        auto starts = [&](long limit) {
            Plan s;
            s.args = {"--help"};
            s.in = In::directory;
            s.address_space = limit;
            const auto r = streams::run(path, s);
            return r.exit_code == 0;
        };
        long lo = 1L << 20, hi = 1L << 30;  // lo fails, hi starts
        ASSERT_TRUE(starts(hi));
        while (hi - lo > (256L << 10)) {
            const long mid = (lo + hi) / 2;
            (starts(mid) ? hi : lo) = mid;
        }
        const File input(big_input(p));
        Plan s;
        s.in = In::file;
        s.file = input.path;
        s.address_space = hi + (3L << 20);
        const auto r = streams::run(path, s);
        ASSERT_EQ(r.signal, 0) << "limit " << s.address_space << ": " << r.err;
        EXPECT_EQ(r.exit_code, 3) << "limit " << s.address_space << ": " << r.err;
        EXPECT_EQ(r.err, name + ": out of memory\n");
    }
}

}  // namespace
