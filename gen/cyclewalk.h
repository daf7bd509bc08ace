// Step-sum instances and the shapes of p the tests and benchmarks sweep.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gen/rng.h"

namespace gen::cyclewalk {

using std::int64_t;

struct Instance {
    int n = 0;
    int k = 0;
    std::vector<int> p;  // 1-based values, as read

    std::string text() const {
        std::string s = std::to_string(n) + ' ' + std::to_string(k) + '\n';
        for (std::size_t j = 0; j < p.size(); ++j) {
            if (j) s += ' ';
            s += std::to_string(p[j]);
        }
        return s + '\n';
    }
};

enum class Shape {
    random_permutation,
    single_cycle,
    fixed_points,
    equal_cycles,   // cycles of one random length, and the rest
    mixed_cycles,   // cycles of random lengths, short ones mostly
    random_values,  // not a permutation
    few_duplicates, // a permutation with a few values overwritten
    few_values,     // p takes only a handful of values
    chain,          // 2, 3, …, n, n: a tail of n - 2 moves into position 1
    short_cycles,   // cycles of lengths 1 … 64 over a random order of the positions
};

inline constexpr Shape all_shapes[] = {Shape::random_permutation, Shape::single_cycle, Shape::fixed_points,
                                       Shape::equal_cycles,       Shape::mixed_cycles,  Shape::random_values,
                                       Shape::few_duplicates,     Shape::few_values,    Shape::chain,
                                       Shape::short_cycles};

inline const char* name(Shape s) {
    switch (s) {
        case Shape::random_permutation: return "random_permutation";
        case Shape::single_cycle: return "single_cycle";
        case Shape::fixed_points: return "fixed_points";
        case Shape::equal_cycles: return "equal_cycles";
        case Shape::mixed_cycles: return "mixed_cycles";
        case Shape::random_values: return "random_values";
        case Shape::few_duplicates: return "few_duplicates";
        case Shape::few_values: return "few_values";
        case Shape::chain: return "chain";
        case Shape::short_cycles: return "short_cycles";
    }
    return "?";
}

inline void shuffle(std::vector<int>& v, gen::Rng& rng) {
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[rng.uniform(0, static_cast<int64_t>(i) - 1)]);
}

// A permutation (1-based) whose cycles, over a random order of the
// positions, have the given lengths in turn.
inline std::vector<int> with_cycles(int n, const std::vector<int>& lengths, gen::Rng& rng) {
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i;
    shuffle(order, rng);
    std::vector<int> p(n);
    int at = 0;
    for (int len : lengths) {
        for (int t = 0; t < len; ++t) p[order[at + t]] = order[at + (t + 1) % len] + 1;
        at += len;
    }
    return p;
}

// Cycle lengths: `len` repeated, the remainder last; or random short ones.
inline std::vector<int> split(int n, int len) {
    std::vector<int> lengths(n / len, len);
    if (n % len) lengths.push_back(n % len);
    return lengths;
}

inline std::vector<int> make_p(Shape shape, int n, gen::Rng& rng) {
    switch (shape) {
        case Shape::random_permutation: {
            std::vector<int> p(n);
            for (int i = 0; i < n; ++i) p[i] = i + 1;
            shuffle(p, rng);
            return p;
        }
        case Shape::single_cycle: return with_cycles(n, {n}, rng);
        case Shape::fixed_points: return with_cycles(n, split(n, 1), rng);
        case Shape::equal_cycles: return with_cycles(n, split(n, static_cast<int>(rng.uniform(1, n))), rng);
        case Shape::mixed_cycles: {
            std::vector<int> lengths;
            for (int left = n; left > 0;) {
                const int cap = rng.chance(80) ? 6 : left;
                const int len = static_cast<int>(rng.uniform(1, cap < left ? cap : left));
                lengths.push_back(len);
                left -= len;
            }
            return with_cycles(n, lengths, rng);
        }
        case Shape::random_values: {
            std::vector<int> p(n);
            for (int& x : p) x = static_cast<int>(rng.uniform(1, n));
            return p;
        }
        case Shape::few_duplicates: {
            std::vector<int> p = make_p(rng.chance(50) ? Shape::single_cycle : Shape::mixed_cycles, n, rng);
            const int changes = static_cast<int>(rng.uniform(1, 3));
            for (int c = 0; c < changes; ++c) p[rng.uniform(0, n - 1)] = static_cast<int>(rng.uniform(1, n));
            return p;
        }
        case Shape::few_values: {
            const int distinct = static_cast<int>(rng.uniform(1, n < 3 ? n : 3));
            std::vector<int> values(distinct);
            for (int& v : values) v = static_cast<int>(rng.uniform(1, n));
            std::vector<int> p(n);
            for (int& x : p) x = values[rng.uniform(0, distinct - 1)];
            return p;
        }
        case Shape::chain: {
            std::vector<int> p(n);
            for (int j = 0; j < n; ++j) p[j] = j + 1 < n ? j + 2 : n;
            return p;
        }
        case Shape::short_cycles: {
            // Each length is drawn after the shuffle, as the benchmarks' instances were made.
            std::vector<int> order(n);
            for (int i = 0; i < n; ++i) order[i] = i;
            shuffle(order, rng);
            std::vector<int> p(n);
            for (int at = 0; at < n;) {
                const int len = static_cast<int>(std::min<int64_t>(rng.uniform(1, 64), n - at));
                for (int t = 0; t < len; ++t) p[order[at + t]] = order[at + (t + 1) % len] + 1;
                at += len;
            }
            return p;
        }
    }
    return {};
}

// Step counts for an instance of n positions: negative, zero, below n,
// multiples of n, a few past a multiple, far above n, and the 32-bit ends.
inline std::vector<int> step_counts(int n, gen::Rng& rng) {
    const int64_t N = n;
    const int64_t picks[] = {
        INT32_MIN,
        -rng.uniform(1, 3 * N),
        0,
        rng.uniform(1, N),
        rng.uniform(0, N - 1),
        N - 1,
        N * rng.uniform(1, 5),
        N * rng.uniform(1, 5) + rng.uniform(1, 9),
        N * rng.uniform(1, 5) + rng.uniform(0, N - 1),
        rng.uniform(N, INT32_MAX),
        INT32_MAX,
    };
    std::vector<int> ks;
    for (int64_t k : picks)
        if (k >= INT32_MIN && k <= INT32_MAX) ks.push_back(static_cast<int>(k));
    return ks;
}

}  // namespace gen::cyclewalk
