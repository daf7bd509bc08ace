// The range gcd-sum task: for each query (l, r) on a[1 … n], the largest
// gcd(a[i … j]) × (a[i] + … + a[j]) over l ≤ i ≤ j ≤ r.
// Exact range gcd-sum answers, online: gcd-run lists of the ranges ending (L)
// and starting (R) at every position, and a persistent tree of maxima over
// starts with one version per right end, which every run enters once, when
// it ends. A query asks version r over l … n and adds R[l] and L[r]'s runs.
// O(n K log n) to build, O(log n + K) per query, K ≤ 23 runs per list.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "common/huge_pages.h"
#include "common/io/entry.h"
#include "common/io/failure.h"
#include "common/io/writer.h"
#include "common/task_help.h"
#include "common/task_reader.h"
#include "common/builtins.h"
#include "common/gcd.h"


namespace gcdsum_lists {

using std::int64_t;

template <class T>
using table = memory::table<T>;

// A node of the persistent tree, 20 bytes. Every node upd makes above a leaf
// gets at least one new child, and makes it right after itself: that child
// is the next index and needs no field. `link` holds the other child (0 for
// none) and, in its top bit, which side the next index is on (set: right).
// `right_mx` is the right child's maximum, so that a walk that goes left
// takes the right side without reading that child: a cache miss less a
// level. A node whose maximum is 0 has no leaf worth reading below it and
// counts as childless; node 0, "none", is all zero. The node's bounds are
// passed down by its caller. Packed, so its fields are read by value: a
// reference to one (std::max takes references) may be misaligned.
struct [[gnu::packed]] node {
    int64_t mx;
    int64_t right_mx;
    std::uint32_t link;
};
static_assert(sizeof(node) == 20);

inline constexpr std::uint32_t next_on_right = std::uint32_t{1} << 31;

// The children of node t = x, for a node with a maximum above 0.
inline std::uint32_t left_of(std::uint32_t t, const node& x) {
    return (x.link & next_on_right) != 0 ? x.link & ~next_on_right : t + 1;
}
inline std::uint32_t right_of(std::uint32_t t, const node& x) {
    return (x.link & next_on_right) != 0 ? t + 1 : x.link;
}

// Nodes are never freed one by one, so they live in one array that grows
// by doubling. On Linux the array is a mapping of its own and grows by
// remapping, which moves page tables, not nodes: no copying and no transient
// doubling of memory. Nodes are addressed by index and no reference to one
// is held across take(), so the array may move. Fresh capacity is never
// written until a node is handed out. Its pages are offered huge: since a
// run enters the tree once, the nodes stay within tens of MB, where page
// faults cost more than the kernel's occasional wait for a free huge page.
class pool {
public:
    // Allocates nothing until clear(), which main calls once it runs.
    pool() = default;
    pool(const pool&) = delete;
    pool& operator=(const pool&) = delete;
    ~pool() { release(); }

    // An empty node: maximum 0, no children.
    std::uint32_t make() {
        const std::uint32_t t = take();
        at(t) = node{0, 0, 0};
        return t;
    }
    // The next index, unwritten.
    std::uint32_t take() {
        if (count_ == capacity_) grow();
        return count_++;
    }
    node& at(std::uint32_t t) { return base_[t]; }
    std::uint32_t size() const { return count_; }
    // Empty but for index 0, "none"; the first mapping has room for
    // `expected` nodes.
    void clear(std::size_t expected = 0) {
        if (capacity_ == 0) first_capacity_ = std::max(expected, min_capacity);
        count_ = 0;
        make();
    }

private:
    // Remapping moves huge pages to an address where they may not fit whole,
    // so the first mapping is sized for the instance; a small one maps little.
    static constexpr std::size_t min_capacity = std::size_t{1} << 12;
    std::size_t first_capacity_ = min_capacity;

