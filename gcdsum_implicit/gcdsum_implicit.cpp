// The range gcd-sum task: for each query (l, r) on a[1 … n], the largest
// gcd(a[i … j]) × (a[i] + … + a[j]) over l ≤ i ≤ j ≤ r.
// Exact range gcd-sum answers, offline, and one more line feed; l > r answers
// 0. A right-to-left sweep makes start i's gcd blocks from i + 1's and raises
// each block's value at its last position in a tree of maxima over 64-bit
// keys; a query adds the gcd changes ending at r, found in a gcd sparse table.
// O(n K) gcds, O(q K log n) table probes, O((n K + q) log n) tree steps, K ≤ 23.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iostream>
#include <limits>
#include <utility>
#include <vector>

#include "common/gcd_table.h"
#include "common/huge_pages.h"
#include "common/io/entry.h"
#include "common/io/writer.h"
#include "common/task_help.h"
#include "common/task_reader.h"
#include "common/builtins.h"

namespace gcdsum_implicit {

using std::int64_t;
using std::uint64_t;

inline constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
inline constexpr int64_t MAX = std::numeric_limits<int64_t>::max();

// Distinct gcds of the ranges with one end: each at most half the one
// before, so 23 for values up to 6000010; room for 32-bit values.
inline constexpr int blocks_max = 32;
inline constexpr int64_t ahead = 32;  // starts between a query's prefetch and its walk

// (l + r) / 2 truncated toward zero, without forming l + r: the root
// [MIN, MAX) splits at 0 and the halves below it at exact midpoints too.
inline int64_t midpoint(int64_t l, int64_t r) {
    const uint64_t d = static_cast<uint64_t>(r) - static_cast<uint64_t>(l);
    const auto down = static_cast<int64_t>(static_cast<uint64_t>(l) + d / 2);  // rounded down
    return (d & 1) != 0 && down < 0 ? down + 1 : down;
}

// r - l for l < r, which may exceed the signed range.
inline uint64_t span(int64_t l, int64_t r) { return static_cast<uint64_t>(r) - static_cast<uint64_t>(l); }

// Maxima over the keys [MIN, MAX), nodes made on the first raise below them.
// Nodes live in one pool and name their children by index (0: none), so a
// node takes 16 bytes and a raise's new path lies in consecutive entries.
struct segtree {
    struct Node {
        std::uint32_t lc = 0;
        std::uint32_t rc = 0;
        int64_t mx = MIN;
    };

    std::uint32_t root = 0;

    // Raises key pos to at least v.
    void set(int64_t pos, int64_t v);
    // The largest value raised at a key in [ql, qr); MIN if there is none.
    int64_t get(int64_t ql, int64_t qr) const;

private:
    // Above the keys in use the tree is a chain of nodes with one child
    // each, all holding the maximum of the node the chain ends at, fork:
    // every raised key lies in fork's range [fl, fr). Calls start at fork;
    // a raise inside its range refreshes the chain above it, one outside
    // goes down from the root and finds fork again.
    std::uint32_t fork = 0;
    int64_t fl = MIN, fr = MAX;
    std::array<std::uint32_t, 64> chain{};  // root first; a leaf lies at most 64 levels down
    int depth = 0;

    // Paths of recent raises below fork (level 0 is fork), each node with its
    // range. A raise at a new key starts at the deepest node of a path whose
    // range holds it, so the sweep's next key, a neighbour of an earlier
    // one, walks only the few levels below their split; the levels above
    // are refreshed from the path's array with no pointer to follow. Two
    // paths, so that the raises at a far key between them do not push the
    // near one out.
    struct Path {
        std::array<std::uint32_t, 65> node{};  // fork may be the root, 64 levels above a leaf
        std::array<int64_t, 65> lo{}, hi{};
        int len = 0;
    };
    std::array<Path, 2> paths{};
    int recent = 0;

    // The paths of raised keys, in slots by key: a raise at a held key
    // climbs from its leaf. The sweep raises every block end of one start
    // again at the next.
    struct Held {
        int64_t key = 0;
        int len = 0;  // 0: empty
        std::array<std::uint32_t, 65> node{};
    };
    static constexpr int slot_bits = 8;
    std::array<Held, std::size_t{1} << slot_bits> held{};

