// What gcdsum_runs prints, from its description alone. A run is a maximal
// block of equal values in the whole array. For (l, r) in different runs:
// the best v² × L over the maximal blocks of equal values inside l … r. In
// one run (value v, positions s … e): v² × max(e - l + 1, r - s + 1).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gen/instance.h"

namespace reference::runs {

using std::int64_t;

class Model {
public:
    explicit Model(const std::vector<int64_t>& a) : a_(a), first_(a.size() + 1), last_(a.size() + 2) {
        const auto n = static_cast<int64_t>(a.size());
        for (int64_t i = 1; i <= n; ++i) first_[i] = (i > 1 && at(i) == at(i - 1)) ? first_[i - 1] : i;
        for (int64_t i = n; i >= 1; --i) last_[i] = (i < n && at(i) == at(i + 1)) ? last_[i + 1] : i;
    }

    int64_t answer(int64_t l, int64_t r) const {
        const int64_t v = at(l);
        if (r <= last_[l]) return v * v * std::max(last_[l] - l + 1, r - first_[l] + 1);
        int64_t best = 0;
        for (int64_t p = l; p <= r;) {
            const int64_t end = std::min(last_[p], r);
            best = std::max(best, at(p) * at(p) * (end - p + 1));
            p = end + 1;
        }
        return best;
    }

    std::vector<int64_t> answers(const gen::Instance& in) const {
        std::vector<int64_t> out;
        for (const auto& [l, r] : in.queries) out.push_back(answer(l, r));
        return out;
    }

private:
    int64_t at(int64_t i) const { return a_[static_cast<std::size_t>(i - 1)]; }

    const std::vector<int64_t>& a_;
    std::vector<int64_t> first_, last_;  // 1-based: the bounds of the run of i
};

inline std::vector<int64_t> answers(const gen::Instance& in) { return Model(in.a).answers(in); }

}  // namespace reference::runs
