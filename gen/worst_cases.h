// Instances built against the solvers' methods rather than drawn at random:
// long gcd-run lists that stay long for most of the array, and one query
// that cuts the most lists apart.
//   staircase           2^0, 2^1, … 2^18, each 10000 times, then 2^19 to
//                       the end: every end past the first steps carries a
//                       run list of up to 20 entries, and the runs keep
//                       growing for a long stretch
//   staircase_reversed  the same array back to front, for the solvers that
//                       sweep from the right
//   mesa                up the steps, a plateau of 2^19, down the steps
//   staircase_fine      2^0 … 2^21, each 1500 times, then 2^22: the longest
//                       lists the values allow, reached early
//   repeated_query      the query (2, n - 1) every time, on an array where a
//                       rise of powers of 2 meets a fall of powers of 3 at
//                       every split the query's tree descent makes
// gen/families.h makes them by name, with the step and the top as options.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/programs.h"
#include "gen/instance.h"

namespace gen {

// 2^min(i / step, top) at 0-based position i.
inline std::vector<std::int64_t> staircase(std::size_t n, std::size_t step, int top) {
    std::vector<std::int64_t> a(n);
    for (std::size_t i = 0; i < n; ++i) a[i] = std::int64_t{1} << std::min<std::size_t>(i / step, top);
    return a;
}

inline std::vector<std::int64_t> staircase_reversed(std::size_t n, std::size_t step, int top) {
    auto a = staircase(n, step, top);
    std::reverse(a.begin(), a.end());
    return a;
}

inline std::vector<std::int64_t> mesa(std::size_t n, std::size_t step, int top) {
    std::vector<std::int64_t> a(n);
    for (std::size_t i = 0; i < n; ++i)
        a[i] = std::int64_t{1} << std::min<std::size_t>(std::min(i, n - 1 - i) / step, top);
    return a;
}

// The split points of a halving descent over [0, n - 1] (mid = (lo + hi) / 2)
// toward the 0-based range [l, r]: the mids where both sides keep a part of
// the range. Increasing.
inline std::vector<std::size_t> descent_splits(std::size_t n, std::size_t l, std::size_t r) {
    std::vector<std::size_t> splits;
    auto walk = [&](auto&& self, std::size_t lo, std::size_t hi, std::size_t x, std::size_t y) -> void {
        if (x > y || (x == lo && y == hi)) return;
        const std::size_t mid = (lo + hi) / 2;
        if (x <= mid && mid < y) splits.push_back(mid);
        if (x <= mid) self(self, lo, mid, x, std::min(y, mid));
        if (mid < y) self(self, mid + 1, hi, std::max(x, mid + 1), y);
    };
    walk(walk, 0, n - 1, l, r);
    std::sort(splits.begin(), splits.end());
    return splits;
}

// Between two neighbouring splits (a split m parts m from m + 1) the
// exponent of 2 rises from 0 to 22 toward the right end and the exponent of
// 3 falls from 14 from the left end, so from each split the gcd falls by one
// prime factor after another on both sides. Threes are left out where the
// product would pass the value limit, which keeps both exponents monotone.
inline std::vector<std::int64_t> split_slopes(std::size_t n, const std::vector<std::size_t>& splits) {
    std::vector<std::int64_t> a(n);
    std::size_t from = 0;
    auto fill = [&](std::size_t to) {  // [from, to)
        const std::size_t len = to - from;
        for (std::size_t p = 0; p < len; ++p) {
            const std::size_t twos = 22 * (p + 1) / len, threes = 14 - 14 * p / len;
            std::int64_t v = std::int64_t{1} << twos;
            for (std::size_t t = 0; t < threes && v * 3 <= programs::value_max; ++t) v *= 3;
            a[from + p] = v;
        }
        from = to;
    };
    for (std::size_t m : splits) fill(m + 1);
    fill(n);
    return a;
}

inline Instance repeated_query(std::size_t n, std::size_t q) {
    Instance in;
    const std::size_t l = n >= 3 ? 1 : 0, r = n >= 3 ? n - 2 : n - 1;
    in.a = split_slopes(n, descent_splits(n, l, r));
    in.queries.assign(q, {static_cast<std::int64_t>(l + 1), static_cast<std::int64_t>(r + 1)});
    return in;
}

}  // namespace gen
