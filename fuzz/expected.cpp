#include "fuzz/expected.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <vector>

// Not reference/models.h: its brute_sol comes from gcdsum_stress's source,
// which the gcdsum_stress targets build in (one of them broken on purpose).
#include "reference/direct.h"
#include "reference/qsub.h"
#include "reference/runs.h"
#include "reference/sieve_alt.h"

namespace fuzz {

std::string expected_output(const programs::Program& p, const gen::Instance& in) {
    std::vector<std::int64_t> answers;
    if (p.kind == programs::Kind::exact) {
        for (const auto& [l, r] : in.queries) answers.push_back(reference::direct_answer(in.a, l, r));
    } else if (p.name == "gcdsum_qsub") {
        answers = reference::qsub::answers(in);
    } else if (p.name == "gcdsum_sieve_alt") {
        answers = reference::sieve_alt::answers(in);
    } else if (p.name == "gcdsum_runs") {
        answers = reference::runs::answers(in);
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