    // Ends the process as a failed standard allocation would, after the
    // answers already given.
    [[noreturn]] static void out_of_memory() { input::out_of_memory(); }
    void grow() {
        const std::size_t capacity = capacity_ == 0 ? first_capacity_ : 2 * capacity_;
        // Indices stay below 2^31: the top bit of a link is a flag.
        if (capacity > std::size_t{1} << 31) out_of_memory();
#ifdef __linux__
        void* p = capacity_ == 0
                      ? mmap(nullptr, capacity * sizeof(node), PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                      : mremap(base_, capacity_ * sizeof(node), capacity * sizeof(node), MREMAP_MAYMOVE);
        if (p == MAP_FAILED) out_of_memory();
        madvise(p, capacity * sizeof(node), MADV_HUGEPAGE);
        base_ = static_cast<node*>(p);
#else
        node* p = new node[capacity];
        std::copy(base_, base_ + count_, p);
        delete[] base_;
        base_ = p;
#endif
        capacity_ = capacity;
    }
    void release() {
#ifdef __linux__
        if (base_ != nullptr) munmap(base_, capacity_ * sizeof(node));
#else
        delete[] base_;
#endif
    }

    node* base_ = nullptr;
    std::size_t capacity_ = 0;
    std::uint32_t count_ = 0;
};

inline pool nodes;

// (value, position): raise the leaf at position to value.
using item = std::pair<int64_t, int>;

// Node 0, "none", stays all zero, so its maximum is 0 without a test.
inline int64_t val(std::uint32_t t) { return nodes.at(t).mx; }

// Stable in-place split: the items with position ≤ mid first. Lists hold at
// most a few dozen items, so rotating each one into place costs nothing, and
// items already in increasing position do not move.
inline std::size_t split(std::span<item> items, int mid) {
    std::size_t w = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].second <= mid) {
            if (w != i) std::rotate(items.begin() + w, items.begin() + i, items.begin() + i + 1);
            ++w;
        }
    return w;
}

// A new version of t (covering lo … hi) with every named leaf raised; t and
// everything reachable from it stay as they are.
inline std::uint32_t upd(std::uint32_t t, int lo, int hi, std::span<item> items) {
    if (lo > hi) return 0;
    if (items.size() == 1) {
        // One leaf, the usual case below the top levels: its path node after
        // node, without splitting or recursion, each the child of the one
        // made before it.
        const auto [v, p] = items[0];
        const std::uint32_t top = nodes.take();
        for (std::uint32_t c = top;; c = nodes.take()) {
            const node old = nodes.at(t);
            const int64_t mx = v > old.mx ? v : old.mx;
            if (lo == hi) {
                nodes.at(c) = node{mx, 0, 0};
                return top;
            }
            const std::uint32_t l = old.mx != 0 ? left_of(t, old) : 0;
            const std::uint32_t r = old.mx != 0 ? right_of(t, old) : 0;
            const int mid = (lo + hi) >> 1;
            if (p <= mid) {
                nodes.at(c) = node{mx, old.right_mx, r};
                t = l;
                hi = mid;
            } else {
                nodes.at(c) = node{mx, v > old.right_mx ? v : old.right_mx, l | next_on_right};
                t = r;
                lo = mid + 1;
            }
        }
    }
    const std::uint32_t c = nodes.take();
    const node old = nodes.at(t);
    // Raising leaves only raises maxima: the new maximum is the old one or
    // an item's, which spares reading the child that is not rebuilt.
    int64_t mx = old.mx;
    for (const item& it : items)
        if (it.first > mx) mx = it.first;
    if (lo == hi) {
        nodes.at(c) = node{mx, 0, 0};
        return c;
    }
    std::uint32_t l = old.mx != 0 ? left_of(t, old) : 0;
    std::uint32_t r = old.mx != 0 ? right_of(t, old) : 0;
    const int mid = (lo + hi) >> 1;
    const std::size_t k = split(items, mid);
    // The first child rebuilt is made next, at c + 1.
    if (k != 0) l = upd(l, lo, mid, items.first(k));
    int64_t right_mx = old.right_mx;
    if (k != items.size()) {
        r = upd(r, mid + 1, hi, items.subspan(k));
        right_mx = val(r);
    }
    nodes.at(c) = k != 0 ? node{mx, right_mx, r} : node{mx, right_mx, l | next_on_right};
    return c;
}

