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
#include "common/input.h"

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

    // The tree is perfect: node v's subtree over [tl, tr) has its leaves at
    // v' · w … v' · w + w - 1 in the numbering from 1 (v' = v + 1, w = tr - tl),
    // a node's parent at half its number. Both operations work from the leaves
    // up, without recursion.

    void upd(int pos, int64_t val, int v, int tl, int tr) {
        std::size_t top = static_cast<std::size_t>(v) + 1;
        std::size_t u = top * static_cast<std::size_t>(tr - tl) + static_cast<std::size_t>(pos - tl);
        if (val <= t[u - 1]) return;
        t[u - 1] = val;
        // Each node is the larger of its children; once one already holds
        // val or more, it and everything above it stay as they are.
        for (; u > top; u /= 2) {
            int64_t& parent = t[u / 2 - 1];
            if (val <= parent) return;
            parent = val;
        }
    }

    // Maximum over [l, r) ∩ [tl, tr); 0 when that is empty (every node holds 0 or more).
    int64_t get(int l, int r, int v, int tl, int tr) const {
        if (l < tl) l = tl;
        if (r > tr) r = tr;
        if (r <= l) return 0;
        const std::size_t base = (static_cast<std::size_t>(v) + 1) * static_cast<std::size_t>(tr - tl);
        int64_t best = 0;
        // Which side nodes count follows the bits of l and r, which random
        // queries make unpredictable: both are read every level and kept by
        // a mask, not by branching (a node masked off counts as 0, which
        // every node holds or more). The reads stay inside the array (lo ≥ 1, hi ≥ 2).
        for (std::size_t lo = base + static_cast<std::size_t>(l - tl), hi = base + static_cast<std::size_t>(r - tl);
             lo < hi; lo = (lo + 1) / 2, hi /= 2) {
            const int64_t left = t[lo - 1] & -static_cast<int64_t>(lo % 2);
            const int64_t right = t[hi - 2] & -static_cast<int64_t>(hi % 2);
            best = std::max(best, std::max(left, right));
        }
        return best;
    }
};

