// A seeded generator of our own (splitmix64), so that a seed gives the same
// numbers on every machine and standard library.
#pragma once

#include <cstdint>

namespace gen {

__extension__ typedef unsigned __int128 u128;

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // Uniform in lo … hi (lo ≤ hi), by the multiply-shift reduction.
    std::int64_t uniform(std::int64_t lo, std::int64_t hi) {
        const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
        if (span == 0) return static_cast<std::int64_t>(next());  // the whole 64-bit range
        const auto wide = static_cast<u128>(next()) * span;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + static_cast<std::uint64_t>(wide >> 64));
    }

    bool chance(unsigned percent) { return uniform(0, 99) < percent; }

private:
    std::uint64_t state_;
};

}  // namespace gen
