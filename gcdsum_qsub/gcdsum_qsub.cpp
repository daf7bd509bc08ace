// The range gcd-sum task: for each query (l, r) on a[1 … n], the largest
// gcd(a[i … j]) × (a[i] + … + a[j]) over l ≤ i ≤ j ≤ r.
// Range gcd-sum, online, restricted: a segment tree whose nodes keep the gcd
// change points of their range from both ends; a merge tries only the ranges
// from a suffix change point of the left part to a prefix change point of the
// right part, so it may print less than the task's answer: a = [1, 1, 1],
// query (1, 3) prints 2, not 3; l > r prints 0. O(n K²) build, O(K² log n) a query.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iostream>
#include <vector>

#include "common/huge_pages.h"
#include "common/io/entry.h"
#include "common/io/writer.h"
#include "common/task_help.h"
#include "common/task_reader.h"
#include "common/builtins.h"
#include "common/gcd.h"

namespace gcdsum_qsub {

using std::int64_t;

inline constexpr int max_n = static_cast<int>(programs::get("gcdsum_qsub").n_max);

// Every value of a change-point list divides the one before it and is at
// most half of it, so a list holds at most 1 + log2(largest value) entries.
inline constexpr int max_runs = 23;
static_assert((std::int64_t{1} << max_runs) > programs::value_max);

// Tree height for max_n positions; a query's merges nest at most this deep.
inline constexpr int max_height = std::bit_width(static_cast<unsigned>(max_n - 1));
static_assert((std::int64_t{1} << max_height) >= max_n);

// Prefix sums, pr[i] = a[0] + … + a[i - 1]; static storage. Queries read it
// at random places, so it fills whole huge pages, offered as such.
inline constexpr std::size_t pr_per_page = memory::huge_page / sizeof(int64_t);
alignas(memory::huge_page) inline int64_t pr[(max_n + pr_per_page) / pr_per_page * pr_per_page];

using gcds::gcd;  // Euclid's remainder loop, 32-bit

// gcd(x, y) of positive x, y. The merge's operands are mostly equal or
// divide each other, which one comparison or one remainder settles.
inline int gcd_positive(int x, int y) {
    if (x == y) return x;
    if (x < y) {
        const int t = x;
        x = y;
        y = t;
    }
    const int m = x % y;
    return m == 0 ? y : gcd(y, m);
}

// A change point. Trivial, so a list's unused slots are never written.
struct entry {
    int gcd;
    int pos;
    friend bool operator==(const entry&, const entry&) = default;
};

// A change-point list of fixed capacity: merges and queries never allocate.
class run_list {
public:
    run_list() {}
    run_list(std::initializer_list<entry> es) { assign(es.begin(), static_cast<int>(es.size())); }

    // An empty source may be a null pointer, which memcpy must not be given.
    void assign(const entry* p, int count) {
        if (count > 0) std::memcpy(e_, p, static_cast<std::size_t>(count) * sizeof(entry));
        n_ = count;
    }
    void push_back(entry x) { e_[n_++] = x; }
    int size() const { return n_; }
    bool empty() const { return n_ == 0; }
    const entry* data() const { return e_; }
    const entry* begin() const { return e_; }
    const entry* end() const { return e_ + n_; }
    const entry& back() const { return e_[n_ - 1]; }
    const entry& operator[](int k) const { return e_[k]; }
    friend bool operator==(const run_list& a, const run_list& b) {
        return a.n_ == b.n_ && std::memcmp(a.e_, b.e_, static_cast<std::size_t>(a.n_) * sizeof(entry)) == 0;
    }

private:
    entry e_[max_runs];
    int n_ = 0;
};

// Summary of a range: (gcd, position) at every change of the prefix gcd (from
// the left end) and of the suffix gcd (from the right end), and the best
// candidate seen inside.
struct q_node {
    q_node() {}
    run_list pre;
    run_list suf;
    int64_t best = 0;
};

// A summary read in place: a tree node's lists in the pool or a q_node's.
struct q_view {
    const entry* pre = nullptr;
    int npre = 0;
    const entry* suf = nullptr;
    int nsuf = 0;
    int64_t best = 0;
};

inline q_view view_of(const q_node& x) { return {x.pre.data(), x.pre.size(), x.suf.data(), x.suf.size(), x.best}; }

struct q_sub_best {
    // Which lists of a summary its user reads; a query's answer needs only
    // best, and each side of a merge one list fewer than both.
    enum keep : unsigned { keep_none = 0, keep_pre = 1, keep_suf = 2, keep_both = 3 };

