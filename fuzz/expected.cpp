#include "fuzz/expected.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "tests/gcdsum_qsub/model.h"
#include "tests/gcdsum_runs/model.h"
#include "tests/gcdsum_sieve_alt/model.h"
#include "tests/support/direct.h"

namespace fuzz {

std::string expected_output(const programs::Program& p, const gen::Instance& in) {
    std::vector<std::int64_t> answers;
    if (p.kind == programs::Kind::exact) {
        for (const auto& [l, r] : in.queries) answers.push_back(support::direct_answer(in.a, l, r));
    } else if (p.name == "gcdsum_qsub") {
        answers = qsub_model::answers(in);
    } else if (p.name == "gcdsum_sieve_alt") {
        answers = alt_model::answers(in);
    } else if (p.name == "gcdsum_runs") {
        answers = runs_model::answers(in);
    } else {
        std::cerr << p.name << ": no model of its answers\n";
        std::abort();
    }
    std::string s;
    for (std::int64_t v : answers) s += std::to_string(v) + '\n';
    if (p.trailer == programs::Trailer::line_feed) s += '\n';
    return s;
}

}  // namespace fuzz