inline int main() {
    input::TaskReader in(programs::get("gcdsum_segtree"));
    const int n = static_cast<int>(in.read_n());
    const int q = static_cast<int>(in.read_q());
    const auto rows = static_cast<std::size_t>(n) + 1;
    memory::table<int64_t> P(rows, 0);
    // The gcd table on huge pages; no cell is read before it is written.
    gcd_table::Table T(rows - 1, memory::make_huge_array<std::uint32_t>(gcd_table::cells_for(rows - 1)));
    const std::uint32_t* const a = T.address(0, 0);
    for (int i = 1; i <= n; ++i) {
        T.set(static_cast<std::size_t>(i), static_cast<std::uint32_t>(in.read_value(i - 1)));
        P[i] = P[i - 1] + a[i];
    }
    T.build();
    // The queries by right end in one array: list R is by_right[first[R] … first[R + 1]), in input order.
    // The answers hold the read queries until they are sorted.
    memory::table<std::pair<int, int>> by_right(static_cast<std::size_t>(q));
    memory::table<int> first(rows + 1, 0);
    memory::table<int64_t> answers(static_cast<std::size_t>(q));
    for (int j = 0; j < q; ++j) {
        const auto [l, r] = in.read_query(j);
        answers[j] = r << 32 | l;
        ++first[r];
    }
    for (std::size_t R = 1; R <= rows; ++R) first[R] += first[R - 1];
    // Placing from the last query backwards leaves each list in input order
    // and first[R] at its start.
    for (int j = q - 1; j >= 0; --j)
        by_right[--first[answers[j] >> 32]] = {static_cast<int>(answers[j] & 0xffffffff), j};

    auto S = [&](int l, int r) { return P[r] - P[l - 1]; };

    segtree tree(n);
    // The blocks of starts with one gcd for the current end, from the block
    // at the end leftwards: first start and gcd. G(s, R) = gcd(G(s, R - 1),
    // a[R]), so R's blocks are unions of R - 1's and the block at R itself,
    // and each first start is one of the previous first starts or R: the
    // search for a block's edge steps over the previous blocks, one gcd each,
    // instead of over positions, whose binary searches cost the log of every
    // block's length at every end.
    std::array<int, 2 * blocks_max> block_start{};
    std::array<std::uint32_t, 2 * blocks_max> block_gcd{};
    int* start = block_start.data();
    std::uint32_t* gcds = block_gcd.data();
    int* next_start = start + blocks_max;
    std::uint32_t* next_gcds = gcds + blocks_max;
    int count = 0;
    for (int R = 1; R <= n; ++R) {
        int m = 0;
        next_start[0] = R;
        next_gcds[0] = a[R];
        // h: G(s, R) for the starts of the previous block j, the gcd of
        // gcds[j] and the h of the block before, as gcds[j] divides the gcd
        // before it; a[R - 1] and the pair's cell stand in before block 0.
        // Where a[R] left the block before as it was it leaves this one too,
        // with no remainder. h is mostly 1 on varied values; from 1 on every
        // block left of it joins the one block of gcd 1, which starts at 1.
        std::uint32_t h = count > 0 ? T.cell(static_cast<std::size_t>(R - 1), 1) : 0;
        std::uint32_t above = count > 0 ? a[R - 1] : 0;
        for (int j = 0; j < count; ++j) {
            if (h == 1) {
                if (next_gcds[m] != 1) next_gcds[++m] = 1;
                next_start[m] = 1;
                break;
            }
            h = h == above || h % gcds[j] == 0 ? gcds[j] : gcd_table::gcd(gcds[j], h);
            above = gcds[j];
            if (h != next_gcds[m]) next_gcds[++m] = h;
            next_start[m] = start[j];
        }
        count = m + 1;
        std::swap(start, next_start);
        std::swap(gcds, next_gcds);
        // A query that holds a start also holds every block's first start
        // right of it, so a value no larger than one of those can never be
        // the answer and is left out: on a staircase that is all but one or
        // two of about 20.
        int64_t right = 0;
        for (int j = 0; j < count; ++j) {
            const int64_t value = static_cast<int64_t>(gcds[j]) * S(start[j], R);
            if (value <= right) continue;
            right = value;
            tree.upd(start[j], value, 0, 0, tree.size);
        }

        for (int w = first[R]; w < first[R + 1]; ++w) {
            const auto [l, j] = by_right[w];
            int64_t res = tree.get(l, R + 1, 0, 0, tree.size);
            answers[j] = res;
            // Ranges that start at l itself, the longest one of each gcd; the
            // gcd of all of l … R holds up to R. The gcds fall along the walk
            // and no sum passes l … R's, so once gl times that sum cannot pass
            // res, nothing further on can.
            const int64_t most = S(l, R);
            std::uint32_t gl = a[l];
            if (static_cast<int64_t>(gl) * most <= res) continue;
            const std::uint32_t all = T.range(l, R);
            for (int c = l; c <= R;) {
                const int lo = gl == all ? R : T.last_end(c, gl, R);
                const int64_t value = static_cast<int64_t>(gl) * S(l, lo);
                if (value > res) res = value;
                answers[j] = res;
                c = lo + 1;
                if (c > R) break;
                gl = gcd_table::gcd(gl, T.cell(static_cast<std::size_t>(c - 1), 1));  // G(l, c), gl dividing a[c - 1]
                if (static_cast<int64_t>(gl) * most <= res) break;
            }
        }
    }

    input::Output& out = input::out();
    for (int j = 0; j < q; ++j) {
        out.num(answers[j]);
        out.put('\n');
    }
    return 0;
}

}  // namespace gcdsum_segtree

#ifndef NO_PROGRAM_ENTRY
int main(int argc, char** argv) {
    return input::run(programs::get("gcdsum_segtree"), argc, argv, gcdsum_segtree::main);
}
#endif