// The largest leaf among qlo … qhi of the version rooted at t, or at_least if
// that is larger. One walk down to where the range splits, then one down each
// side of it, each taking the siblings that lie wholly inside; a suffix or a
// prefix needs only one side. A walk stops at the first node whose maximum is
// no more than what it has: nothing below can change the result, and each
// level further down is mostly a cache miss. A walk that goes on reads only
// nodes with a maximum above 0, which have their children.
inline int64_t get(std::uint32_t t, int lo, int hi, int qlo, int qhi, int64_t at_least = 0) {
    // Missing nodes and empty ranges count as 0.
    int64_t best = at_least > 0 ? at_least : 0;
    if (lo > hi || qlo > qhi) return best;
    for (;;) {
        if (t == 0) return best;
        const node& x = nodes.at(t);
        if (x.mx <= best) return best;
        if (lo == qlo && hi == qhi) return x.mx;
        const int mid = (lo + hi) >> 1;
        if (qhi <= mid) {
            t = left_of(t, x);
            hi = mid;
        } else if (qlo > mid) {
            t = right_of(t, x);
            lo = mid + 1;
        } else {
            break;
        }
    }
    const int mid = (lo + hi) >> 1;
    const node& fork = nodes.at(t);
    // A range up to the fork's upper end (a query's, which asks for l … n)
    // takes its right child whole, known before the walk towards qlo starts.
    const bool right_whole = hi == qhi;
    if (right_whole) best = std::max(best, int64_t{fork.right_mx});
    // Towards qlo: whenever the walk goes left, the right child lies wholly inside.
    for (std::uint32_t u = left_of(t, fork), a = lo, b = mid; u != 0;) {
        const node& x = nodes.at(u);
        if (x.mx <= best) break;
        if (a == static_cast<std::uint32_t>(qlo)) {
            best = x.mx;
            break;
        }
        const std::uint32_t m = (a + b) >> 1;
        if (static_cast<std::uint32_t>(qlo) <= m) {
            best = std::max(best, int64_t{x.right_mx});
            u = left_of(u, x);
            b = m;
        } else {
            u = right_of(u, x);
            a = m + 1;
        }
    }
    // Towards qhi: whenever the walk goes right, the left child lies wholly inside.
    for (std::uint32_t u = right_whole ? 0 : right_of(t, fork), a = mid + 1, b = hi; u != 0;) {
        const node& x = nodes.at(u);
        if (x.mx <= best) break;
        if (b == static_cast<std::uint32_t>(qhi)) {
            best = x.mx;
            break;
        }
        const std::uint32_t m = (a + b) >> 1;
        if (static_cast<std::uint32_t>(qhi) > m) {
            best = std::max(best, val(left_of(u, x)));
            u = right_of(u, x);
            a = m + 1;
        } else {
            u = left_of(u, x);
            b = m;
        }
    }
    return best;
}

using gcds::gcd;  // Euclid's remainder loop, 32-bit

using gcds::binary_gcd;  // gcd of positive x, y by shifts and subtractions

