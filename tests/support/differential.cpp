/*
 * Compares a program's output with reference answers on generated instances and reports the first
 * mismatch. A Differential carries what one program's runs need, and both the random and the
 * exhaustive checks pass it to check_instance. An empty string means agreement; other text
 * describes the failure.
 */
#include "tests/support/differential.h"

#include "reference/models.h"
#include "reference/task.h"
#include "tests/support/check.h"
#include "harness/process.h"

namespace support {

Differential differential(const programs::Program& p) { return {std::string(p.name), reference::expected(p), trailer(p)}; }

std::string check_instance(const Differential& d, const gen::Instance& in) {
    // A program without an expected function of its own is held to the plain reference answers.
    const auto answers = d.expected ? d.expected(in) : reference::answers(in);
    const RunResult r = run_program(d.program, in.text());
    return compare(in, answers_text(answers) + d.trailer, r);
}

std::string check_families(const Differential& d, std::uint64_t seed, int per_family, std::size_t max_n) {
    // One generator serves all families and rounds, so replaying a failure needs the same
    // per_family and max_n besides the seed.
    gen::Rng rng(seed);
    for (gen::Family f : gen::all_families) {
        for (int i = 0; i < per_family; ++i) {
            const gen::Instance in = gen::small_instance(f, rng, max_n);
            const std::string why = check_instance(d, in);
            if (!why.empty())
                return d.program + " on family " + gen::name(f) + ", round " + std::to_string(i) + ": " + why +
                       "\n" + replay_hint(seed);
        }
    }
    return "";
}

std::string first_failure_on_every_array(std::size_t max_n, const std::vector<std::int64_t>& alphabet,
                                         const std::function<std::string(const gen::Instance&)>& check) {
    std::string why;
    // Lengths grow, so the array reported is among the shortest that fail.
    for (std::size_t n = 1; n <= max_n && why.empty(); ++n) {
        gen::every_array(n, static_cast<std::int64_t>(alphabet.size()), [&](const std::vector<std::int64_t>& idx) {
            // After a failure the remaining arrays of this length are passed over, which keeps the
            // first message.
            if (!why.empty()) return;
            gen::Instance in;
            // Indices count from 1: alphabet {2, 3} with idx {2, 1} gives the array {3, 2}.
            for (std::int64_t i : idx) in.a.push_back(alphabet[static_cast<std::size_t>(i - 1)]);
            in.queries = gen::all_ranges(static_cast<std::int64_t>(n));
            why = check(in);
        });
    }
    return why;
}

std::string check_exhaustive(const Differential& d, std::size_t max_n, const std::vector<std::int64_t>& alphabet) {
    const std::string why =
        first_failure_on_every_array(max_n, alphabet, [&](const gen::Instance& in) { return check_instance(d, in); });
    return why.empty() ? "" : d.program + ": " + why;
}

std::string first_wrong_answer(const gen::Instance& in, const std::vector<std::int64_t>& want,
                               const std::vector<std::int64_t>& got) {
    // A missing answer counts as wrong: want {3, 1} against got {3} yields "query 2: expected 1,
    // got nothing".
    for (std::size_t k = 0; k < want.size(); ++k)
        if (k >= got.size() || got[k] != want[k])
            return "query " + std::to_string(k + 1) + ": expected " + std::to_string(want[k]) + ", got " +
                   (k < got.size() ? std::to_string(got[k]) : "nothing") + "\n" + in.text();
    return "";
}

}  // namespace support
