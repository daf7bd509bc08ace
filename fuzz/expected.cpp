/*
 * Looks up the reference model for a program, runs it on the instance and returns its numbers as
 * text, aborting when there is no model.
 */
#include "fuzz/expected.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "reference/models.h"

namespace fuzz {

std::string expected_output(const programs::Program& p, const gen::Instance& in) {
    const reference::Answers model = reference::expected(p);
    if (model == nullptr) {
        std::cerr << p.name << ": no model of its answers\n";
        std::abort();
    }
    const std::vector<std::int64_t> answers = model(in);
    std::string s;
    for (std::int64_t v : answers) s += std::to_string(v) + '\n';
    // Answers 3 and 5 then give "3\n5\n\n".
    if (p.trailer == programs::Trailer::line_feed) s += '\n';
    return s;
}

}  // namespace fuzz
