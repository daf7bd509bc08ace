// What each range gcd-sum solver must print, by its name in common/programs.h:
// the task's answers for an exact solver, its own model for a restricted one.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/programs.h"
#include "gen/instance.h"
#include "reference/qsub.h"
#include "reference/runs.h"
#include "reference/sieve_alt.h"
#include "reference/task.h"

namespace reference {

using Answers = std::vector<std::int64_t> (*)(const gen::Instance&);

// Null for a side task, or a restricted solver without a model here.
inline Answers expected(const programs::Program& p) {
    if (p.kind == programs::Kind::exact) return answers;
    if (p.name == "gcdsum_qsub") return qsub::answers;
    if (p.name == "gcdsum_sieve_alt") return sieve_alt::answers;
    if (p.name == "gcdsum_runs") return runs::answers;
    return nullptr;
}

}  // namespace reference
