// The coverage-guided targets' view of their input: bytes decoded into a
// small range gcd-sum instance that is always within the contract. Values
// come from schemes that make long gcd chains, ties and equal runs likely;
// queries come in every shape (every range, a list, one range repeated,
// l > r where a program allows it). Bytes past the end read as 0, so every
// byte string is an instance and a mutation changes it a little.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gen/instance.h"

namespace fuzz {

inline constexpr std::int64_t max_n = 64;
inline constexpr std::int64_t max_value = 6000010;

// Values whose gcds fall slowly or not at all: divisor-rich numbers, powers
// of two, the largest values, primes and their products near the maximum.
inline constexpr std::array<std::int64_t, 32> palette = {
    1,       2,       3,       4,       6,       8,       12,      16,      30,      60,      210,
    840,     2520,    27720,   55440,   720720,  5405400, 4194304, 2097152, 65536,   6000010, 3000005,
    6000000, 3000000, 5999999, 1000003, 2000006, 4000012, 600001,  1200002, 5,       9,
};

inline constexpr std::array<std::int64_t, 6> small_primes = {2, 3, 5, 7, 11, 13};

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : p_(data), n_(size) {}
    std::uint8_t next() { return at_ < n_ ? p_[at_++] : 0; }

private:
    const std::uint8_t* p_;
    std::size_t n_;
    std::size_t at_ = 0;
};

enum Scheme : std::uint8_t { raw, from_palette, small_alphabet, chain, equal_runs, mixed, schemes };
// A list is twice as likely as the others.
enum Shape : std::uint8_t { every_range, list, list_too, repeated, shapes };

inline std::int64_t one_value(Bytes& in, int scheme, std::int64_t prev) {
    switch (scheme) {
        case raw: {
            const std::int64_t hi = in.next(), mid = in.next(), lo = in.next();
            return 1 + ((hi << 16) | (mid << 8) | lo) % max_value;
        }
        case from_palette: return palette[in.next() % palette.size()];
        case small_alphabet: return 1 + in.next() % 4;
        case chain: {
            // Walks up and down a divisor chain, so runs of gcds get long.
            const std::uint8_t b = in.next();
            const std::int64_t p = small_primes[(b >> 2) % small_primes.size()];
            switch (b & 3) {
                case 0: return prev;
                case 1: return prev * p <= max_value ? prev * p : p;
                case 2: return prev % p == 0 ? prev / p : prev;
                default: return palette[(b >> 2) % palette.size()];
            }
        }
        default: return one_value(in, static_cast<int>(in.next() % equal_runs), prev);
    }
}

// any_order: the program accepts l > r (and answers 0 there).
inline gen::Instance decode(const std::uint8_t* data, std::size_t size, bool any_order) {
    Bytes in(data, size);
    gen::Instance inst;
    const std::int64_t n = 1 + in.next() % max_n;
    const int scheme = in.next() % schemes;
    std::int64_t prev = 1;
    while (static_cast<std::int64_t>(inst.a.size()) < n) {
        if (scheme == equal_runs) {
            const std::uint8_t b = in.next();
            const std::int64_t v = palette[(b >> 3) % palette.size()];
            for (int k = 0; k <= (b & 7) && static_cast<std::int64_t>(inst.a.size()) < n; ++k) inst.a.push_back(v);
            continue;
        }
        prev = one_value(in, scheme, prev);
        inst.a.push_back(prev);
    }
    auto pair = [&](bool keep_order) {
        std::int64_t l = 1 + in.next() % n, r = 1 + in.next() % n;
        if (l > r && !keep_order) std::swap(l, r);
        return std::pair{l, r};
    };
    switch (in.next() % shapes) {
        case every_range:
            // Every range while that stays a few hundred; beyond, every
            // prefix, suffix and range of length up to 3.
            for (std::int64_t l = 1; l <= n; ++l)
                for (std::int64_t r = l; r <= n; ++r)
                    if (n <= 32 || l == 1 || r == n || r - l < 3) inst.queries.push_back({l, r});
            break;
        case list:
        case list_too: {
            const bool keep = (in.next() & 1) != 0 && any_order;
            for (int k = in.next() % (max_n + 1); k > 0; --k) inst.queries.push_back(pair(keep));
            break;
        }
        default: {
            const int count = 1 + in.next() % 16;
            const auto lr = pair(any_order);
            inst.queries.assign(static_cast<std::size_t>(count), lr);
        }
    }
    return inst;
}

// Bytes that decode to the given instance (n and q at most 64, values in
// range), for seeding a corpus from instances in the input format.
inline std::string encode(const gen::Instance& inst) {
    std::string s;
    auto put = [&](std::int64_t b) { s += static_cast<char>(static_cast<std::uint8_t>(b)); };
    const auto n = static_cast<std::int64_t>(inst.a.size());
    put(n - 1);
    put(raw);
    for (std::int64_t v : inst.a) {
        put((v - 1) >> 16);
        put((v - 1) >> 8);
        put(v - 1);
    }
    put(list);
    bool reversed = false;
    for (const auto& [l, r] : inst.queries) reversed |= l > r;
    put(reversed ? 1 : 0);
    put(static_cast<std::int64_t>(inst.queries.size()));
    for (const auto& [l, r] : inst.queries) {
        put(l - 1);
        put(r - 1);
    }
    return s;
}

}  // namespace fuzz
