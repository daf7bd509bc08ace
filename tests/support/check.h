// A program's run held against expected answers (reference/), on small
// instances byte for byte and on large ones by sampled queries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/programs.h"
#include "gen/families.h"
#include "reference/query.h"
#include "harness/process.h"

namespace support {

// The runs checked here are the harness's (harness/process.h).
using harness::program_path;
using harness::run_program;
using harness::RunResult;

// The lines of a program's output, without their line feeds.
std::vector<std::string> lines(const std::string& s);

// Answers in the output format: one per line.
std::string answers_text(const std::vector<std::int64_t>& answers);

// "" when the run exited 0 with exactly the expected output; otherwise what
// differs (exit status, first differing query with expected and got).
std::string compare(const gen::Instance& in, const std::string& expected, const RunResult& got);

// The seed a randomized test uses: GCDSUM_SEED from the environment when set,
// otherwise the test's fixed default.
std::uint64_t seed(std::uint64_t fixed);

// The line a failure message ends with, telling how to replay the seed.
std::string replay_hint(std::uint64_t seed);

// What a program writes after its answers, by its row.
std::string trailer(const programs::Program& p);

// A program's row by name (the tests get names at run time).
const programs::Program& row(std::string_view name);

// The rows of the range gcd-sum solvers, all or those of one query order.
std::vector<const programs::Program*> solver_rows();
std::vector<const programs::Program*> solver_rows(programs::QueryOrder order);

// Whether the program is in the build tree's bin/.
bool built(std::string_view name);

// A large instance of a family (gen/families.h), mixed queries.
gen::Instance large_instance(gen::Family f, std::uint64_t seed, std::int64_t n = 200000, std::int64_t q = 200000);

// n positions of divisor-rich values ≤ 720720, few enough for every
// gcd x sum to fit in 64 bits even at n = 2^20 - 1.
gen::Instance widest_instance(std::int64_t n, std::uint64_t seed);

// A run on a large instance, its trailer already taken off: exit 0, one line
// per query, and the queries the model answers cheaply checked against it
// (every short one, and the first few long ones). "" or what is wrong.
std::string check_large(const gen::Instance& in, const RunResult& got, const reference::QueryModel& model);

// An exact solver on a large instance: check_large against the definition,
// and its whole output equal to gcdsum_stress's followed by its trailer
// where the instance is within gcdsum_stress's limits.
std::string check_large_exact(const programs::Program& p, const gen::Instance& in);

// Any solver by its row: check_large_exact for an exact one, check_large
// against its model for a restricted one.
std::string check_large_run(const programs::Program& p, const gen::Instance& in);

// An all-6000010 array of n values must be refused at the first value where
// gcd x sum could leave 64 bits (256204): "" or what the program did.
std::string check_refuses_overflowing_values(const std::string& program, std::int64_t n);

}  // namespace support
