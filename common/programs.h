// The one table of the package's programs: kind, input limits and model.
// The input layer, the references, the tests and the tools all read this
// table (the build takes the names from the PROGRAM rows below; the Python
// tools ask `gcdsum_tool table --json`), so a limit is changed here and
// nowhere else.
//
// Columns: name, kind, n_max, q_max, query order, answering, trailer, model.
//   kind        exact | restricted | side
//   n_max/q_max largest n and q the program accepts (n ≥ 1, q ≥ 0);
//               for side tasks only n_max is used
//   query order ordered: 1 ≤ l ≤ r ≤ n; any: l > r is allowed and answers 0
//   answering   offline: all queries read, then all answers written;
//               online: each answer written before the next query is read
//   trailer     none | line_feed: one more line feed after the answers
//   model       what the program must print, by reference/models.h: task,
//               the task's answers; qsub, sieve_alt, runs, a restricted
//               solver's own number (reference/<model>.h); none, a side task
// Every range gcd-sum solver takes values 1 … 6000010.
#pragma once

#include <cstdint>
#include <string_view>

// clang-format off
#define GCDSUM_PROGRAMS(PROGRAM) \
PROGRAM(gcdsum_stress,    exact,      200010,   200000,     ordered, offline, none,      task)      \
PROGRAM(gcdsum_lists,     exact,      200000,   200000,     ordered, online,  none,      task)      \
PROGRAM(gcdsum_fenwick,   exact,      200000,   200000,     ordered, offline, none,      task)      \
PROGRAM(gcdsum_sieve,     exact,      200010,   200011,     ordered, offline, none,      task)      \
PROGRAM(gcdsum_segtree,   exact,      1048575,  200000,     ordered, offline, none,      task)      \
PROGRAM(gcdsum_implicit,  exact,      1048575,  200000,     any,     offline, line_feed, task)      \
PROGRAM(gcdsum_qsub,      restricted, 200000,   2147483647, any,     online,  none,      qsub)      \
PROGRAM(gcdsum_sieve_alt, restricted, 200010,   200011,     ordered, offline, none,      sieve_alt) \
PROGRAM(gcdsum_runs,      restricted, 1048575,  200000,     ordered, online,  none,      runs)      \
PROGRAM(cyclewalk,        side,       10000000, 0,          ordered, offline, none,      none)      \
PROGRAM(sumdiff,          side,       0,        0,          ordered, offline, none,      none)
// clang-format on

namespace programs {

enum class Kind { exact, restricted, side };
enum class QueryOrder { ordered, any };
enum class Answering { offline, online };
enum class Trailer { none, line_feed };
enum class Model { task, qsub, sieve_alt, runs, none };

inline constexpr std::int64_t value_min = 1;
inline constexpr std::int64_t value_max = 6000010;

struct Program {
    std::string_view name;
    Kind kind;
    std::int64_t n_max;
    std::int64_t q_max;
    QueryOrder order;
    Answering answering;
    Trailer trailer;
    Model model;
};

inline constexpr Program table[] = {
#define PROGRAMS_ROW(name, kind, n_max, q_max, order, answering, trailer, model) \
    {#name, Kind::kind, n_max, q_max, QueryOrder::order, Answering::answering, Trailer::trailer, Model::model},
    GCDSUM_PROGRAMS(PROGRAMS_ROW)
#undef PROGRAMS_ROW
};

// The task's own contract, which instances are validated against.
inline constexpr Program contract{"contract", Kind::exact,         200000,          200000,
                                  QueryOrder::ordered, Answering::offline, Trailer::none, Model::task};

// Looked up at compile time by the programs, so a misspelt name fails the build.
consteval const Program& get(std::string_view name) {
    for (const Program& p : table)
        if (p.name == name) return p;
    throw "program missing from common/programs.h";
}

}  // namespace programs
