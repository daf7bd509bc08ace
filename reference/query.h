// The numbers of every range gcd-sum solver one query at a time, by the
// model column of its row in common/programs.h, for instances too large for
// a whole table.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "common/programs.h"
#include "reference/direct.h"
#include "reference/qsub.h"
#include "reference/runs.h"
#include "reference/sieve_alt.h"

namespace reference {

// The number for (l, r) on a fixed array, and the longest query the model
// answers cheaply (the restricted ones cost the square of the length).
struct QueryModel {
    std::function<std::int64_t(std::int64_t, std::int64_t)> answer;
    std::int64_t longest = 0;
};

// a must outlive the model. Empty (no answer) for a program without a model.
inline QueryModel query_model(const programs::Program& p, const std::vector<std::int64_t>& a) {
    constexpr std::int64_t any = std::numeric_limits<std::int64_t>::max();
    switch (p.model) {
        case programs::Model::task:
            return {[&a](std::int64_t l, std::int64_t r) { return direct_answer(a, l, r); }, any};
        case programs::Model::qsub:
            return {[&a](std::int64_t l, std::int64_t r) { return l > r ? 0 : qsub::answer(a, qsub::Window(a, l, r), l, r); },
                    64};
        case programs::Model::sieve_alt:
            return {[&a](std::int64_t l, std::int64_t r) { return sieve_alt::answer(a, l, r); }, 64};
        case programs::Model::runs: {
            auto m = std::make_shared<const runs::Model>(a);
            return {[m](std::int64_t l, std::int64_t r) { return m->answer(l, r); }, any};
        }
        case programs::Model::none: break;
    }
    return {};
}

}  // namespace reference
