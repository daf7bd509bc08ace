// What each range gcd-sum solver must print, by the model column of its row
// in common/programs.h: the task's answers, or a restricted solver's own
// number.
#pragma once

#include <cstdint>
#include <vector>

#include "common/programs.h"
#include "gen/instance.h"
#include "reference/qsub.h"
#include "reference/runs.h"
#include "reference/sieve_alt.h"
#include "reference/task.h"

namespace reference {

using Answers = std::vector<std::int64_t> (*)(const gen::Instance&);

// Null for a side task.
inline Answers expected(const programs::Program& p) {
    switch (p.model) {
        case programs::Model::task: return answers;
        case programs::Model::qsub: return qsub::answers;
        case programs::Model::sieve_alt: return sieve_alt::answers;
        case programs::Model::runs: return runs::answers;
        case programs::Model::none: break;
    }
    return nullptr;
}

}  // namespace reference
