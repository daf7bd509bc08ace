// Comparison of a program's run with expected answers (reference/), and the
// large instances every exact solver is held to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gen/instance.h"
#include "reference/direct.h"
#include "tests/support/run.h"

namespace support {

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

}  // namespace support

namespace support {


// Large instances (n = q = 200000 unless said otherwise) that every exact
// solver must answer: random values, every value 6000010, powers-of-two
// chains, and divisor-rich chains, each with mixed short and long queries.
enum class Large { random, all_max, powers_of_two, divisor_chains };
inline constexpr Large all_large[] = {Large::random, Large::all_max, Large::powers_of_two, Large::divisor_chains};
const char* name(Large kind);
gen::Instance large_instance(Large kind, std::uint64_t seed, std::size_t n = 200000, std::size_t q = 200000);

// Checks a run on a large instance: exit 0, exactly one line per query, and
// the queries chosen by sample_query verified with direct_answer. Returns ""
// or what is wrong.
std::string check_large(const gen::Instance& in, const RunResult& got);

// The most positions a 20-level sparse table covers (2^20 - 1), with
// divisor-rich values small enough for the answers' 64-bit range.
gen::Instance widest_instance(std::uint64_t seed);

// A program taking 2^20 - 1 values must refuse an all-6000010 array at value
// 256204, the first where gcd x sum could leave 64 bits: "" or what it did.
std::string check_refuses_overflowing_values(const std::string& program);

// An exact solver on a large instance: check_large on its answers, and its
// whole output equal to gcdsum_stress's followed by the trailer it writes.
std::string check_large_exact(const std::string& program, const gen::Instance& in, const std::string& trailer = "");

}  // namespace support