    // A stored node: its lists lie in the pool at `at`, pre then suf.
    struct slot {
        int64_t best = 0;
        int at = 0;
        std::uint8_t npre = 0;
        std::uint8_t nsuf = 0;
    };

    // Node numbers stay below twice the power of two that covers n.
    explicit q_sub_best(int n) : t(node_count(n)), scratch_(2 * max_height + 1) {
        pool.reserve(pool_bound(n));
    }

    // Read at random places by every query: huge pages spare the address
    // translation misses and most of the page faults.
    memory::table<slot> t;
    memory::table<entry> pool;

    void build(int v, int tl, int tr, const int* values) {
        if (tl == tr) {
            const int x = values[tl];
            q_node& leaf = scratch_[0];
            leaf.pre = {{x, tl}};
            leaf.suf = {{x, tl}};
            leaf.best = static_cast<int64_t>(x) * x;
            store(v, leaf);
            return;
        }
        const int mid = (tl + tr) >> 1;
        build(2 * v, tl, mid, values);
        build(2 * v + 1, mid + 1, tr, values);
        comb<keep_both>(view(2 * v), view(2 * v + 1), scratch_[0]);
        store(v, scratch_[0]);
    }

    // The summary of node v, as a q_node of its own.
    q_node node(int v) const { return copy<keep_both>(view(v)); }

    static q_node comb(const q_node& L, const q_node& R) {
        q_node res;
        comb<keep_both>(view_of(L), view_of(R), res);
        return res;
    }

    // The summary of [l..r] with the lists `need` names (the others empty).
    template <unsigned need = keep_both>
    q_node get(int v, int tl, int tr, int l, int r) const {
        const int64_t floor = prefetch(v, tl, tr, l, r);
        return copy<need>(part<need>(v, tl, tr, l, r, scratch_.data(), floor));
    }

    // Values are positive (the input layer's limits), which the gcd shortcuts
    // and the candidate bound rely on.
    // A floor that is a candidate's value already spares the pairs that
    // cannot beat it: res.best is then the larger of its own and the floor.
    template <unsigned keep>
    static void comb(const q_view& L, const q_view& R, q_node& res, int64_t floor = 0) {
        const int64_t sides = L.best > R.best ? L.best : R.best;
        res.best = cross(L, R, sides > floor ? sides : floor);
        if constexpr ((keep & keep_pre) != 0) {
            res.pre.assign(L.pre, L.npre);
            extend(res.pre, L.npre == 0 ? 0 : L.pre[L.npre - 1].gcd, R.pre, R.npre);
        }
        if constexpr ((keep & keep_suf) != 0) {
            res.suf.assign(R.suf, R.nsuf);
            extend(res.suf, R.nsuf == 0 ? 0 : R.suf[R.nsuf - 1].gcd, L.suf, L.nsuf);
        }
    }

private:
    // Per query and during build: a merge's result and both its operands stay
    // alive, two slots more for every level of nesting.
    mutable std::vector<q_node> scratch_;

    // Room for the lists at their longest, level by level from the leaves;
    // untouched room costs nothing, and a pool that need not grow is never copied.
    static std::size_t pool_bound(int n) {
        std::size_t total = 0;
        for (std::size_t size = 1, nodes = static_cast<std::size_t>(n);; size <<= 1, nodes = (nodes + 1) / 2) {
            total += 2 * nodes * (size < max_runs ? size : max_runs);
            if (nodes == 1) break;
        }
        return total;
    }

    static std::size_t node_count(int n) {
        std::size_t p = 1;
        while (p < static_cast<std::size_t>(n)) p <<= 1;
        return 2 * p;
    }

