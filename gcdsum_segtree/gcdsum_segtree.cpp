// The range gcd-sum task: for each query (l, r) on a[1 … n], the largest
// gcd(a[i … j]) × (a[i] + … + a[j]) over l ≤ i ≤ j ≤ r.
// Exact range gcd-sum answers, offline by right end: a sweep R = 1 … n makes
// R's blocks of starts with one gcd from R - 1's and raises each block's
// value at its first start in a segment tree of maxima; a query takes the
// tree's maximum over l … R and walks the gcds from l in a gcd sparse table.
// O(n K) gcds, O((n K + q) log n) tree steps, O(q K log n) probes, K ≤ 23.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iostream>
#include <utility>
#include <vector>

#include "common/gcd_table.h"
#include "common/huge_pages.h"
#include "common/io/entry.h"
#include "common/io/writer.h"
#include "common/task_help.h"
#include "common/task_reader.h"

namespace gcdsum_segtree {

using std::int64_t;

// Distinct gcds of the ranges with one end: each at most half the one
// before, so 23 for values up to 6000010; room for 32-bit values.
inline constexpr int blocks_max = 32;

// Maxima over positions 0 … size - 1, size the smallest power of two above n.
struct segtree {
    memory::table<int64_t> t;
    int size;

    explicit segtree(int n) : size(1) {
        while (size <= n) size *= 2;
        t.assign(static_cast<std::size_t>(2 * size - 1), 0);
    }

    // Leaves at size … 2 size - 1 in the numbering from 1, a node's parent
    // at half its number: both operations work from the leaves up.

    // Raises position pos to val.
    void upd(int pos, int64_t val) {
        std::size_t u = static_cast<std::size_t>(size) + static_cast<std::size_t>(pos);
        if (val <= t[u - 1]) return;
        t[u - 1] = val;
        // Each node is the larger of its children; once one already holds
        // val or more, it and everything above it stay as they are.
        for (; u > 1; u /= 2) {
            int64_t& parent = t[u / 2 - 1];
            if (val <= parent) return;
            parent = val;
        }
    }

    // Maximum over [l, r), 0 ≤ l, r ≤ size; 0 when that is empty (every node holds 0 or more).
    int64_t get(int l, int r) const {
        if (r <= l) return 0;
        const auto base = static_cast<std::size_t>(size);
        int64_t best = 0;
        // Which side nodes count follows the bits of l and r, which random
        // queries make unpredictable: both are read every level and kept by
        // a mask, not by branching (a node masked off counts as 0, which
        // every node holds or more). The reads stay inside the array (lo ≥ 1, hi ≥ 2).
        for (std::size_t lo = base + static_cast<std::size_t>(l), hi = base + static_cast<std::size_t>(r);
             lo < hi; lo = (lo + 1) / 2, hi /= 2) {
            const int64_t left = t[lo - 1] & -static_cast<int64_t>(lo % 2);
            const int64_t right = t[hi - 2] & -static_cast<int64_t>(hi % 2);
            best = std::max(best, std::max(left, right));
        }
        return best;
    }
};

// The values: P their prefix sums (P[i] = a[1] + … + a[i]), T the gcd table
// over a[1 … n], which holds the values themselves at level 0.
struct values {
    using table = gcd_table::Table<memory::huge_array<std::uint32_t>>;
    memory::table<int64_t> P;
    table T;
    const std::uint32_t* a;  // a[i], 1 ≤ i ≤ n

    explicit values(int n)
        : P(static_cast<std::size_t>(n) + 1, 0),
          // On huge pages; no cell is read before it is written.
          T(static_cast<std::size_t>(n), memory::make_huge_array<std::uint32_t>(gcd_table::cells_for(static_cast<std::size_t>(n)))),
          a(T.address(0, 0)) {}

    int64_t S(int l, int r) const { return P[r] - P[l - 1]; }
};

inline void read_values(input::TaskReader& in, int n, values& v) {
    for (int i = 1; i <= n; ++i) {
        v.T.set(static_cast<std::size_t>(i), static_cast<std::uint32_t>(in.read_value(i - 1)));
        v.P[i] = v.P[i - 1] + v.a[i];
    }
    v.T.build();
}

// The queries by right end in one array: list R is by_right[first[R] …
// first[R + 1]), (l, index) in input order. The answers hold the read
// queries until they are sorted.
struct queries {
    memory::table<std::pair<int, int>> by_right;
    memory::table<int> first;
    memory::table<int64_t> answers;
};

inline queries read_queries(input::TaskReader& in, int n, int q) {
    const auto rows = static_cast<std::size_t>(n) + 1;
    queries Q{memory::table<std::pair<int, int>>(static_cast<std::size_t>(q)), memory::table<int>(rows + 1, 0),
              memory::table<int64_t>(static_cast<std::size_t>(q))};
    for (int j = 0; j < q; ++j) {
        const auto [l, r] = in.read_query(j);
        Q.answers[j] = r << 32 | l;
        ++Q.first[r];
    }
    for (std::size_t R = 1; R <= rows; ++R) Q.first[R] += Q.first[R - 1];
    // Placing from the last query backwards leaves each list in input order
    // and first[R] at its start.
    for (int j = q - 1; j >= 0; --j)
        Q.by_right[--Q.first[Q.answers[j] >> 32]] = {static_cast<int>(Q.answers[j] & 0xffffffff), j};
    return Q;
}

// The blocks of starts with one gcd for the current end, from the block at
// the end leftwards: first start and gcd. G(s, R) = gcd(G(s, R - 1), a[R]),
// so R's blocks are unions of R - 1's and the block at R itself, and each
// first start is one of the previous first starts or R: the search for a
// block's edge steps over the previous blocks, one gcd each, instead of over
// positions, whose binary searches cost the log of every block's length at
// every end.
class blocks {
    // Two lists of each: the current one and the next one, swapped at each end.
    std::array<int, 2 * blocks_max> block_start_{};
    std::array<std::uint32_t, 2 * blocks_max> block_gcd_{};

public:
    blocks() = default;
    blocks(const blocks&) = delete;  // start and gcds point into this one
    blocks& operator=(const blocks&) = delete;

