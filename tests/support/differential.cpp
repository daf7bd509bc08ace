#include "tests/support/differential.h"

#include "tests/support/reference.h"
#include "tests/support/run.h"

namespace support {

std::string check_instance(const Differential& d, const gen::Instance& in) {
    const auto answers = d.expected ? d.expected(in) : reference_answers(in);
    const RunResult r = run_program(d.program, in.text());
    return compare(in, answers_text(answers) + d.trailer, r);
}

std::string check_families(const Differential& d, std::uint64_t seed, int per_family, std::size_t max_n) {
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

std::string check_exhaustive(const Differential& d, std::size_t max_n, const std::vector<std::int64_t>& alphabet) {
    for (std::size_t n = 1; n <= max_n; ++n) {
        std::string why;
        gen::every_array(n, static_cast<std::int64_t>(alphabet.size()), [&](const std::vector<std::int64_t>& idx) {
            if (!why.empty()) return;
            gen::Instance in;
            for (std::int64_t i : idx) in.a.push_back(alphabet[static_cast<std::size_t>(i - 1)]);
            in.queries = gen::all_ranges(static_cast<std::int64_t>(n));
            why = check_instance(d, in);
        });
        if (!why.empty()) return d.program + ": " + why;
    }
    return "";
}

}  // namespace support
