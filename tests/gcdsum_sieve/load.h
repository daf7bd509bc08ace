// Puts an instance into a sieve program's global tables (gcdsum_sieve's or
// gcdsum_sieve_alt's: both have the same ones), sized for it by the
// program's allocate_tables, queries 0-based, answers 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gen/instance.h"

namespace sieve_tests {

template <class Allocate>
void load_tables(const gen::Instance& in, Allocate allocate_tables, int& n, int& q, int*& a, int*& l, int*& r,
                 std::int64_t*& ans) {
    n = static_cast<int>(in.a.size());
    q = static_cast<int>(in.queries.size());
    allocate_tables(n, q);
    for (int i = 0; i < n; ++i) a[i] = static_cast<int>(in.a[i]);
    for (int k = 0; k < q; ++k) {
        l[k] = static_cast<int>(in.queries[k].first) - 1;
        r[k] = static_cast<int>(in.queries[k].second) - 1;
        ans[k] = 0;
    }
}

}  // namespace sieve_tests