    q_view view(int v) const {
        const slot& s = t[v];
        const entry* p = pool.data() + s.at;
        return {p, s.npre, p + s.npre, s.nsuf, s.best};
    }

    void store(int v, const q_node& x) {
        slot& s = t[v];
        s.best = x.best;
        s.at = static_cast<int>(pool.size());
        s.npre = static_cast<std::uint8_t>(x.pre.size());
        s.nsuf = static_cast<std::uint8_t>(x.suf.size());
        pool.insert(pool.end(), x.pre.begin(), x.pre.end());
        pool.insert(pool.end(), x.suf.begin(), x.suf.end());
    }

    template <unsigned need>
    static q_node copy(const q_view& x) {
        q_node res;
        res.best = x.best;
        if constexpr ((need & keep_pre) != 0) res.pre.assign(x.pre, x.npre);
        if constexpr ((need & keep_suf) != 0) res.suf.assign(x.suf, x.nsuf);
        return res;
    }

    // Whether candidates of gcd at most g and sum at most s cannot beat best.
    // g is a gcd of values and s a sum of them, and the input layer refuses
    // an array whose largest value times its sum leaves 64 bits, so no
    // overflow test is needed; the product wraps as the candidates' own do
    // for a tree built past those limits.
    static bool beaten(int g, int64_t s, int64_t best) {
        return static_cast<int64_t>(static_cast<std::uint64_t>(static_cast<int64_t>(g)) * static_cast<std::uint64_t>(s)) <=
               best;
    }

    // The candidates [i..j]: i a suffix change point of L (a row), j a prefix
    // change point of R (a column), whose gcd is gcd(g1, g2). Along either
    // list each gcd divides the one before, so gcd(g1, g2) is the gcd of any
    // earlier result of its row (or g1) and any earlier result of its column
    // (or g2), and both bound it from above; sums grow along rows and columns.
    // Pairs, rows and columns whose bound times their largest sum cannot beat
    // best are passed over without a gcd.
    static int64_t cross(const q_view& L, const q_view& R, int64_t best) {
        if (L.nsuf == 0 || R.npre == 0) return best;
        // The widest pair with the largest gcd bounds them all.
        const int top = L.suf[0].gcd < R.pre[0].gcd ? L.suf[0].gcd : R.pre[0].gcd;
        if (beaten(top, pr[R.pre[R.npre - 1].pos + 1] - pr[L.suf[L.nsuf - 1].pos], best)) return best;
        int col[max_runs];
        int64_t end[max_runs];  // pr just after each column's end
        for (int j = 0; j < R.npre; ++j) {
            col[j] = R.pre[j].gcd;
            end[j] = pr[R.pre[j].pos + 1];
        }
        const int64_t far = pr[L.suf[L.nsuf - 1].pos];  // the leftmost start
        int cols = R.npre;
        for (int k = 0; k < L.nsuf; ++k) {
            while (cols > 0 && beaten(col[cols - 1], end[cols - 1] - far, best)) --cols;
            if (cols == 0) break;
            int row = L.suf[k].gcd;
            if (beaten(row, end[cols - 1] - far, best)) break;
            const int64_t base = pr[L.suf[k].pos];
            if (beaten(row, end[cols - 1] - base, best)) continue;
            for (int j = 0; j < cols; ++j) {
                const int64_t s = end[j] - base;
                if (beaten(row < col[j] ? row : col[j], s, best)) continue;
                const int c = gcd_positive(row, col[j]);
                row = c;
                col[j] = c;
                // Wrapping product, as the low 64 bits; within the limits it is exact.
                const auto v = static_cast<int64_t>(static_cast<std::uint64_t>(static_cast<int64_t>(c)) *
                                                    static_cast<std::uint64_t>(s));
                if (v > best) best = v;
                if (beaten(row, end[cols - 1] - base, best)) break;
            }
        }
        return best;
    }

    // Appends to out the change points that the list p adds after a part
    // whose whole gcd is d (0 for an empty part): where gcd(d, g) < d.
    static void extend(run_list& out, int d, const entry* p, int np) {
        for (int j = 0; j < np && d != 1; ++j) {
            const int g = p[j].gcd;
            int c = g;
            if (d != 0) {
                const int m = g % d;
                if (m == 0) continue;
                c = gcd(d, m);
            }
            out.push_back({c, p[j].pos});
            d = c;
        }
    }

