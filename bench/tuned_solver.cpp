// A yardstick for gcdsum_fenwick: an exact solver of the range gcd-sum task
// written for speed alone, with raw_floor's I/O (the input mapped and
// trusted, no checks). Offline, two sweeps. Right to left, the gcd runs of
// the ranges starting at l answer every query's sub-ranges that start at its
// left end. Left to right, the runs of the ranges ending at r; a run whose
// gcd changes has ended, and its value at its last end is raised at its
// leftmost start in a suffix-maximum table; a query ending at r takes that
// table's maximum from l and the runs still going that start at l or later.
// The table has four levels of 64-entry groups, each entry the maximum from
// there to the end of its group: a raise writes leftwards until an entry is
// as high, a query reads one entry a level.
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "bench/raw_io.h"
#include "common/gcd.h"

namespace {

using i64 = std::int64_t;

// gcd of two positive values: Euclid's loop for the steps along a list,
// whose operands mostly divide each other; for neighbours, which are
// mostly unrelated, shifts and subtractions.
unsigned gcd(unsigned x, unsigned y) { return static_cast<unsigned>(gcds::gcd(static_cast<int>(x), static_cast<int>(y))); }
unsigned binary_gcd(unsigned x, unsigned y) {
    return static_cast<unsigned>(gcds::binary_gcd(static_cast<int>(x), static_cast<int>(y)));
}

// Every table from one mapping whose pages are populated at once: a page's
// first touch is dear here.
char* arena = nullptr;
char* arena_end = nullptr;
template <class T>
T* take(std::size_t count) {
    T* p = reinterpret_cast<T*>(arena);
    arena += (count * sizeof(T) + 63) / 64 * 64;
    if (arena > arena_end) std::exit(3);
    return p;
}

struct run {
    unsigned g;
    int at;  // farthest end (start runs) or leftmost start (end runs)
};

// The runs of position i into next from those of its neighbour in st: (a[i], i),
// then each run with its new gcd (first for the first), runs of one gcd merged
// into the farthest; ended(run) sees each run whose gcd changes. Returns the
// new count.
template <class Ended>
int step(const run* st, int m, run* next, unsigned value, int i, unsigned first, Ended&& ended) {
    int w = 0;
    next[w++] = {value, i};
    unsigned h = value;
    for (int j = 0; j < m; ++j) {
        const unsigned g = st[j].g;
        h = j == 0 ? first : (g % h == 0 ? h : gcd(g, h));
        if (h != g) ended(st[j]);
        if (h == next[w - 1].g)
            next[w - 1].at = st[j].at;
        else
            next[w++] = {h, st[j].at};
    }
    return w;
}

class suffix_max {
public:
    explicit suffix_max(int n) {
        std::size_t size = static_cast<std::size_t>(n) + 2;
        for (auto& level : levels_) {
            size = (size + 63) / 64 * 64;
            level = take<i64>(size);
            size = size / 64 + 1;
        }
    }
    void raise(int x, i64 v) {
        for (auto& level : levels_) {
            const int group = x & ~63;
            int y = x;
            for (; y >= group && level[y] < v; --y) level[y] = v;
            // The group's first entry was already as high: so is every level above.
            if (y >= group) return;
            x >>= 6;
        }
    }
    const i64* at(int l) const { return &levels_[0][l]; }
    // The largest value raised at l or after.
    i64 from(int l) const {
        i64 best = levels_[0][l];
        for (int k = 1; k < 4; ++k) {
            l = (l >> 6) + 1;
            if (levels_[k][l] > best) best = levels_[k][l];
        }
        return best;
    }

private:
    i64* levels_[4];
};

}  // namespace

