// What a range gcd-sum solver says of itself in --help, from its row of
// common/programs.h: the input, the answers, and the limits.
#pragma once

#include <cstdint>
#include <string>

#include "common/programs.h"

namespace task {

// Assembles the help text in a fixed order, choosing each varying phrase from the row p, so a
// changed limit or mode shows up without an edit here.
inline std::string about(const programs::Program& p) {
    auto num = [](std::int64_t v) { return std::to_string(v); };
    std::string s =
        "Reads a range gcd-sum instance from standard input: n and q, the n values,\n"
        "then q queries l r, decimal integers separated by whitespace. Writes one line\n"
        "per query, in input order: ";
    // Any kind but exact gets the restricted wording, side included, so p should be a range
    // solver's row.
    s += p.kind == programs::Kind::exact
             ? "the largest gcd x sum over the sub-ranges of l ... r.\n"
             : "the largest gcd x sum over a restricted family of\n"
               "the sub-ranges of l ... r, which can be less than the largest over all.\n";
    if (p.answering == programs::Answering::online) s += "Each answer is written before the next query is read.\n";
    if (p.trailer == programs::Trailer::line_feed) s += "One more line feed follows the answers.\n";
    // For gcdsum_implicit this gives n up to 1048575 and the "l > r answers 0" form. The closing
    // condition is the one TaskReader::read_value enforces; it bounds every gcd x sum, since no
    // gcd exceeds the largest value.
    s += "\nLimits: n in 1 ... " + num(p.n_max) + ", q in 0 ... " + num(p.q_max) + ", values in " +
         num(programs::value_min) + " ... " + num(programs::value_max) + ",\nqueries " +
         (p.order == programs::QueryOrder::ordered ? "1 <= l <= r <= n" : "1 <= l, r <= n (l > r answers 0)") +
         ";\n"
         "the sum of the values times the largest of them within signed 64 bits.\n";
    return s;
}

}  // namespace task