    // The nodes that part reads in place, found by the same descent.
    static void whole_nodes(int v, int tl, int tr, int l, int r, int*& out) {
        if (r < l) return;
        if (l == tl && r == tr) {
            *out++ = v;
            return;
        }
        const int mid = (tl + tr) >> 1;
        if (l > mid) return whole_nodes(2 * v + 1, mid + 1, tr, l, r, out);
        if (r <= mid) return whole_nodes(2 * v, tl, mid, l, r, out);
        whole_nodes(2 * v + 1, mid + 1, tr, mid + 1, r, out);
        whole_nodes(2 * v, tl, mid, l, mid, out);
    }

    // A query reads a few dozen nodes scattered over the tree; asking for
    // all of them at once overlaps their cache misses. Returns the best of
    // those nodes, which every merge of the query may take as its floor.
    int64_t prefetch(int v, int tl, int tr, int l, int r) const {
        int nodes[2 * max_height + 2];
        int* end = nodes;
        whole_nodes(v, tl, tr, l, r, end);
        for (const int* p = nodes; p != end; ++p) __builtin_prefetch(&t[*p]);
        int64_t floor = 0;
        for (const int* p = nodes; p != end; ++p) {
            const slot& s = t[*p];
            if (s.best > floor) floor = s.best;
            const auto first = reinterpret_cast<std::uintptr_t>(pool.data() + s.at) & ~std::uintptr_t{63};
            const auto last = reinterpret_cast<std::uintptr_t>(pool.data() + s.at + s.npre + s.nsuf);
            for (std::uintptr_t c = first; c < last; c += 64) __builtin_prefetch(reinterpret_cast<const void*>(c));
        }
        return floor;
    }

    // get(v, tl, tr, l, r), read in place where it can be: a node the range
    // covers whole is the tree's own, and a merge with an empty side is the
    // other side unchanged. A merge's result goes to buf[0]; its right part
    // (taken first) uses the slots from buf + 1, its left part from buf + 2.
    template <unsigned need>
    q_view part(int v, int tl, int tr, int l, int r, q_node* buf, int64_t floor) const {
        if (r < l) return {};
        if (l == tl && r == tr) return view(v);
        const int mid = (tl + tr) >> 1;
        if (l > mid) return part<need>(2 * v + 1, mid + 1, tr, l, r, buf, floor);
        if (r <= mid) return part<need>(2 * v, tl, mid, l, r, buf, floor);
        const q_view right = part<need | keep_pre>(2 * v + 1, mid + 1, tr, mid + 1, r, buf + 1, floor);
        const q_view left = part<need | keep_suf>(2 * v, tl, mid, l, mid, buf + 2, floor);
        comb<need>(left, right, buf[0], floor);
        return view_of(buf[0]);
    }
};

inline int main() {
    input::TaskReader in(programs::get("gcdsum_qsub"));
    const int n = static_cast<int>(in.read_n());
    const int64_t q = in.read_q();
    std::vector<int> a(static_cast<std::size_t>(n));
    memory::offer_huge(pr, sizeof pr);
    pr[0] = 0;
    for (int i = 0; i < n; ++i) {
        a[i] = static_cast<int>(in.read_value(i));
        pr[i + 1] = pr[i] + a[i];
    }
    q_sub_best tree(n);
    tree.build(1, 0, n - 1, a.data());
    input::Output& out = input::out();
    for (int64_t k = 0; k < q; ++k) {
        const auto [l, r] = in.read_query(k);
        const q_node node =
            tree.get<q_sub_best::keep_none>(1, 0, n - 1, static_cast<int>(l) - 1, static_cast<int>(r) - 1);
        out.num(node.best);
        out.put('\n');
    }
    return 0;
}

}  // namespace gcdsum_qsub

#ifndef NO_PROGRAM_ENTRY
int main(int argc, char** argv) {
    return input::run(programs::get("gcdsum_qsub"), argc, argv, gcdsum_qsub::main, task::about);
}
#endif
