// The range gcd-sum task's own checks on its input, over the reader of
// common/io/reader.h: n, q and the positions within one program's limits of
// common/programs.h, values within the task's, queries ordered where the
// program wants them so, and no array whose gcd x sum products could leave
// the signed 64-bit range. Lookahead lets an online program see the queries
// that have already arrived.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "common/io/reader.h"
#include "common/io/state.h"
#include "common/programs.h"

namespace input {

// Reads a range gcd-sum instance under one program's limits.
class TaskReader {
public:
    explicit TaskReader(const programs::Program& p) : program_(p), in_(p.name) {}

    std::int64_t read_n() { return n_ = in_.number({"n"}, 1, program_.n_max); }
    std::int64_t read_q() { return in_.number({"q"}, 0, program_.q_max); }

    // Value i, 0-based. Also refuses an array whose products gcd × sum could
    // leave the signed 64-bit range (possible from 256204 values on).
    [[gnu::always_inline]] std::int64_t read_value(std::int64_t i) {
        const std::int64_t v = in_.number({"value", i + 1}, programs::value_min, programs::value_max);
        sum_ += v;
        if (v > max_) {
            max_ = v;
            sum_limit_ = std::numeric_limits<std::int64_t>::max() / max_;
        }
        if (sum_ > sum_limit_) too_large(i);
        return v;
    }

    // Query k, 0-based; positions come back 1-based as read.
    [[gnu::always_inline]] std::pair<std::int64_t, std::int64_t> read_query(std::int64_t k) {
        const std::int64_t l = in_.number({"query", k + 1, "left end"}, 1, n_);
        const std::int64_t r = in_.number({"query", k + 1, "right end"}, 1, n_);
        if (l > r && program_.order == programs::QueryOrder::ordered) reversed(k, l, r);
        return {l, r};
    }

    // A query peeked, and where it lies in the input.
    struct Peeked {
        std::pair<std::int64_t, std::int64_t> query;
        const char* left;   // the first bytes of its two ends
        const char* right;
        const char* after;  // the byte after it
        std::int64_t base;  // the input's offset at the start of the block it lies in
    };

    // Up to max of the queries after those it gave before, as read_query
    // will return them, without reading them and without waiting for input
    // (see Reader::peek); stops before the first one read_query would refuse.
    // For looking ahead; a caller asks for no more than the instance has.
    int peek_queries(Peeked* out, int max) {
        const detail::State& s = detail::st;
        std::int64_t ends[2 * max_peek];
        const char* start[2 * max_peek];
        const char* after[2 * max_peek];
        if (max > max_peek) max = max_peek;
        // The place after the last query peeked holds while its block does
        // and the reader has not gone past it.
        const char* from = peeked_ != nullptr && peeked_base_ == s.base && s.pos <= peeked_ ? peeked_ : s.pos;
        int got = Reader::peek(from, ends, start, after, 2 * max) / 2;
        for (int k = 0; k < got; ++k) {
            const std::int64_t l = ends[2 * k], r = ends[2 * k + 1];
            if (l < 1 || l > n_ || r < 1 || r > n_ || (l > r && program_.order == programs::QueryOrder::ordered)) {
                got = k;
                break;
            }
            out[k] = {{l, r}, start[2 * k], start[2 * k + 1], after[2 * k + 1], s.base};
        }
        if (got != 0) {
            peeked_ = after[2 * got - 1];
            peeked_base_ = s.base;
        }
        return got;
    }

    // Reads query k as read_query(k) would, taking it from p, its peek,
    // when the reader has not gone past it and its block is still in memory:
    // only blanks lie between the reader and a query peeked since.
    [[gnu::always_inline]] std::pair<std::int64_t, std::int64_t> read_query(std::int64_t k, const Peeked& p) {
        detail::State& s = detail::st;
        if (p.base != s.base || s.pos > p.left) return read_query(k);
        // As number() leaves them after the right end.
        s.previous = s.base + (p.left - s.begin);
        s.last = s.base + (p.right - s.begin);
        s.pos = p.after;
        return p.query;
    }
    static constexpr int max_peek = 64;

    Reader& reader() { return in_; }

private:
    [[noreturn, gnu::noinline, gnu::cold]] void too_large(std::int64_t i) {
        in_.fail(Item{"value", i + 1}.text() + ": the values so far let gcd x sum exceed the 64-bit answer range");
    }
    [[noreturn, gnu::noinline, gnu::cold]] void reversed(std::int64_t k, std::int64_t l, std::int64_t r) {
        const auto [line, column] = in_.previous_place();
        in_.fail(Item{"query", k + 1}.text() + ": left end " + std::to_string(l) + " is greater than right end " +
                 std::to_string(r) + " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")");
    }

    const programs::Program& program_;
    Reader in_;
    std::int64_t n_ = 0;
    std::int64_t sum_ = 0;
    std::int64_t max_ = 0;
    std::int64_t sum_limit_ = 0;  // the largest sum whose product with max_ fits
    const char* peeked_ = nullptr;
    std::int64_t peeked_base_ = -1;
};

// The queries from the next one on that have already arrived, up to
// `ahead` of them, for an online program to fetch what their answers will
// read while it answers strictly in order; read(k) then reads query k
// without parsing it again. It never waits: over a pipe fed
// one query at a time it sees nothing ahead, and the program answers as
// without it. `ahead` is a power of two up to TaskReader::max_peek.
template <int ahead>
class Lookahead {
    static_assert(ahead > 0 && (ahead & (ahead - 1)) == 0 && ahead <= TaskReader::max_peek);

public:
    Lookahead(TaskReader& in, std::int64_t q) : in_(in), q_(q) {}

    // Called before query k is read: takes in what has arrived of k … k + ahead − 1
    // once k … k + ahead / 2 are no longer all known, so that most calls cost
    // one comparison and each peek takes half a window.
    void advance(std::int64_t k) {
        if (known_ > k + ahead / 2) return;
        if (known_ < k) known_ = k;
        while (known_ < q_ && known_ < k + ahead) {
            const std::int64_t slot = known_ & (ahead - 1);
            const std::int64_t want = std::min({k + ahead - known_, q_ - known_, ahead - slot});
            const int got = in_.peek_queries(ring_ + slot, static_cast<int>(want));
            known_ += got;
            if (got < want) break;
        }
    }
    // Query j (k ≤ j ≤ k + ahead / 2 after advance(k)), or null if it has not arrived.
    const std::pair<std::int64_t, std::int64_t>* at(std::int64_t j) const {
        return j < known_ ? &ring_[j & (ahead - 1)].query : nullptr;
    }
    // Query k, after advance(k): read_query(k), parsed once if it was peeked.
    [[gnu::always_inline]] std::pair<std::int64_t, std::int64_t> read(std::int64_t k) {
        return k < known_ ? in_.read_query(k, ring_[k & (ahead - 1)]) : in_.read_query(k);
    }

private:
    TaskReader& in_;
    std::int64_t q_;
    std::int64_t known_ = 0;
    TaskReader::Peeked ring_[ahead];
};

}  // namespace input
