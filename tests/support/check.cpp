/*
 * Runs solvers on generated instances and turns the outcome into text, empty when nothing is
 * wrong, so a caller can pass a reason upwards and put the program's name in front.
 * check_large_run chooses the path by the kind in the program's row: an exact solver is also
 * compared with gcdsum_stress over its whole output, the others are held against their model
 * alone. Both paths take the trailer off before check_large, which expects one line per query. The
 * row lookups read programs::table and hand out references or pointers into it, not copies.
 */
#include "tests/support/check.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>

#include "gen/families.h"

namespace support {

std::string answers_text(const std::vector<std::int64_t>& answers) {
    std::string s;
    for (std::int64_t v : answers) s += std::to_string(v) + '\n';
    return s;
}

// getline drops the final line feed, so "1\n2" and "1\n2\n" both give two lines; callers that care
// about the last byte must look at the text itself.
std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream is(s);
    for (std::string line; std::getline(is, line);) out.push_back(line);
    return out;
}

std::string compare(const gen::Instance& in, const std::string& expected, const RunResult& got) {
    std::ostringstream msg;
    // A failed run is reported by its status first, since its output would likely differ anyway
    // and hide the cause.
    if (got.exit_code != 0 || got.timed_out) {
        msg << got.status() << ", stderr: " << got.err.substr(0, 300);
        return msg.str();
    }
    if (got.out == expected) return "";
    const auto e = lines(expected), g = lines(got.out);
    // Runs to the end of the longer list, so a missing or surplus line shows up as (nothing) on
    // one side.
    for (std::size_t k = 0; k < e.size() || k < g.size(); ++k) {
        const std::string ek = k < e.size() ? e[k] : "(nothing)", gk = k < g.size() ? g[k] : "(nothing)";
        if (ek != gk) {
            msg << "query " << k + 1;
            if (k < in.queries.size()) msg << " (" << in.queries[k].first << ", " << in.queries[k].second << ")";
            msg << ": expected " << ek << ", got " << gk;
            break;
        }
    }
    if (msg.str().empty()) msg << "output differs in its line ends or final line feed";
    if (in.a.size() <= 30) {
        msg << "; instance:\n" << in.text();
    }
    return msg.str();
}

std::uint64_t seed(std::uint64_t fixed) {
    // The variable replaces the fixed seed in each test that calls this; text that is no number
    // reads as 0.
    if (const char* s = std::getenv("GCDSUM_SEED")) return std::strtoull(s, nullptr, 10);
    return fixed;
}

std::string replay_hint(std::uint64_t seed) {
    return "seed " + std::to_string(seed) + "; replay with GCDSUM_SEED=" + std::to_string(seed) +
           " and --gtest_filter set to this test";
}

}  // namespace support