inline int main() {
    input::TaskReader in(programs::get("gcdsum_lists"));
    const int n = static_cast<int>(in.read_n());
    const int q = static_cast<int>(in.read_q());

    // Tables sized from n on the heap: the program must run under an 8 MiB stack.
    table<int> a(n + 1, 0);
    table<int64_t> pref(n + 1, 0);
    for (int i = 1; i <= n; ++i) {
        a[i] = static_cast<int>(in.read_value(i - 1));
        pref[i] = pref[i - 1] + a[i];
    }

    // R[i]: (gcd, rightmost end) by increasing end, all lists in one array,
    // built from i = n down: R[i] is R[R_at[i + 1] … R_at[i]), R[n + 1] empty.
    // A list holds at most 23 entries; capacity never touched costs no
    // memory, and the array never moves.
    table<std::pair<int, int>> R;
    table<int> R_at(n + 3, 0);
    R.reserve(23 * static_cast<std::size_t>(n));
    // d[i] = gcd(a[i - 1], a[i]), the one costly gcd of each list step, is the
    // first gcd of both L[i] and R[i - 1]. Neighbours are mostly unrelated
    // values, whose remainder loop takes many divisions: shifts and
    // subtractions cost less.
    table<int> d(n + 2, 0);
    for (int i = 2; i <= n; ++i) d[i] = binary_gcd(a[i - 1], a[i]);
    // Appends to out the list of position i made from the list of its
    // neighbour: (a[i], i), then each of before's entries with its new gcd
    // (first_gcd for the first), entries of one gcd merged into the farthest.
    // Along a list each gcd divides the one before, so the new gcd of an
    // entry is that of its own with the new gcd before it; once an entry
    // keeps its gcd, so do all after it, and after a 1 everything is 1.
    auto extend = [&a](auto& out, int i, std::span<const std::pair<int, int>> before, int first_gcd) {
        out.push_back({a[i], i});
        int before_old = 0, before_new = 0;
        for (std::size_t e = 0; e < before.size(); ++e) {
            const auto [g, y] = before[e];
            const int h = e == 0                      ? first_gcd
                          : before_new == before_old ? g
                          : before_new == 1          ? 1
                                                     : gcd(g, before_new);
            before_old = g;
            before_new = h;
            if (h == out.back().first)
                out.back().second = y;
            else
                out.push_back({h, y});
        }
    };
    for (int i = n; i >= 1; --i) {
        // R never moves, so R[i + 1] stays where it is while R[i] is appended.
        extend(R, i, std::span(R.data() + R_at[i + 2], R.data() + R_at[i + 1]), d[i + 1]);
        R_at[i] = static_cast<int>(R.size());
    }

    // L[i]: (gcd, leftmost start) by decreasing start, all lists in one array
    // built from i = 1 up: L[i] is L[L_at[i - 1] … L_at[i]), L[0] empty.
    table<std::pair<int, int>> L;
    table<int> L_at(n + 1, 0);
    L.reserve(23 * static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        extend(L, i, std::span(L.data() + (i >= 2 ? L_at[i - 2] : 0), L.data() + L_at[i - 1]), d[i]);
        L_at[i] = static_cast<int>(L.size());
    }

    // Version i holds the runs that have ended by i - 1, each with its value
    // at its last end: a run (g, x) of L[i - 1] ends there unless g divides
    // a[i], and its value only grows while it lasts. The runs still going at
    // r are the entries of L[r], which a query weighs itself; so a run is put
    // into the tree once, not once for every end it reaches.
    table<std::uint32_t> root(n + 1, 0);
    // A version makes one path for each run that ends, about 20 nodes for a
    // run on random values.
    nodes.clear(24 * (static_cast<std::size_t>(n) + 1));
    root[0] = nodes.make();
    // The value each leaf holds in the newest version. An item that does not
    // beat it changes nothing, so it makes no path; a version whose items all
    // fail is the one before it.
    table<int64_t> leaf(n + 1, 0);
    std::vector<item> items;
    root[1] = root[0];
    for (int i = 2; i <= n; ++i) {
        items.clear();
        // Each gcd along L[i - 1] divides the one before, so once one divides
        // a[i] all after it do: the runs that end are the first `ended`. The
        // first is (a[i - 1], i - 1), which ends unless d[i] is a[i - 1].
        const int begin = L_at[i - 2], end = L_at[i - 1];
        int ended = begin;
        if (d[i] != a[i - 1])
            for (ended = begin + 1; ended < end && L[ended].first != 1 && a[i] % L[ended].first != 0;) ++ended;
        // Increasing start, so that every split leaves the items where they are.
        for (int e = ended; e-- > begin;) {
            const auto [g, x] = L[e];
            const int64_t v = static_cast<int64_t>(g) * (pref[i - 1] - pref[x - 1]);
            if (v <= leaf[x]) continue;
            leaf[x] = v;
            items.push_back({v, x});
        }
        root[i] = items.empty() ? root[i - 1] : upd(root[i - 1], 1, n, items);
    }

    input::Output& out = input::out();
    // A query's misses (its version's root, its lists, its prefix sums, then
    // a node a level) cannot overlap with each other, but they can with
    // those of the queries after it that have already arrived: their
    // first misses are fetched while this one is answered.
    constexpr int far = 8, near = 4;
    input::Lookahead<2 * far> look(in, q);
    int last_l = 0, last_r = 0;  // no query has l = 0
    int64_t last = 0;
    for (int k = 0; k < q; ++k) {
        look.advance(k);
        if (const auto* f = look.at(k + far)) {
            __builtin_prefetch(&root[f->second]);
            __builtin_prefetch(&R_at[f->first]);
            __builtin_prefetch(&L_at[f->second - 1]);
        }
        if (const auto* f = look.at(k + near)) {
            __builtin_prefetch(&nodes.at(root[f->second]));
            __builtin_prefetch(&R[R_at[f->first + 1]]);
            __builtin_prefetch(&L[L_at[f->second - 1]]);
            __builtin_prefetch(&pref[f->second]);
            __builtin_prefetch(&pref[f->first - 1]);
        }
        const auto [l64, r64] = look.read(k);
        const int l = static_cast<int>(l64), r = static_cast<int>(r64);
        // A query asked again right away has the answer just given.
        if (l == last_l && r == last_r) {
            out.num(last);
            out.put('\n');
            continue;
        }
        // Version r has raised no leaf right of r, so asking it for l … n gives
        // the maximum over l … r along one path instead of two.
        // The runs from l come first: the better they are, the sooner the
        // walk down the tree finds nothing left that could beat them.
        // Each of these is a cache miss of its own; asked for together up
        // front, they overlap with the walk along R[l].
        const std::uint32_t t = root[r];
        __builtin_prefetch(&nodes.at(t));
        __builtin_prefetch(&pref[r]);
        __builtin_prefetch(&L[L_at[r - 1]]);
        int64_t res = 0;
        for (int e = R_at[l + 1]; e < R_at[l]; ++e) {
            const auto [g, y] = R[e];
            const int m = std::min(r, y);
            const int64_t v = static_cast<int64_t>(g) * (pref[m] - pref[l - 1]);
            if (v > res) res = v;
        }
        // The runs still going at r that start at l or later.
        for (int e = L_at[r - 1]; e < L_at[r]; ++e) {
            const auto [g, x] = L[e];
            if (x < l) break;
            const int64_t v = static_cast<int64_t>(g) * (pref[r] - pref[x - 1]);
            if (v > res) res = v;
        }
        res = get(t, 1, n, l, n, res);
        last_l = l;
        last_r = r;
        last = res;
        // Written before the next query is read.
        out.num(res);
        out.put('\n');
    }
    return 0;
}

}  // namespace gcdsum_lists

#ifndef NO_PROGRAM_ENTRY
int main(int argc, char** argv) {
    return input::run(programs::get("gcdsum_lists"), argc, argv, gcdsum_lists::main, task::about);
}
#endif