    int count = 0;
    int* start = block_start_.data();
    std::uint32_t* gcds = block_gcd_.data();

    // From R - 1's blocks to R's.
    [[gnu::always_inline]] void advance(int R, const values& v) {
        int m = 0;
        next_start_[0] = R;
        next_gcds_[0] = v.a[R];
        // h: G(s, R) for the starts of the previous block j, the gcd of
        // gcds[j] and the h of the block before, as gcds[j] divides the gcd
        // before it; a[R - 1] and the pair's cell stand in before block 0.
        // Where a[R] left the block before as it was it leaves this one too,
        // with no remainder. h is mostly 1 on varied values; from 1 on every
        // block left of it joins the one block of gcd 1, which starts at 1.
        // count read once: the lists' int stores might alias it, so the
        // loop would load it after every one of them.
        const int before = count;
        std::uint32_t h = before > 0 ? v.T.cell(static_cast<std::size_t>(R - 1), 1) : 0;
        std::uint32_t above = before > 0 ? v.a[R - 1] : 0;
        for (int j = 0; j < before; ++j) {
            if (h == 1) {
                if (next_gcds_[m] != 1) next_gcds_[++m] = 1;
                next_start_[m] = 1;
                break;
            }
            h = h == above || h % gcds[j] == 0 ? gcds[j] : gcd_table::gcd(gcds[j], h);
            above = gcds[j];
            if (h != next_gcds_[m]) next_gcds_[++m] = h;
            next_start_[m] = start[j];
        }
        count = m + 1;
        std::swap(start, next_start_);
        std::swap(gcds, next_gcds_);
    }

private:
    int* next_start_ = start + blocks_max;
    std::uint32_t* next_gcds_ = gcds + blocks_max;
};

// The best of l … R given res, the tree's best over the ranges that start at
// l or later and are counted there: the ranges that start at l itself, the
// longest one of each gcd; the gcd of all of l … R holds up to R. The gcds
// fall along the walk and no sum passes l … R's, so once gl times that sum
// cannot pass res, nothing further on can.
[[gnu::always_inline]] inline int64_t from_left_end(const values& v, int l, int R, int64_t res) {
    const int64_t most = v.S(l, R);
    std::uint32_t gl = v.a[l];
    if (static_cast<int64_t>(gl) * most <= res) return res;
    const std::uint32_t all = v.T.range(l, R);
    for (int c = l; c <= R;) {
        const int lo = gl == all ? R : v.T.last_end(c, gl, R);
        const int64_t value = static_cast<int64_t>(gl) * v.S(l, lo);
        if (value > res) res = value;
        c = lo + 1;
        if (c > R) break;
        gl = gcd_table::gcd(gl, v.T.cell(static_cast<std::size_t>(c - 1), 1));  // G(l, c), gl dividing a[c - 1]
        if (static_cast<int64_t>(gl) * most <= res) break;
    }
    return res;
}

// The sweep R = 1 … n: R's blocks raise the tree, then R's queries are answered.
inline void sweep(int n, const values& v, queries& Q) {
    segtree tree(n);
    blocks B;
    for (int R = 1; R <= n; ++R) {
        B.advance(R, v);
        // A query that holds a start also holds every block's first start
        // right of it, so a value no larger than one of those can never be
        // the answer and is left out: on a staircase that is all but one or
        // two of about 20.
        int64_t right = 0;
        for (int j = 0; j < B.count; ++j) {
            const int64_t value = static_cast<int64_t>(B.gcds[j]) * v.S(B.start[j], R);
            if (value <= right) continue;
            right = value;
            tree.upd(B.start[j], value);
        }
        for (int w = Q.first[R]; w < Q.first[R + 1]; ++w) {
            const auto [l, j] = Q.by_right[w];
            Q.answers[j] = from_left_end(v, l, R, tree.get(l, R + 1));
        }
    }
}

inline int main() {
    input::TaskReader in(programs::get("gcdsum_segtree"));
    const int n = static_cast<int>(in.read_n());
    const int q = static_cast<int>(in.read_q());
    values v(n);
    read_values(in, n, v);
    queries Q = read_queries(in, n, q);
    sweep(n, v, Q);
    input::Output& out = input::out();
    for (int j = 0; j < q; ++j) {
        out.num(Q.answers[j]);
        out.put('\n');
    }
    return 0;
}

}  // namespace gcdsum_segtree

#ifndef NO_PROGRAM_ENTRY
int main(int argc, char** argv) {
    return input::run(programs::get("gcdsum_segtree"), argc, argv, gcdsum_segtree::main, task::about);
}
#endif
