// Exact range gcd-sum answers, offline by right end: a gcd sparse table, and a
// sweep R = 1 … n that raises, at the first start of every block of starts
// with equal gcd ending at R, that block's value in a segment tree of maxima;
// a query takes the tree's maximum over l … R and walks the gcd values from l.
// O((n + q) K log n) range gcds and tree steps, K ≤ 23 distinct gcds per end.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iostream>
#include <utility>
#include <vector>

#include "common/huge_pages.h"
#include "common/input.h"

namespace gcdsum_segtree {

using std::int64_t;

inline constexpr int levels = 20;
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

inline int gcd(int x, int y) {
    // Most gcds of random values are 1, and most table cells above the
    // lowest levels hold 1: that answer needs no remainder.
    if (x == 1 || y == 1) return 1;
    while (y != 0) x = std::exchange(y, x % y);
    return x;
}

// Two cells' Euclid loops in step: one remainder's wait overlaps the
// other's, and the steps of both run without a branch on the remainders.
inline void gcd2(int x0, int y0, int x1, int y1, int& g0, int& g1) {
    auto start = [](int& x, int& y) {  // a gcd with 1, or of equal values, needs no remainder
        if (x == 1 || y == 1) x = 1, y = 0;
        if (x == y) y = 0;
    };
    start(x0, y0);
    start(x1, y1);
    while ((y0 | y1) != 0) {
        const int r0 = x0 % (y0 != 0 ? y0 : 1), r1 = x1 % (y1 != 0 ? y1 : 1);
        x0 = y0 != 0 ? y0 : x0;
        y0 = y0 != 0 ? r0 : 0;
        x1 = y1 != 0 ? y1 : x1;
        y1 = y1 != 0 ? r1 : 0;
    }
    g0 = x0;
    g1 = x1;
}

inline int main() {
    input::TaskReader in(programs::get("gcdsum_segtree"));
    const int n = static_cast<int>(in.read_n());
    const int q = static_cast<int>(in.read_q());
    const auto rows = static_cast<std::size_t>(n) + 1;
    memory::table<int64_t> P(rows, 0);
    // The gcd sparse table level by level in one array: entry (i, k) at k * rows + i.
    // The last probes of a binary search share k and lie close together, so
    // they share cache lines. Levels with 2^k > n hold no cell and get no
    // room; level 0 is the array itself. Cells outside the table are never
    // read, so nothing is cleared.
    const int used = std::min(levels, std::max(1, static_cast<int>(std::bit_width(static_cast<unsigned>(n)))));
    const auto T = memory::make_huge_array<int>(rows * static_cast<std::size_t>(used));
    auto at = [rows](int i, int k) { return static_cast<std::size_t>(k) * rows + static_cast<std::size_t>(i); };
    const int* const a = &T[0];
    for (int i = 1; i <= n; ++i) {
        T[at(i, 0)] = static_cast<int>(in.read_value(i - 1));
        P[i] = P[i - 1] + a[i];
    }
    for (int k = 1; k < used; ++k) {
        const int last = n - (1 << k) + 1;
        const int* const below = &T[at(0, k - 1)];
        const int* const right = below + (1 << (k - 1));
        int* const cell = &T[at(0, k)];
        int i = 1;
        for (; i + 1 <= last; i += 2) gcd2(below[i], right[i], below[i + 1], right[i + 1], cell[i], cell[i + 1]);
        if (i == last) cell[i] = gcd(below[i], right[i]);
    }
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

    auto G = [&](int l, int r) {
        const int k = std::bit_width(static_cast<unsigned>(r - l + 1)) - 1;
        return gcd(T[at(l, k)], T[at(r - (1 << k) + 1, k)]);
    };
    auto S = [&](int l, int r) { return P[r] - P[l - 1]; };
    // The walk finds where the gcd g of a range stops holding as the range
    // widens: the last end y with G = g. Knowing g holds up to pos, the range
    // keeps gcd g after taking in the 2^k entries of one table cell exactly
    // when g divides that cell; the predicate is monotone, so galloping up
    // the levels and then stepping back down finds the same y as bisecting,
    // with one remainder per probe and the probes close to the start for
    // short blocks.
    auto last_end = [&](int pos, int g, int to) {
        int k = 0;
        while (k < used && pos + (1 << k) <= to && T[at(pos + 1, k)] % g == 0) pos += 1 << k++;
        while (--k >= 0)
            if (pos + (1 << k) <= to && T[at(pos + 1, k)] % g == 0) pos += 1 << k;
        return pos;
    };

    segtree tree(n);
    // The blocks of starts with one gcd for the current end, from the block
    // at the end leftwards: first start and gcd. G(s, R) = gcd(G(s, R - 1),
    // a[R]), so R's blocks are unions of R - 1's and the block at R itself,
    // and each first start is one of the previous first starts or R: the
    // search for a block's edge steps over the previous blocks, one gcd each,
    // instead of over positions, whose binary searches cost the log of every
    // block's length at every end.
    std::array<int, 2 * blocks_max> block_start{}, block_gcd{};
    int* start = block_start.data();
    int* gcds = block_gcd.data();
    int* next_start = start + blocks_max;
    int* next_gcds = gcds + blocks_max;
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
        int h = count > 0 ? T[at(R - 1, 1)] : 0;
        int above = count > 0 ? a[R - 1] : 0;
        for (int j = 0; j < count; ++j) {
            if (h == 1) {
                if (next_gcds[m] != 1) next_gcds[++m] = 1;
                next_start[m] = 1;
                break;
            }
            h = h == above || h % gcds[j] == 0 ? gcds[j] : gcd(gcds[j], h);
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
            // gcd of all of l … R holds up to R.
            const int all = G(l, R);
            int gl = a[l];
            for (int c = l; c <= R;) {
                const int lo = gl == all ? R : last_end(c, gl, R);
                const int64_t value = static_cast<int64_t>(gl) * S(l, lo);
                if (value > res) res = value;
                answers[j] = res;
                c = lo + 1;
                if (c <= R) gl = gcd(gl, T[at(c - 1, 1)]);  // G(l, c), gl dividing a[c - 1]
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
