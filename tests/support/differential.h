// Differential checks of a program against expected answers: by default the
// brute-force reference, or a model of a restricted solver's own number.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/programs.h"
#include "gen/families.h"

namespace support {

using Model = std::function<std::vector<std::int64_t>(const gen::Instance&)>;

struct Differential {
    std::string program;          // a program of the package, by name
    Model expected;               // empty: the brute-force reference
    std::string trailer;          // bytes the program writes after the answers
};

// What a solver's row says: its expected answers (reference/models.h) and its trailer.
Differential differential(const programs::Program& p);

// Random small instances of every family (every range a query); "" or the
// first disagreement with its seed and replay hint.
std::string check_families(const Differential& d, std::uint64_t seed, int per_family, std::size_t max_n);

// Every array of length 1 … max_n over the alphabet, every range a query.
std::string check_exhaustive(const Differential& d, std::size_t max_n, const std::vector<std::int64_t>& alphabet);

// The same instances, each handed to check; stops at the first non-empty
// answer of check and returns it ("" when every instance passed).
std::string first_failure_on_every_array(std::size_t max_n, const std::vector<std::int64_t>& alphabet,
                                         const std::function<std::string(const gen::Instance&)>& check);

// "" when got holds the expected answers, else the first wrong one and the instance.
std::string first_wrong_answer(const gen::Instance& in, const std::vector<std::int64_t>& want,
                               const std::vector<std::int64_t>& got);

// One instance.
std::string check_instance(const Differential& d, const gen::Instance& in);

}  // namespace support
