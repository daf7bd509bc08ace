// The binary gcd of two positive ints: the same result as the remainder loop,
// with shifts and subtractions in place of divisions, for the neighbour pairs
// that start every gcd-run list.
#pragma once

#include "common/builtins.h"

namespace gcds {

inline int binary_gcd(int x, int y) {
    auto u = static_cast<unsigned>(x), v = static_cast<unsigned>(y);
    const int shift = __builtin_ctz(u | v);
    u >>= __builtin_ctz(u);
    do {
        // Branch-free: which of the two is smaller is a coin toss.
        v >>= __builtin_ctz(v);
        const unsigned lo = u < v ? u : v, hi = u < v ? v : u;
        u = lo;
        v = hi - lo;
    } while (v != 0);
    return static_cast<int>(u << shift);
}

}  // namespace gcds
