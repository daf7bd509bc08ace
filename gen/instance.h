// A range gcd-sum instance, its text, and the query sets every family uses.
#pragma once

#include <charconv>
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
        std::string s;
        s.reserve(a.size() * 8 + queries.size() * 14 + 32);
        char buf[24];
        auto put = [&](std::int64_t v) { s.append(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf)); };
        put(static_cast<std::int64_t>(a.size()));
        s += ' ';
        put(static_cast<std::int64_t>(queries.size()));
        s += '\n';
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (i) s += ' ';
            put(a[i]);
        }
        s += '\n';
        for (const auto& [l, r] : queries) {
            put(l);
            s += ' ';
            put(r);
            s += '\n';
        }
        return s;
    }
};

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
