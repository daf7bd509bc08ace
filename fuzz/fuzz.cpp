// gcdsum_fuzz: feeds mutated inputs to the package's programs and checks that
// each run ends in exit 0 with output of the right shape (and the right
// numbers where they are known) or in exit 2 with the one bad-input line,
// never in a signal, a sanitizer report or a hang.
//
//   gcdsum_fuzz [--seed S] [--inputs N] [--seconds T] [--timeout T] [--jobs J]
//               [--out DIR] PROGRAM... | all
//   gcdsum_fuzz --replay FILE PROGRAM
//
// Prints, per program, how many inputs ran, how many were rejected as bad
// input and every failure with a reproducer file (shrunk, as a case for a
// case file too). Exit status 1 when anything failed.
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "fuzz/fuzz.h"
#include "harness/process.h"

namespace {

using fuzz::Expect;
using fuzz::Target;

// What went wrong in a run, with none for a pass. shrink() compares only this value, so two
// failures of one kind count as the same failure.
enum class Kind { none, hang, sanitizer, signal, status, shape, verdict, answer };

const char* kind_name(Kind k) {
    switch (k) {
        case Kind::none: return "ok";
        case Kind::hang: return "hang";
        case Kind::sanitizer: return "sanitizer report";
        case Kind::signal: return "crash";
        case Kind::status: return "unexpected exit status";
        case Kind::shape: return "malformed output";
        case Kind::verdict: return "wrong verdict";
        case Kind::answer: return "wrong answer";
    }
    return "?";
}

// The outcome of one run. A rejected input is a pass, so rejected is only set together with
// Kind::none, and the counts in main() rely on that.
struct Verdict {
    Kind kind = Kind::none;
    std::string detail;
    bool rejected = false;  // exit 2 with the bad-input line
};

// Makes arbitrary bytes printable on one line. max counts bytes of s, not characters of the
// result, which can be up to four times as long, plus the dots.
std::string visible(std::string_view s, std::size_t max = 200) {
    std::string v;
    // The byte has to be unsigned: as a negative char, 0xff would be widened to an int and print
    // as ffffffff instead of ff.
    for (unsigned char c : s.substr(0, max)) {
        if (c == '\n') v += "\\n";
        else if (c == '\t') v += "\\t";
        else if (c == '\r') v += "\\r";
        else if (c == '"' || c == '\\') v += std::string("\\") + static_cast<char>(c);
        else if (c < 0x20 || c >= 0x7f) {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02x", c);
            v += b;
        } else {
            v += static_cast<char>(c);
        }
    }
    if (s.size() > max) v += "...";
    return v;
}

// Decimal as written for a signed integer: no plus, no leading zeros, no "-0".
bool plain_integer(std::string_view t, std::int64_t& v) {
    // fuzz::integer() takes "+5", "007" and "-0", which may stand in an input, so these spellings
    // are ruled out before it checks the digits and the range.
    if (t.empty() || t[0] == '+') return false;
    const std::string_view digits = t[0] == '-' ? t.substr(1) : t;
    if (digits.empty() || (digits[0] == '0' && (digits.size() > 1 || t[0] == '-'))) return false;
    const auto x = fuzz::integer(t);
    if (!x) return false;
    v = *x;
    return true;
}

// Lines of one integer each; false when anything else is there.
bool answer_lines(std::string_view out, std::vector<std::int64_t>& values) {
    // Empty text passes with no values, so callers must also compare the count. Values are
    // appended, and those read before a bad line stay in the vector.
    while (!out.empty()) {
        const std::size_t nl = out.find('\n');
        if (nl == std::string_view::npos) return false;
        std::int64_t v;
        if (!plain_integer(out.substr(0, nl), v)) return false;
        values.push_back(v);
        out.remove_prefix(nl + 1);
    }
    return true;
}

// Joins the numbers with blanks for a message, at most the first 12, so that a long answer list
// doesn't flood the report.
std::string list(const std::vector<std::int64_t>& v) {
    std::string s;
    for (std::size_t i = 0; i < v.size() && i < 12; ++i) s += (i ? " " : "") + std::to_string(v[i]);
    if (v.size() > 12) s += " ...";
    return s;
}

// Turns one finished run into a verdict. The first check that fails decides the kind, so the order
// matters: how the process ended comes first, then whether the input should have been accepted,
// then the shape of the output, and last its numbers.
Verdict judge(const Target& t, const std::string& in, const harness::RunResult& r) {
    const std::string name(t.program->name);
    auto fail = [](Kind k, std::string d) { return Verdict{k, std::move(d), false}; };
    if (r.timed_out) return fail(Kind::hang, "still running at the time bound");
    // Looked for before signal and exit status, because a sanitizer may end the process either way
    // and the run would otherwise be filed as a crash or an odd status.
    for (const char* mark : {"Sanitizer", "runtime error:"})
        if (r.err.find(mark) != std::string::npos) return fail(Kind::sanitizer, visible(r.err, 600));
    if (r.signal != 0) return fail(Kind::signal, "signal " + std::to_string(r.signal) + ", stderr \"" + visible(r.err) + "\"");
    if (r.exit_code != 0 && r.exit_code != 2)
        return fail(Kind::status, "exit " + std::to_string(r.exit_code) + ", stderr \"" + visible(r.err) + "\"");

    // Worked out from the input alone, and only once the run has ended with status 0 or 2, the two
    // that need it.
    const Expect e = t.format == fuzz::Format::task ? fuzz::expect_task(t, in) : fuzz::expect_side(t, in);

    if (r.exit_code == 2) {
        const std::string head = name + ": bad input: ";
        // The prefix test comes first, so err is not empty when back() is called. The last test
        // makes the first line feed also the final byte, which means exactly one line.
        if (r.err.rfind(head, 0) != 0 || r.err.back() != '\n' || r.err.find('\n') + 1 != r.err.size())
            return fail(Kind::shape, "exit 2 without one bad-input line: \"" + visible(r.err) + "\"");
        if (e.known && e.valid) return fail(Kind::verdict, "rejected an input within its limits: " + visible(r.err));
        // A program that isn't online must reject before it writes anything. An online one has
        // already answered the queries before the bad one: if the third query is bad, exactly two
        // answers must be there.
        if (!t.online) {
            if (!r.out.empty()) return fail(Kind::shape, "rejected, yet wrote \"" + visible(r.out) + "\"");
        } else {
            std::vector<std::int64_t> got;
            if (!answer_lines(r.out, got)) return fail(Kind::shape, "rejected after writing \"" + visible(r.out) + "\"");
            if (e.known && static_cast<std::int64_t>(got.size()) != e.answered)
                return fail(Kind::shape, "rejected after " + std::to_string(got.size()) + " answers, expected the " +
                                             std::to_string(e.answered) + " before the bad query");
            // have_values is off for solvers that are not exact and once the ranges get too long
            // to check directly; e.values may then be incomplete and must not be compared.
            if (e.known && e.have_values && got != e.values)
                return fail(Kind::answer, "answers before the bad query " + list(got) + ", expected " + list(e.values));
        }
        return Verdict{Kind::none, "", true};
    }

    if (!r.err.empty()) return fail(Kind::shape, "exit 0 with stderr \"" + visible(r.err) + "\"");
    if (!e.valid) return fail(Kind::verdict, "accepted an input outside its limits");
    switch (t.format) {
        case fuzz::Format::task: {
            std::string_view out = r.out;
            // Takes off just the extra line feed: "3\n5\n\n" becomes "3\n5\n", and with no queries
            // "\n" becomes empty. Left in place, it would read as an empty line and be refused by
            // answer_lines().
            if (t.trailer) {
                if (out.empty() || out.back() != '\n') return fail(Kind::shape, "no final extra line feed");
                out.remove_suffix(1);
            }
            std::vector<std::int64_t> got;
            if (!answer_lines(out, got) || static_cast<std::int64_t>(got.size()) != e.answered)
                return fail(Kind::shape, std::to_string(e.answered) + " answer lines expected, got \"" + visible(r.out) + "\"");
            if (e.have_values && got != e.values)
                return fail(Kind::answer, "answers " + list(got) + ", expected " + list(e.values));
            break;
        }
        case fuzz::Format::cyclewalk: {
            // The input was found valid above, so the first token exists and is a number of at
            // least 1; neither tok[0] nor *n needs a check.
            const auto tok = fuzz::tokens(in);
            const auto n = fuzz::integer(std::string_view(in).substr(tok[0].at, tok[0].len));
            std::vector<std::int64_t> got;
            std::string_view out = r.out;
            // Each number, the last one too, is followed by a blank, so for n = 2 the output looks
            // like "4 7 \n". The loop stops at the line feed, and the test after it demands that
            // nothing follows.
            while (!out.empty() && out[0] != '\n') {
                const std::size_t sp = out.find(' ');
                std::int64_t v;
                if (sp == std::string_view::npos || !plain_integer(out.substr(0, sp), v))
                    return fail(Kind::shape, "not numbers each followed by a blank: \"" + visible(r.out) + "\"");
                got.push_back(v);
                out.remove_prefix(sp + 1);
            }
            if (out != "\n" || static_cast<std::int64_t>(got.size()) != *n)
                return fail(Kind::shape, std::to_string(*n) + " numbers and a line feed expected, got \"" + visible(r.out) + "\"");
            // The model gives nothing when the walk would take too long; the run is then judged by
            // its shape and count alone.
            if (const auto want = fuzz::cyclewalk_model(in); want && got != *want)
                return fail(Kind::answer, "printed " + list(got) + ", expected " + list(*want));
            break;
        }
        case fuzz::Format::sumdiff: {
            // A count of exactly one is what makes got[0] below valid.
            std::vector<std::int64_t> got;
            if (!answer_lines(r.out, got) || got.size() != 1)
                return fail(Kind::shape, "one line with a number expected, got \"" + visible(r.out) + "\"");
            if (const auto want = fuzz::sumdiff_model(in); want && got[0] != *want)
                return fail(Kind::answer, "printed " + std::to_string(got[0]) + ", expected " + std::to_string(*want));
            break;
        }
    }
    return {};
}

struct Options {
    std::uint64_t seed = 1;
    // Without --inputs there is no practical limit on the count, and the time bound ends the run.
    std::uint64_t inputs = std::numeric_limits<std::uint64_t>::max();
    // Time for generating and running inputs, granted to each program anew; timeout below bounds a
    // single run.
    double seconds = 10;
    double timeout = 20;
    unsigned jobs = 1;
    std::string out = "fuzz-failures";
};

// Fuzzing, shrinking and replay all go through here, so a reproducer is judged by the same rules
// as the input that first failed.
Verdict run_one(const Target& t, const std::string& path, const std::string& in, const Options& o) {
    return judge(t, in, harness::run(path, in, {}, o.timeout));
}

// Drops tokens, then bytes, while the failure stays of the same kind.
std::string shrink(const Target& t, const std::string& path, std::string in, Kind kind, const Options& o) {
    // Each try on a hang can last the full timeout, so only 6 are allowed: at the default 20
    // seconds that is already two minutes.
    int budget = kind == Kind::hang ? 6 : 300;
    // Tests the budget before running, so no process is started once it is used up. A candidate
    // that fails in another way is turned down, which keeps the search on the failure it was
    // given.
    auto still = [&](const std::string& s) { return budget-- > 0 && run_one(t, path, s, o).kind == kind; };
    for (bool progress = true; progress && budget > 0;) {
        progress = false;
        const auto tok = fuzz::tokens(in);
        // Goes from the last token to the first. After a removal the spans in tok no longer fit
        // the text, hence the break and a fresh split in the next round.
        for (std::size_t i = tok.size(); i-- > 0 && budget > 0;) {
            std::string s = in;
            s.erase(tok[i].at, tok[i].len);
            if (still(s)) {
                in = s;
                progress = true;
                break;
            }
        }
        // Bytes are tried only when no single token can go any more, since dropping a whole token
        // shortens the text faster.
        if (progress) continue;
        // Pieces start at half the text and are halved down to one byte: 10 bytes are tried in
        // pieces of 5, 2 and 1. Any success goes back to the token pass.
        for (std::size_t chunk = std::max<std::size_t>(in.size() / 2, 1); chunk >= 1 && budget > 0; chunk /= 2) {
            for (std::size_t at = 0; at + chunk <= in.size() && budget > 0; at += chunk) {
                std::string s = in;
                s.erase(at, chunk);
                if (still(s)) {
                    in = s;
                    progress = true;
                    break;
                }
            }
            // Leaving at one byte without progress also ends the outer loop, as nothing smaller is
            // left to try.
            if (progress || chunk == 1) break;
        }
    }
    return in;
}

// index and the seed together are enough to generate the original input again. input may later be
// replaced by a shrunk text, while verdict stays that of the first run.
struct Failure {
    std::uint64_t index;
    Verdict verdict;
    std::string input, file;
};

struct Tally {
    std::uint64_t ran = 0, rejected = 0;
    std::vector<Failure> failures;
};

// Fuzzes one program from several threads, then shrinks and saves the failures on the calling
// thread once all workers have ended.
Tally fuzz_program(const Target& t, const Options& o) {
    const std::string name(t.program->name);
    const std::string path = harness::program_path(name);
    Tally tally;
    std::mutex m;
    std::atomic<std::uint64_t> next{0};
    std::atomic<int> failures{0};  // a broken program is not worth more than a screenful
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(o.seconds);
    auto work = [&] {
        while (true) {
            // Each index is handed out once. As an input depends only on seed and index, the
            // thread that takes it makes no difference to what is run.
            const std::uint64_t i = next++;
            // Tested only between runs, so runs under way still finish and count: with 4 jobs, 19
            // failures can grow to 23 before all the workers stop.
            if (i >= o.inputs || std::chrono::steady_clock::now() >= deadline || failures >= 20) return;
            const std::string in = fuzz::fuzz_input(t, o.seed, i);
            const Verdict v = run_one(t, path, in, o);
            // Taken only after the run, so that the programs themselves run in parallel and just
            // the counting is serialized.
            std::lock_guard<std::mutex> lock(m);
            ++tally.ran;
            if (v.rejected) ++tally.rejected;
            if (v.kind != Kind::none) {
                tally.failures.push_back({i, v, in, ""});
                ++failures;
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned j = 0; j < o.jobs; ++j) pool.emplace_back(work);
    for (auto& th : pool) th.join();

    // Threads finish in no fixed order. Sorting makes the report follow the input numbers and
    // picks the lowest ones for shrinking.
    std::sort(tally.failures.begin(), tally.failures.end(), [](const Failure& a, const Failure& b) { return a.index < b.index; });
    int shrunk = 0;
    for (Failure& f : tally.failures) {
        // Shrinking can take hundreds of runs and isn't covered by the deadline, so only the first
        // five failures get it; the rest are saved as they are.
        if (shrunk++ < 5) f.input = shrink(t, path, f.input, f.verdict.kind, o);
        // The result is ignored because the directory usually exists already, at the latest from
        // the second failure on.
        mkdir(o.out.c_str(), 0755);
        f.file = o.out + "/" + name + "-" + std::to_string(o.seed) + "-" + std::to_string(f.index) + ".in";
        // Binary, since inputs may hold any byte, and a reproducer has to match them exactly.
        std::ofstream(f.file, std::ios::binary) << f.input;
    }
    return tally;
}

int usage() {
    std::cerr << "usage: gcdsum_fuzz [--seed S] [--inputs N] [--seconds T] [--timeout T] [--jobs J] [--out DIR] "
                 "PROGRAM... | all\n       gcdsum_fuzz --replay FILE PROGRAM\n";
    return 64;
}

// The pointer leads into programs::table, and the Target built from it keeps using that entry. An
// unknown name gives null, which callers must check.
const programs::Program* find(std::string_view name) {
    for (const programs::Program& p : programs::table)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::vector<std::string> names;
    std::string replay;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i past the value, so the loop doesn't take it for a program name. An option at the
        // end of the line without its value exits with the usage text.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) std::exit(usage());
            return argv[++i];
        };
        if (a == "--seed") o.seed = std::stoull(value());
        else if (a == "--inputs") o.inputs = std::stoull(value());
        else if (a == "--seconds") o.seconds = std::stod(value());
        else if (a == "--timeout") o.timeout = std::stod(value());
        else if (a == "--jobs") o.jobs = std::max(1u, static_cast<unsigned>(std::stoul(value())));
        else if (a == "--out") o.out = value();
        else if (a == "--replay") replay = value();
        else if (a.rfind("--", 0) == 0) return usage();
        else names.push_back(a);
    }
    // Only "all" on its own is special. It skips programs that are not built, whereas one named
    // explicitly must be there or the run stops with status 64.
    if (names.size() == 1 && names[0] == "all") {
        names.clear();
        for (const programs::Program& p : programs::table)
            if (access(harness::program_path(std::string(p.name)).c_str(), X_OK) == 0) names.emplace_back(p.name);
    }
    if (names.empty()) return usage();

    // Replay runs the file once against the first name and ignores the others. A rejection as bad
    // input counts as success here too.
    if (!replay.empty()) {
        const programs::Program* p = find(names[0]);
        if (p == nullptr) return usage();
        std::ifstream f(replay, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        const Verdict v = run_one(fuzz::target(*p), harness::program_path(names[0]), ss.str(), o);
        std::cout << names[0] << ": " << (v.kind == Kind::none ? (v.rejected ? "rejected as bad input" : "accepted")
                                                              : std::string(kind_name(v.kind)) + ": " + v.detail)
                  << '\n';
        return v.kind == Kind::none ? 0 : 1;
    }

    bool failed = false;
    for (const std::string& name : names) {
        const programs::Program* p = find(name);
        if (p == nullptr) {
            std::cerr << "gcdsum_fuzz: no program " << name << " in the table\n";
            return 64;
        }
        if (access(harness::program_path(name).c_str(), X_OK) != 0) {
            std::cerr << "gcdsum_fuzz: " << harness::program_path(name) << " is not built\n";
            return 64;
        }
        const auto start = std::chrono::steady_clock::now();
        const Tally tally = fuzz_program(fuzz::target(*p), o);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        char secs[32];
        std::snprintf(secs, sizeof secs, "%.1f", took);
        // Rejected runs and failures never overlap, so the subtraction can't wrap: 100 inputs with
        // 30 rejected and 2 failures leave 68 accepted.
        std::cout << name << ": seed " << o.seed << ", " << tally.ran << " inputs, " << tally.rejected
                  << " rejected as bad input, " << tally.ran - tally.rejected - tally.failures.size() << " accepted, "
                  << tally.failures.size() << " failures (" << secs << " s)\n";
        for (const Failure& f : tally.failures) {
            std::cout << "  FAIL input " << f.index << ": " << kind_name(f.verdict.kind) << ": " << f.verdict.detail
                      << "\n    reproducer " << f.file << " (" << name << " < " << f.file << ")\n"
                      << "    case fuzz " << f.index << "\n    in \"" << visible(f.input, 4000) << "\"\n";
        }
        // A run that tested nothing, as with --inputs 0, must not look like a pass.
        if (tally.ran == 0) {
            std::cout << "  FAIL no input ran\n";
            failed = true;
        }
        failed = failed || !tally.failures.empty();
        // Shows each program's result as soon as it is done, even when the output goes to a file
        // or pipe.
        std::cout.flush();
    }
    return failed ? 1 : 0;
}
