// cyclewalk's numbers from the task's description: the whole-lap term plus
// the walk of the remaining moves taken literally, one move at a time.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gen/cyclewalk.h"

namespace reference::cyclewalk {

using std::int64_t;
using Instance = gen::cyclewalk::Instance;

// Where a walk moves from 0-based position v: the last position holding the
// value v + 1, or position 0 when no position holds it.
inline std::vector<int> moves(const std::vector<int>& p) {
    std::vector<int> to(p.size(), 0);
    for (std::size_t j = 0; j < p.size(); ++j) to[p[j] - 1] = static_cast<int>(j);
    return to;
}

// The whole-lap term and the number of moves walked one by one.
inline std::pair<int64_t, int64_t> laps_and_moves(const Instance& in) {
    const int64_t n = in.n, k = in.k;
    return {k / n * (n * (n + 1) / 2), k % n};
}

// The number printed for one 0-based start, walked move by move.
inline int64_t answer(const Instance& in, const std::vector<int>& to, int start) {
    const auto [laps, r] = laps_and_moves(in);
    int64_t sum = laps;
    int at = start;
    for (int64_t t = 0; t < r; ++t) {
        at = to[at];
        sum += at + 1;
    }
    return sum;
}

inline std::vector<int64_t> answers(const Instance& in) {
    const std::vector<int> to = moves(in.p);
    std::vector<int64_t> a(in.n);
    for (int i = 0; i < in.n; ++i) a[i] = answer(in, to, i);
    return a;
}

// The output format: every number followed by a blank, then a line feed.
inline std::string output(const std::vector<int64_t>& a) {
    std::string s;
    for (int64_t x : a) s += std::to_string(x) + ' ';
    return s + '\n';
}

}  // namespace reference::cyclewalk
