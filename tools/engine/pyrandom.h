// Python's random.Random, as far as the stress rounds use it: seeded from a
// string, random(), uniform() and the choice of an index. tools/wb/stress.py
// draws a round with it, and the engine must draw the same round from the
// same campaign seed, so a failure found by either replays in the other.
// The Mersenne Twister and its seeding by an array are the reference ones;
// a string seed is the big integer of its UTF-8 bytes followed by their
// SHA-512, cut into 32-bit words from the least significant end.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/engine/sha512.h"

namespace engine {

class PyRandom {
public:
    explicit PyRandom(std::string_view seed) {
        std::string bytes(seed);
        const auto digest = sha512(seed);
        bytes.append(reinterpret_cast<const char*>(digest.data()), digest.size());
        // Big-endian bytes into little-endian words; the top word may be partial.
        std::vector<std::uint32_t> key;
        for (std::size_t end = bytes.size(); end > 0;) {
            const std::size_t begin = end >= 4 ? end - 4 : 0;
            std::uint32_t w = 0;
            for (std::size_t i = begin; i < end; ++i) w = (w << 8) | static_cast<unsigned char>(bytes[i]);
            key.push_back(w);
            end = begin;
        }
        while (key.size() > 1 && key.back() == 0) key.pop_back();
        seed_by_array(key);
    }

    std::uint32_t next32() {
        if (index_ >= size) twist();
        std::uint32_t y = mt_[index_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680U;
        y ^= (y << 15) & 0xefc60000U;
        return y ^ (y >> 18);
    }

    // random(): 53 random bits in [0, 1).
    double random() {
        const std::uint32_t a = next32() >> 5, b = next32() >> 6;
        return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
    }

    // uniform(0, hi)
    double uniform(double hi) { return hi * random(); }

    // _randbelow(n), n ≥ 1, for n < 2^32: the top bits of a word, redrawn
    // until below n (choice() and randrange() both take it).
    std::uint32_t below(std::uint32_t n) {
        const int k = 32 - __builtin_clz(n);
        for (;;) {
            const std::uint32_t r = next32() >> (32 - k);
            if (r < n) return r;
        }
    }

private:
    static constexpr int size = 624, shift = 397;

    void seed_by_array(const std::vector<std::uint32_t>& key) {
        mt_[0] = 19650218U;
        for (int i = 1; i < size; ++i) mt_[i] = 1812433253U * (mt_[i - 1] ^ (mt_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
        int i = 1;
        std::size_t j = 0;
        for (std::size_t k = std::max<std::size_t>(size, key.size()); k > 0; --k) {
            mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1664525U)) + key[j] + static_cast<std::uint32_t>(j);
            ++i;
            ++j;
            if (i >= size) {
                mt_[0] = mt_[size - 1];
                i = 1;
            }
            if (j >= key.size()) j = 0;
        }
        for (int k = size - 1; k > 0; --k) {
            mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1566083941U)) - static_cast<std::uint32_t>(i);
            ++i;
            if (i >= size) {
                mt_[0] = mt_[size - 1];
                i = 1;
            }
        }
        mt_[0] = 0x80000000U;
        index_ = size;
    }

    void twist() {
        for (int k = 0; k < size; ++k) {
            const std::uint32_t y = (mt_[k] & 0x80000000U) | (mt_[(k + 1) % size] & 0x7fffffffU);
            mt_[k] = mt_[(k + shift) % size] ^ (y >> 1) ^ ((y & 1U) ? 0x9908b0dfU : 0U);
        }
        index_ = 0;
    }

    std::uint32_t mt_[size];
    int index_ = size;
};

}  // namespace engine
