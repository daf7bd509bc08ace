// The 32-bit gcds the solvers share: Euclid's remainder loop (gcd(x, 0) = x,
// so a fold starts from 0), and for two positive ints a binary gcd with the
// same result, shifts and subtractions in place of divisions, in two loop
// shapes: each is the faster one for its callers (gcdsum_lists 4 % slower
// with the second, gcdsum_fenwick 1 to 3 % slower with the first, paired).
#pragma once

#include "common/builtins.h"

namespace gcds {

inline int gcd(int x, int y) {
    while (y != 0) {
        const int t = x % y;
        x = y;
        y = t;
    }
    return x;
}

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

// The same gcd, both odd parts kept and |v - u| shifted each step.
inline int binary_gcd_diff(int x, int y) {
    auto u = static_cast<unsigned>(x), v = static_cast<unsigned>(y);
    const int shift = __builtin_ctz(u | v);
    u >>= __builtin_ctz(u);
    v >>= __builtin_ctz(v);
    while (u != v) {
        const auto f = static_cast<int>(v - u);
        const int z = __builtin_ctz(static_cast<unsigned>(f));
        v = u < v ? u : v;
        u = static_cast<unsigned>(f < 0 ? -f : f) >> z;
    }
    return static_cast<int>(u << shift);
}

}  // namespace gcds
