// The one table of the package's programs: kind and input limits.
// The input layer, the build, the tests and the tools all read this table
// (the build and the tools parse the PROGRAM rows below as text), so a limit
// is changed here and nowhere else.
//
// Columns: name, kind, n_max, q_max, query order, answering, trailer.
//   kind        exact | restricted | side
//   n_max/q_max largest n and q the program accepts (n ≥ 1, q ≥ 0);
//               for side tasks only n_max is used
//   query order ordered: 1 ≤ l ≤ r ≤ n; any: l > r is allowed and answers 0
//   answering   offline: all queries read, then all answers written;
//               online: each answer written before the next query is read
//   trailer     none | line_feed: one more line feed after the answers
// Every range gcd-sum solver takes values 1 … 6000010.
#pragma once

#include <cstdint>
#include <string_view>

// clang-format off
#define GCDSUM_PROGRAMS(PROGRAM) \
PROGRAM(gcdsum_stress,    exact,      200010,   200000,     ordered, offline, none)      \
PROGRAM(gcdsum_lists,     exact,      200000,   200000,     ordered, online,  none)      \
PROGRAM(gcdsum_fenwick,   exact,      200000,   200000,     ordered, offline, none)      \
PROGRAM(gcdsum_sieve,     exact,      200010,   200011,     ordered, offline, none)      \
PROGRAM(gcdsum_segtree,   exact,      1048575,  200000,     ordered, offline, none)      \
PROGRAM(gcdsum_implicit,  exact,      1048575,  200000,     any,     offline, line_feed) \
PROGRAM(gcdsum_qsub,      restricted, 200000,   2147483647, any,     online,  none)      \
PROGRAM(gcdsum_sieve_alt, restricted, 200010,   200011,     ordered, offline, none)      \
PROGRAM(gcdsum_runs,      restricted, 1048575,  200000,     ordered, online,  none)      \
PROGRAM(cyclewalk,        side,       10000000, 0,          ordered, offline, none)      \
PROGRAM(sumdiff,          side,       0,        0,          ordered, offline, none)
// clang-format on

namespace programs {

enum class Kind { exact, restricted, side };
enum class QueryOrder { ordered, any };
enum class Answering { offline, online };
enum class Trailer { none, line_feed };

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
};

inline constexpr Program table[] = {
#define PROGRAMS_ROW(name, kind, n_max, q_max, order, answering, trailer) \
    {#name, Kind::kind, n_max, q_max, QueryOrder::order, Answering::answering, Trailer::trailer},
    GCDSUM_PROGRAMS(PROGRAMS_ROW)
#undef PROGRAMS_ROW
};

// The task's own contract, which instances are validated against.
inline constexpr Program contract{"contract", Kind::exact,         200000,          200000,
                                  QueryOrder::ordered, Answering::offline, Trailer::none};

// Looked up at compile time by the programs, so a misspelt name fails the build.
consteval const Program& get(std::string_view name) {
    for (const Program& p : table)
        if (p.name == name) return p;
    throw "program missing from common/programs.h";
}

}  // namespace programs
