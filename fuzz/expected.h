// What a range gcd-sum solver must print for an instance: what its model
// (reference/models.h) gives, the task's answers or a restricted solver's
// own number, each followed by a line feed, and the program's trailer. Built without the targets' instrumentation: the models are
// quadratic and cubic, and their coverage is not what is being searched.
#pragma once

#include <string>

#include "common/programs.h"
#include "gen/instance.h"

namespace fuzz {

std::string expected_output(const programs::Program& p, const gen::Instance& in);

}  // namespace fuzz
