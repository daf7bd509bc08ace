// Large instances whose values have many distinct prime factors (five to
// seven), in chains where each value is often its neighbour with one prime
// factor divided out: long occurrence lists for many primes at once.
#pragma once

#include <cstdint>
#include <vector>

#include "gen/instance.h"
#include "gen/rng.h"

namespace sieve_tests {

// Every value up to 6000010 made of the primes 2 … 31 with at least five distinct ones.
inline std::vector<std::int64_t> rich_values() {
    static const std::int64_t primes[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31};
    std::vector<std::int64_t> out;
    auto walk = [&](auto&& self, std::size_t i, std::int64_t v, int distinct) -> void {
        if (i == std::size(primes)) {
            if (distinct >= 5) out.push_back(v);
            return;
        }
        self(self, i + 1, v, distinct);
        for (std::int64_t w = v * primes[i]; w <= 6000010; w *= primes[i]) self(self, i + 1, w, distinct + 1);
    };
    walk(walk, 0, 1, 0);
    return out;
}

inline gen::Instance rich_instance(std::uint64_t seed, std::size_t n = 200000, std::size_t q = 200000) {
    static const std::vector<std::int64_t> pool = rich_values();
    gen::Rng rng(seed);
    gen::Instance in;
    in.a.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t prev = i > 0 ? in.a[i - 1] : 1;
        if (prev > 1 && rng.chance(50)) {
            std::int64_t p = 2;  // divide out the smallest prime factor
            while (prev % p != 0) ++p;
            in.a[i] = rng.chance(30) ? prev : prev / p;
        } else {
            in.a[i] = pool[static_cast<std::size_t>(rng.uniform(0, static_cast<std::int64_t>(pool.size()) - 1))];
        }
    }
    const auto last = static_cast<std::int64_t>(n);
    in.queries = gen::random_ranges(rng, last, q);
    in.queries[0] = {1, last};
    for (std::size_t k = 1; k < q; k += 2) {  // every other query short
        auto& [l, r] = in.queries[k];
        r = std::min(last, l + rng.uniform(0, 40));
    }
    return in;
}

}  // namespace sieve_tests
