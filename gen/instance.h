// Range gcd-sum instances and the families of small ones that the tests
// sweep: each family stresses a different shape of gcd-run lists.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gen/rng.h"

namespace gen {

struct Instance {
    std::vector<std::int64_t> a;                                 // the values
    std::vector<std::pair<std::int64_t, std::int64_t>> queries;  // 1-based (l, r)

    // The instance in the input format.
    std::string text() const {
        std::string s = std::to_string(a.size()) + ' ' + std::to_string(queries.size()) + '\n';
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (i) s += ' ';
            s += std::to_string(a[i]);
        }
        s += '\n';
        for (const auto& [l, r] : queries) s += std::to_string(l) + ' ' + std::to_string(r) + '\n';
        return s;
    }
};

enum class Family { small_values, divisors, equal_runs, powers_of_two, near_max, mixed };

inline constexpr Family all_families[] = {Family::small_values,  Family::divisors, Family::equal_runs,
                                          Family::powers_of_two, Family::near_max, Family::mixed};

inline const char* name(Family f) {
    switch (f) {
        case Family::small_values: return "small_values";
        case Family::divisors: return "divisors";
        case Family::equal_runs: return "equal_runs";
        case Family::powers_of_two: return "powers_of_two";
        case Family::near_max: return "near_max";
        case Family::mixed: return "mixed";
    }
    return "?";
}

inline constexpr std::int64_t max_value = 6000010;

// n values of a family.
inline std::vector<std::int64_t> values(Family f, Rng& rng, std::size_t n) {
    // Divisor-rich values: products of a few small primes, so neighbouring
    // gcds fall slowly and run lists get long.
    static const std::int64_t rich[] = {720720, 360360, 240240, 180180, 120120, 55440, 27720, 13860,
                                        5040,   2520,   1260,   840,    420,    210,   60,    30,
                                        12,     6,      2,      1};
    static const std::int64_t near[] = {6000010, 6000009, 6000008, 6000005, 3000005, 2000000, 1200002, 600001};
    std::vector<std::int64_t> a(n);
    for (std::size_t i = 0; i < n; ++i) {
        switch (f) {
            case Family::small_values: a[i] = rng.uniform(1, 6); break;
            case Family::divisors: a[i] = rich[rng.uniform(0, std::size(rich) - 1)]; break;
            case Family::equal_runs:
                a[i] = (i > 0 && rng.chance(75)) ? a[i - 1] : rng.uniform(1, 4) * rng.uniform(1, 3);
                break;
            case Family::powers_of_two: a[i] = std::int64_t{1} << rng.uniform(0, 22); break;
            case Family::near_max: a[i] = near[rng.uniform(0, std::size(near) - 1)]; break;
            case Family::mixed: {
                const auto g = static_cast<Family>(rng.uniform(0, 4));
                Rng sub(rng.next());
                a[i] = values(g, sub, 1)[0];
                break;
            }
        }
    }
    return a;
}

// Every range of an array of length n, by start and then by end.
inline std::vector<std::pair<std::int64_t, std::int64_t>> all_ranges(std::int64_t n) {
    std::vector<std::pair<std::int64_t, std::int64_t>> qs;
    for (std::int64_t l = 1; l <= n; ++l)
        for (std::int64_t r = l; r <= n; ++r) qs.push_back({l, r});
    return qs;
}

inline std::vector<std::pair<std::int64_t, std::int64_t>> random_ranges(Rng& rng, std::int64_t n, std::size_t q) {
    std::vector<std::pair<std::int64_t, std::int64_t>> qs(q);
    for (auto& [l, r] : qs) {
        l = rng.uniform(1, n);
        r = rng.uniform(1, n);
        if (l > r) std::swap(l, r);
    }
    return qs;
}

// A small instance of a family with every range as a query.
inline Instance small_instance(Family f, Rng& rng, std::size_t max_n) {
    Instance in;
    in.a = values(f, rng, static_cast<std::size_t>(rng.uniform(1, static_cast<std::int64_t>(max_n))));
    in.queries = all_ranges(static_cast<std::int64_t>(in.a.size()));
    return in;
}

// Every array of length n over the values 1 … k, in lexicographic order;
// calls visit(a) for each.
template <class Visit>
void every_array(std::size_t n, std::int64_t k, Visit visit) {
    std::vector<std::int64_t> a(n, 1);
    while (true) {
        visit(a);
        std::size_t i = n;
        while (i > 0 && a[i - 1] == k) a[--i] = 1;
        if (i == 0) return;
        ++a[i - 1];
    }
}

}  // namespace gen