    // Keys along a progression, such as block ends, land apart.
    static std::size_t slot(int64_t pos) {
        return static_cast<std::size_t>((static_cast<uint64_t>(pos) * 0x9E3779B97F4A7C15u) >> (64 - slot_bits));
    }
    void find_fork();
    void climb(const std::uint32_t* path, int d, int64_t v);
    void raise_along(Path& p, int d, int64_t pos, int64_t v);
};

// Every node of every tree; never freed one by one. Entry 0 stands for no node.
inline memory::table<segtree::Node> nodes(1);

inline std::uint32_t new_node() {
    nodes.emplace_back();
    return static_cast<std::uint32_t>(nodes.size() - 1);
}

inline int64_t mx_of(std::uint32_t p) { return p == 0 ? MIN : nodes[p].mx; }

// The child of cur over [l, r) on the side of pos, made when missing;
// [l, r) narrows to the child's range.
inline std::uint32_t child_toward(std::uint32_t cur, int64_t pos, int64_t& l, int64_t& r) {
    const int64_t m = midpoint(l, r);
    const bool left = pos < m;
    std::uint32_t next = left ? nodes[cur].lc : nodes[cur].rc;
    if (next == 0) {
        next = new_node();
        (left ? nodes[cur].lc : nodes[cur].rc) = next;
    }
    if (left)
        r = m;
    else
        l = m;
    return next;
}

// One pass down the path of pos from the existing node cur over [l, r).
// Values only grow, so taking the maximum with v on the way down leaves
// every node at the maximum of its children, as recomputing it on the way
// back up would.
inline void raise_from(std::uint32_t cur, int64_t pos, int64_t v, int64_t l, int64_t r) {
    for (;;) {
        if (v > nodes[cur].mx) nodes[cur].mx = v;
        if (span(l, r) == 1) return;
        cur = child_toward(cur, pos, l, r);
    }
}


// The maximum over [ql, qr) below cur, which covers [l, r): down to the node
// where the query range splits, then along its two edges, taking whole the
// children that lie inside.
inline int64_t max_from(std::uint32_t cur, int64_t ql, int64_t qr, int64_t l, int64_t r) {
    for (;;) {
        if (cur == 0 || r <= ql || qr <= l) return MIN;
        if (ql <= l && r <= qr) return nodes[cur].mx;
        const int64_t m = midpoint(l, r);
        if (qr <= m) {
            cur = nodes[cur].lc;
            r = m;
        } else if (m <= ql) {
            cur = nodes[cur].rc;
            l = m;
        } else {
            break;
        }
    }
    const int64_t m = midpoint(l, r);
    int64_t best = MIN;
    // Left edge: [l, m) with the query running past m.
    {
        std::uint32_t x = nodes[cur].lc;
        int64_t a = l, b = m;
        while (x != 0 && nodes[x].mx > best) {
            if (ql <= a) {
                best = nodes[x].mx;
                break;
            }
            const int64_t c = midpoint(a, b);
            if (ql < c) {
                const int64_t y = mx_of(nodes[x].rc);
                if (y > best) best = y;
                x = nodes[x].lc;
                b = c;
            } else {
                x = nodes[x].rc;
                a = c;
            }
        }
    }
    // Right edge: [m, r) with the query starting at or before m.
    {
        std::uint32_t x = nodes[cur].rc;
        int64_t a = m, b = r;
        // Below a node whose maximum does not pass best nothing can.
        while (x != 0 && nodes[x].mx > best) {
            if (b <= qr) {
                best = nodes[x].mx;
                break;
            }
            const int64_t c = midpoint(a, b);
            if (c < qr) {
                const int64_t y = mx_of(nodes[x].lc);
                if (y > best) best = y;
                x = nodes[x].rc;
                a = c;
            } else {
                x = nodes[x].lc;
                b = c;
            }
        }
    }
    return best;
}


inline void segtree::find_fork() {
    std::uint32_t cur = root;
    int64_t l = MIN, r = MAX;
    depth = 0;
    while (span(l, r) > 1 && (nodes[cur].lc == 0) != (nodes[cur].rc == 0)) {
        chain[depth++] = cur;
        const int64_t m = midpoint(l, r);
        if (nodes[cur].lc != 0) {
            cur = nodes[cur].lc;
            r = m;
        } else {
            cur = nodes[cur].rc;
            l = m;
        }
    }
    fork = cur;
    fl = l;
    fr = r;
    for (Path& p : paths) {
        p.node[0] = fork;
        p.lo[0] = fl;
        p.hi[0] = fr;
        p.len = 1;
    }
    for (Held& h : held) h.len = 0;
}

// Raise levels d, d - 1, … 0 of a path from fork to v. Every node holds at
// least what its children hold, so the first node already at v or more
// ends the climb, and a node below v has only such nodes below it.
inline void segtree::climb(const std::uint32_t* path, int d, int64_t v) {
    Node* const pool = nodes.data();
    // Four levels at a time, their maxima read together rather than each
    // after the test of the one below: block ends of a staircase climb about
    // 15 levels at every start.
    for (; d >= 3; d -= 4) {
        int64_t& m0 = pool[path[d]].mx;
        int64_t& m1 = pool[path[d - 1]].mx;
        int64_t& m2 = pool[path[d - 2]].mx;
        int64_t& m3 = pool[path[d - 3]].mx;
        if (m3 >= v) {
            m0 = std::max(m0, v);
            m1 = std::max(m1, v);
            m2 = std::max(m2, v);
            return;
        }
        m0 = m1 = m2 = m3 = v;
    }
    while (d >= 0 && pool[path[d]].mx < v) pool[path[d--]].mx = v;
    if (d < 0)  // fork was below v, and so was the chain holding its maximum
        for (int c = 0; c < depth; ++c) pool[chain[c]].mx = v;
}

// Raise pos to v from level d of p, whose range holds pos, and make p the
// path of pos.
inline void segtree::raise_along(Path& p, int d, int64_t pos, int64_t v) {
    climb(p.node.data(), d, v);
    std::uint32_t cur = p.node[d];
    int64_t l = p.lo[d], r = p.hi[d];
    while (span(l, r) > 1) {
        cur = child_toward(cur, pos, l, r);
        if (v > nodes[cur].mx) nodes[cur].mx = v;
        ++d;
        p.node[d] = cur;
        p.lo[d] = l;
        p.hi[d] = r;
    }
    p.len = d + 1;
}

inline void segtree::set(int64_t pos, int64_t v) {
    if (fork == 0 || pos < fl || fr <= pos) {
        if (root == 0) root = new_node();
        raise_from(root, pos, v, MIN, MAX);
        find_fork();
        return;
    }
    Held& h = held[slot(pos)];
    if (h.len > 0 && h.key == pos) {
        climb(h.node.data(), h.len - 1, v);
        return;
    }
    // The deeper split wins; on a tie the path used less recently moves.
    const auto split = [pos](const Path& p) {
        int d = 0;
        while (d + 1 < p.len && p.lo[d + 1] <= pos && pos < p.hi[d + 1]) ++d;
        return d;
    };
    int k = 1 - recent;
    int d = split(paths[k]);
    if (const int e = split(paths[recent]); e > d) k = recent, d = e;
    recent = k;
    Path& p = paths[k];
    const std::size_t made = nodes.size();
    raise_along(p, d, pos, v);
    // A key raised for the first time (its leaf is new) takes no slot: most
    // are the sweep's new start, raised once, and would push out a block
    // end that comes back.
    if (nodes.size() != made) return;
    h.key = pos;
    h.len = p.len;
    std::copy_n(p.node.begin(), p.len, h.node.begin());
}

// Below the chain's end the answer is the same: a chain node lies wholly
// inside, wholly outside or across the query exactly when its one child
// decides the same.
inline int64_t segtree::get(int64_t ql, int64_t qr) const { return fork == 0 ? MIN : max_from(fork, ql, qr, fl, fr); }

inline void RunAll() {
    input::TaskReader in(programs::get("gcdsum_implicit"));
    const int64_t n = in.read_n();
    const int64_t q = in.read_q();
    const auto rows = static_cast<std::size_t>(n) + 1;
    // Position-indexed tables live on the heap, so a large n fits any stack.
    memory::table<int64_t> vals(rows, 0);
    memory::table<int64_t> psum(rows, 0);
    for (int64_t i = 1; i <= n; ++i) {
        vals[i] = in.read_value(i - 1);
        psum[i] = psum[i - 1] + vals[i];
    }

    // The gcd table in one checked array: a range of 2^20 or more would
    // need a level it does not hold and fails the bounds check.
    gcd_table::Table gtab(rows - 1, memory::table<std::uint32_t>(gcd_table::cells_for(rows - 1), 0));
    for (int64_t i = 1; i <= n; ++i) gtab.set(static_cast<std::size_t>(i), static_cast<std::uint32_t>(vals[i]));
    gtab.build();
    const auto rgcd = [&gtab](int64_t l, int64_t r) -> int64_t { return r < l ? 0 : int64_t{gtab.range(l, r)}; };

    // The queries by left end in one checked array: list i is
    // byleft[first[i] … first[i + 1]), in input order.
    memory::table<std::pair<int64_t, int64_t>> byleft(static_cast<std::size_t>(q));
    memory::table<int64_t> first(rows + 1, 0);
    {
        memory::table<std::pair<int64_t, int64_t>> read(static_cast<std::size_t>(q));
        // Counted after reading, not in between: the counts land at random
        // places, and mixed into the parsing loop they stall it.
        for (int64_t k = 1; k <= q; ++k) read[k - 1] = in.read_query(k - 1);
        for (int64_t k = 1; k <= q; ++k) ++first[read[k - 1].first + 1];
        for (std::size_t i = 1; i <= rows; ++i) first[i] += first[i - 1];
        memory::table<int64_t> fill(first.begin(), first.end() - 1);
        for (int64_t k = 1; k <= q; ++k) byleft[fill[read[k - 1].first]++] = {read[k - 1].second, k};
    }
    memory::table<int64_t> res(static_cast<std::size_t>(q) + 1, 0);
    segtree tree;
    // Room for the nodes over the keys 0 … n, so the pool is not copied as it grows.
    nodes.reserve(nodes.size() + 4 * rows + 128);

    // The largest value raised so far at each key (MIN: none). A raise that
    // does not pass it meets an existing leaf and changes no node, so it is
    // skipped; most raises are such repeats on divisor-rich values.
    memory::table<int64_t> raised(rows, MIN);

    // The gcd blocks of the current start, left to right: last position and
    // gcd. rgcd(i, y) = gcd(a_i, rgcd(i + 1, y)), so start i's blocks are
    // unions of i + 1's and the one position i, and each block end is one of
    // the previous ends: finding a block's end steps over the previous
    // blocks, one gcd each, instead of searching over positions, which costs
    // the log of every block's length at every start.
    std::array<int64_t, 2 * blocks_max> block_end{};
    std::array<std::uint32_t, 2 * blocks_max> block_gcd{};
    int64_t* ends = block_end.data();
    std::uint32_t* gcds = block_gcd.data();
    int64_t* next_ends = ends + blocks_max;
    std::uint32_t* next_gcds = gcds + blocks_max;
    int count = 0;

    for (int64_t i = n; i >= 1; --i) {
        int m = 0;
        next_ends[0] = i;
        next_gcds[0] = gtab.cell(static_cast<std::size_t>(i), 0);
        // h: rgcd(i, y) over the previous block j, the gcd of gcds[j] and
        // the h of the block before, as gcds[j] divides the gcd before it;
        // a_(i+1) and the pair's cell stand in before block 0. Where a_i left
        // the block before as it was it leaves this one too, with no
        // remainder. h is mostly 1 on varied values; from 1 on every block
        // right of it joins the one block of gcd 1, which ends at n.
        std::uint32_t h = count > 0 ? gtab.cell(static_cast<std::size_t>(i), 1) : 0;
        std::uint32_t above = count > 0 ? gtab.cell(static_cast<std::size_t>(i + 1), 0) : 0;
        for (int j = 0; j < count; ++j) {
            if (h == 1) {
                if (next_gcds[m] != 1) next_gcds[++m] = 1;
                next_ends[m] = n;
                break;
            }
            h = h == above || h % gcds[j] == 0 ? gcds[j] : gcd_table::gcd(gcds[j], h);
            above = gcds[j];
            if (h != next_gcds[m]) next_gcds[++m] = h;
            next_ends[m] = ends[j];
        }
        count = m + 1;
        std::swap(ends, next_ends);
        std::swap(gcds, next_gcds);
        // Key i takes a_i², the range of i alone, then each block's end its
        // block's value. A query that holds a key also holds every key
        // raised from this start below it, so a value no larger than one of
        // those can never be the answer and is left out: on a staircase
        // that is all but one or two of about 20.
        int64_t below = MIN;
        for (int j = -1; j < count; ++j) {
            const int64_t p = j < 0 ? i : ends[j];
            const int64_t v = (j < 0 ? vals[i] : int64_t{gcds[j]}) * (psum[p] - psum[i - 1]);
            if (v <= below) continue;
            below = v;
            if (v <= raised[p]) continue;
            raised[p] = v;
            tree.set(p, v);
        }
        // The walks read rows near a random r in several levels of the table;
        // those of the queries a few starts on are requested now, so their
        // misses overlap this start's work instead of stalling the walk
        // (s ≥ 1 means n > 32, so levels 0 … 3 exist).
        if (const int64_t s = i - ahead; s >= 1)
            for (int64_t w = first[s]; w < first[s + 1]; ++w) {
                const int64_t r = byleft[w].first;
                if (r < s) continue;
                const int k = static_cast<int>(std::bit_width(static_cast<uint64_t>(r - s + 1))) - 1;
                __builtin_prefetch(&psum[r]);
                for (int j = 0; j < 4; ++j)
                    __builtin_prefetch(gtab.address(static_cast<std::size_t>(std::max(s, r - (int64_t{1} << j) - 1)), j));
                __builtin_prefetch(gtab.address(static_cast<std::size_t>(s), k));
                __builtin_prefetch(gtab.address(static_cast<std::size_t>(r - (int64_t{1} << k) + 1), k));
            }
        for (int64_t w = first[i]; w < first[i + 1]; ++w) {
            const auto [r, k] = byleft[w];
            // Each query comes once, its res entry still 0: the answer is
            // gathered here and stored once.
            int64_t best = 0;
            // No key below i is raised yet, so the keys up to r give the same
            // answer as i … r, and a prefix walks only the range's right edge.
            const int64_t found = tree.get(MIN, r + 1);
            if (found > best) best = found;
            if (r < i) {
                res[k] = best;
                continue;
            }
            // The leftmost start of each gcd among the ranges ending at r; the
            // gcd of all of i … r holds from i itself. The gcds fall along
            // the walk and no sum passes i … r's, so once g times that sum
            // cannot pass best, nothing further on can.
            const int64_t most = psum[r] - psum[i - 1];
            int64_t g = gtab.cell(static_cast<std::size_t>(r), 0);  // vals[r], on the line the search reads first
            if (g * most > best) {
                const int64_t whole = rgcd(i, r);
                int64_t hi = r;
                for (;;) {
                    hi = g == whole ? i : gtab.first_start(hi, static_cast<std::uint32_t>(g), i);
                    --hi;
                    const int64_t v = g * (psum[r] - psum[hi]);
                    if (v > best) best = v;
                    if (hi < i) break;
                    g = rgcd(hi, r);
                    if (g * most <= best) break;
                }
            }
            res[k] = best;
        }
    }

    input::Output& out = input::out();
    for (int64_t k = 1; k <= q; ++k) {
        out.num(res[k]);
        out.put('\n');
    }
    out.put('\n');
}

inline int main() {
    RunAll();
    return 0;
}

}  // namespace gcdsum_implicit

#ifndef NO_PROGRAM_ENTRY
int main(int argc, char** argv) {
    return input::run(programs::get("gcdsum_implicit"), argc, argv, gcdsum_implicit::main, task::about);
}
#endif