namespace support {

std::string trailer(const programs::Program& p) { return p.trailer == programs::Trailer::line_feed ? "\n" : ""; }

const programs::Program& row(std::string_view name) {
    for (const programs::Program& p : programs::table)
        if (p.name == name) return p;
    throw std::runtime_error("no program " + std::string(name) + " in common/programs.h");
}

std::vector<const programs::Program*> solver_rows() {
    std::vector<const programs::Program*> rows;
    for (const programs::Program& p : programs::table)
        if (p.kind != programs::Kind::side) rows.push_back(&p);
    return rows;
}

std::vector<const programs::Program*> solver_rows(programs::QueryOrder order) {
    std::vector<const programs::Program*> rows;
    for (const programs::Program* p : solver_rows())
        if (p->order == order) rows.push_back(p);
    return rows;
}

// True needs a file this user may execute, not just one that exists.
bool built(std::string_view name) { return access(program_path(std::string(name)).c_str(), X_OK) == 0; }

gen::Instance large_instance(gen::Family f, std::uint64_t seed, std::int64_t n, std::int64_t q) {
    gen::Recipe s;
    s.family = f;
    s.n = n;
    s.q = q;
    s.seed = seed;
    return gen::generate(s);
}

// The largest product is 720720 x 720720 x n; at n = 1048575 that is about 5.4 x 10^17, well under
// 2^63 - 1, about 9.2 x 10^18.
gen::Instance widest_instance(std::int64_t n, std::uint64_t seed) {
    gen::Recipe s;
    s.family = gen::Family::divisors;
    s.vmax = 720720;
    s.n = n;
    s.q = 200000;
    s.seed = seed;
    return gen::generate(s);
}

std::string check_large(const gen::Instance& in, const RunResult& got, const reference::QueryModel& model) {
    if (got.exit_code != 0 || got.timed_out) return got.status() + ", stderr: " + got.err.substr(0, 300);
    const auto g = lines(got.out);
    // The count must match before the loop below indexes g by query. The last byte is tested apart
    // because lines() hides a missing final line feed.
    if (g.size() != in.queries.size() || (!got.out.empty() && got.out.back() != '\n'))
        return "expected " + std::to_string(in.queries.size()) + " lines, got " + std::to_string(g.size());
    // A long query costs the model O(n K) or more: the first few distinct
    // ones, and every repeat of those (the whole array comes often).
    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> long_answers;
    for (std::size_t k = 0; k < in.queries.size(); ++k) {
        const auto [l, r] = in.queries[k];
        const std::int64_t len = r - l + 1;
        // Queries longer than the model's limit are left unchecked.
        if (len > model.longest) continue;
        std::int64_t want = 0;
        if (len <= 65) {
            want = model.answer(l, r);
        } else if (const auto it = long_answers.find({l, r}); it != long_answers.end()) {
            // A repeat costs a lookup and does not use up one of the six places.
            want = it->second;
        } else if (long_answers.size() < 6) {
            want = long_answers[{l, r}] = model.answer(l, r);
        } else {
            continue;
        }
        if (g[k] != std::to_string(want))
            return "query " + std::to_string(k + 1) + " (" + std::to_string(l) + ", " + std::to_string(r) +
                   "): expected " + std::to_string(want) + ", got " + g[k];
    }
    return "";
}

// got without the trailer, after checking that it is there.
static std::string without_trailer(RunResult& got, const std::string& tail) {
    // A failed run returns no complaint here, so that check_large can report its status and
    // stderr.
    if (got.exit_code != 0) return "";
    // The size test comes first: without it the subtraction would wrap on an output shorter than
    // the tail.
    if (got.out.size() < tail.size() || got.out.compare(got.out.size() - tail.size(), tail.size(), tail) != 0)
        return "the output does not end in the program's trailer";
    got.out.resize(got.out.size() - tail.size());
    return "";
}

std::string check_large_exact(const programs::Program& p, const gen::Instance& in) {
    const std::string program(p.name), text = in.text(), tail = trailer(p);
    RunResult got = run_program(program, text);
    // gcdsum_stress is the yardstick wherever its own limits reach.
    const programs::Program& stress_row = row("gcdsum_stress");
    if (program != "gcdsum_stress" && static_cast<std::int64_t>(in.a.size()) <= stress_row.n_max &&
        static_cast<std::int64_t>(in.queries.size()) <= stress_row.q_max) {
        const RunResult stress = run_program("gcdsum_stress", text);
        if (stress.exit_code != 0) return "gcdsum_stress: " + stress.status();
        // This needs the untouched output, so it stands before without_trailer, which shortens
        // got.out. A failed run skips it and is reported by check_large.
        if (got.exit_code == 0 && got.out != stress.out + tail) {
            const std::string why = compare(in, stress.out + tail, got);
            return program + " differs from gcdsum_stress: " + (why.empty() ? "in its bytes" : why);
        }
    }
    std::string why = without_trailer(got, tail);
    if (why.empty()) why = check_large(in, got, reference::query_model(p, in.a));
    return why.empty() ? "" : program + ": " + why;
}

std::string check_large_run(const programs::Program& p, const gen::Instance& in) {
    if (p.kind == programs::Kind::exact) return check_large_exact(p, in);
    RunResult got = run_program(std::string(p.name), in.text());
    std::string why = without_trailer(got, trailer(p));
    if (why.empty()) why = check_large(in, got, reference::query_model(p, in.a));
    return why.empty() ? "" : std::string(p.name) + ": " + why;
}

// n must reach the first refused value, otherwise the array fits and there is nothing to refuse.
std::string check_refuses_overflowing_values(const std::string& program, std::int64_t n) {
    gen::Instance in;
    in.a.assign(static_cast<std::size_t>(n), programs::value_max);
    in.queries = {{1, n}};
    const RunResult r = run_program(program, in.text());
    // The first count of all-maximum values whose sum times the maximum passes 2^63 - 1.
    const std::int64_t first = std::numeric_limits<std::int64_t>::max() / programs::value_max / programs::value_max + 1;
    // With 6000010 as the maximum the two divisions give 256203, so value 256204 is the one named.
    const std::string want = program + ": bad input: value " + std::to_string(first) +
                             ": the values so far let gcd x sum exceed the 64-bit answer range\n";
    if (r.exit_code != 2 || !r.out.empty() || r.err != want) return r.status() + ", stderr: " + r.err;
    return "";
}

}  // namespace support