int main() {
    const char* end = nullptr;
    const char* begin = raw_io::read_all(&end);
    raw_io::Parser in{begin, end};
    const int n = static_cast<int>(in.next()), q = static_cast<int>(in.next());
    const auto N = static_cast<std::size_t>(n) + 2, Q = static_cast<std::size_t>(q);
    // a, pref, by_l_at, by_r_at, d and the table's levels; ql, qr, by_l, by_r and ans.
    const std::size_t bytes = N * (4 + 8 + 4 + 4 + 4 + 8 + 1) + Q * (4 + 4 + 8 + 8 + 8) + 64 * 64 * 16;
    arena = raw_io::area(bytes);
    arena_end = arena + bytes;
    unsigned* a = take<unsigned>(N);
    i64* pref = take<i64>(N);
    for (int i = 1; i <= n; ++i) {
        a[i] = static_cast<unsigned>(in.next());
        pref[i] = pref[i - 1] + a[i];
    }
    int* ql = take<int>(Q);
    int* qr = take<int>(Q);
    int* by_l_at = take<int>(N);
    int* by_r_at = take<int>(N);
    for (int k = 0; k < q; ++k) {
        ql[k] = static_cast<int>(in.next());
        qr[k] = static_cast<int>(in.next());
        ++by_l_at[ql[k]];
        ++by_r_at[qr[k]];
    }
    for (int i = 1; i <= n + 1; ++i) {
        by_l_at[i] += by_l_at[i - 1];
        by_r_at[i] += by_r_at[i - 1];
    }
    // Grouped by each end, with the other end beside the query's number.
    struct end_of {
        int k, other;
    };
    end_of* by_l = take<end_of>(Q);
    end_of* by_r = take<end_of>(Q);
    for (int k = q - 1; k >= 0; --k) {
        by_l[--by_l_at[ql[k]]] = {k, qr[k]};
        by_r[--by_r_at[qr[k]]] = {k, ql[k]};
    }
    // d[i] = gcd(a[i - 1], a[i]), the first new gcd of both sweeps' steps.
    unsigned* d = take<unsigned>(N);
    for (int i = 2; i <= n; ++i) d[i] = binary_gcd(a[i - 1], a[i]);

    i64* ans = take<i64>(Q);
    run buf[2][32];
    run* st = buf[0];
    run* next = buf[1];
    int m = 0;
    // Right to left: st holds the runs of the ranges starting at l, nearest end first.
    for (int l = n; l >= 1; --l) {
        m = step(st, m, next, a[l], l, d[l + 1], [](const run&) {});
        std::swap(st, next);
        const i64 base = pref[l - 1];
        for (int t = by_l_at[l]; t < by_l_at[l + 1]; ++t) {
            const auto [k, r] = by_l[t];
            if (t + 8 < q) __builtin_prefetch(&pref[by_l[t + 8].other]);
            i64 best = 0;
            for (int j = 0; j < m; ++j) {
                const int e = st[j].at < r ? st[j].at : r;
                const i64 v = static_cast<i64>(st[j].g) * (pref[e] - base);
                if (v > best) best = v;
                if (st[j].at >= r) break;
            }
            ans[k] = best;
        }
    }
    // Left to right: st holds the runs of the ranges ending at r, nearest start first.
    suffix_max ended(n);
    m = 0;
    for (int r = 1; r <= n; ++r) {
        m = step(st, m, next, a[r], r, d[r], [&](const run& x) {
            ended.raise(x.at, static_cast<i64>(x.g) * (pref[r - 1] - pref[x.at - 1]));
        });
        std::swap(st, next);
        for (int t = by_r_at[r]; t < by_r_at[r + 1]; ++t) {
            const auto [k, l] = by_r[t];
            if (t + 8 < q) {
                __builtin_prefetch(&ans[by_r[t + 8].k], 1);
                __builtin_prefetch(ended.at(by_r[t + 8].other));
            }
            i64 best = ended.from(l);
            for (int j = 0; j < m && st[j].at >= l; ++j) {
                const i64 v = static_cast<i64>(st[j].g) * (pref[r] - pref[st[j].at - 1]);
                if (v > best) best = v;
            }
            if (best > ans[k]) ans[k] = best;
        }
    }
    static raw_io::Writer out;
    for (int k = 0; k < q; ++k) out.line(static_cast<std::uint64_t>(ans[k]));
    out.flush();
    return 0;
}
