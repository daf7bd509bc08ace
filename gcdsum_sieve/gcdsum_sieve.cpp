// Exact range gcd-sum answers, offline, from a smallest-prime-factor sieve:
// per-prime occurrence lists with exponents give every start's maximal gcd
// runs, and a right-to-left sweep answers the queries of each start from a
// Fenwick tree of maxima. One pass over the array, one over its mirror image.
// O(N log log N) sieve (N = 6000010), then per pass O(n K w + (n K + q) log n),
// K ≤ 23 gcd values per start, w ≤ 7 primes per value.
//
// gcdsum_sieve_alt builds this same source with the forward pass only; it sets
// GCDSUM_SIEVE_NAME, GCDSUM_SIEVE_PASSES and its own unit_file first.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iostream>
#include <utility>
#include <vector>

// The checks below call the platform's assertion routine themselves, so that
// they stay active under NDEBUG too; it is declared only without NDEBUG.
#undef NDEBUG
#include <cassert>

#include "common/input.h"

#ifndef GCDSUM_SIEVE_NAME
#define GCDSUM_SIEVE_NAME gcdsum_sieve
#define GCDSUM_SIEVE_PASSES 2
namespace gcdsum_sieve {
inline constexpr char unit_file[] = __FILE__;
}
#endif

#define GCDSUM_SIEVE_STR(x) GCDSUM_SIEVE_STR1(x)
#define GCDSUM_SIEVE_STR1(x) #x

// A consistency check of the pass, in the platform's own wording, naming the
// program's source unit (not this file when gcdsum_sieve_alt builds it).
#if defined(__GLIBC__)
#define GCDSUM_SIEVE_CHECK(e) ((e) ? void(0) : __assert_fail(#e, unit_file, __LINE__, __PRETTY_FUNCTION__))
#else
#define GCDSUM_SIEVE_CHECK(e) assert(e)
#endif

namespace GCDSUM_SIEVE_NAME {

using std::int64_t;

inline constexpr int sieve_max = 6000010;
inline constexpr int value_slots = sieve_max + 1;
inline constexpr int table_size = 200011;  // per position and per query
inline constexpr bool reversed_pass = GCDSUM_SIEVE_PASSES == 2;

// A table of lists in static storage that is never destroyed: the system
// takes the memory back at exit, while destroying the lists would read every
// header (144 MB for `d`) of a table a run mostly never touches.
template <class T, std::size_t N>
struct kept {
    union {
        T at[N];
    };
    constexpr kept() : at() {}
    ~kept() {}
    T& operator[](std::size_t i) { return at[i]; }
};

// Occurrence record: ((position, exponent), (run end, next lower)).
using rec = std::pair<std::pair<int, int>, std::pair<int, int>>;

inline int n, q;
inline int a[table_size];
inline int l[table_size], r[table_size];
inline int64_t ans[table_size];
inline int mn[value_slots];
inline int64_t pref[table_size];
inline kept<std::vector<int>, table_size> qq;
inline kept<std::vector<rec>, value_slots> d;
inline int pp[value_slots];
inline kept<std::vector<std::pair<int, int>>, table_size> have;
inline kept<std::vector<std::pair<int, int64_t>>, table_size> add;
// The primes whose lists a pass has filled, in order of first use: the only
// entries of `d` and `pp` the pass touches, so the only ones it resets.
inline std::vector<int> used;

inline int gcd(int x, int y) {
    while (y != 0) {
        const int t = x % y;
        x = y;
        y = t;
    }
    return x;
}

// mn[v] = smallest prime factor of v for 2 ≤ v ≤ sieve_max, mn[0] = mn[1] = 0.
// Segmented so that each block stays in cache: evens get 2, the odd primes up
// to the square root mark their odd multiples from p² on, largest first so
// that the smallest factor writes last, and what is left unmarked is prime.
inline void sieve() {
    constexpr int root = 2449;  // 2449² ≤ sieve_max < 2450²
    std::vector<int> primes;    // odd primes up to root
    {
        std::vector<char> composite(root + 1, 0);
        for (int i = 3; i <= root; i += 2) {
            if (composite[i]) continue;
            primes.push_back(i);
            for (int j = i * i; j <= root; j += 2 * i) composite[j] = 1;
        }
    }
    std::vector<int> next(primes.size());  // each prime's next odd multiple to mark
    for (std::size_t i = 0; i < primes.size(); ++i) next[i] = primes[i] * primes[i];
    constexpr int block = 1 << 15;
    for (int lo = 0; lo < value_slots; lo += block) {
        const int hi = std::min(value_slots, lo + block);
        for (int v = lo; v < hi; v += 2) {
            mn[v] = 2;
            if (v + 1 < hi) mn[v + 1] = 0;
        }
        for (std::size_t i = primes.size(); i-- > 0;) {
            const int p = primes[i];
            int j = next[i];
            for (; j < hi; j += 2 * p) mn[j] = p;
            next[i] = j;
        }
        for (int v = lo + 1; v < hi; v += 2)
            if (mn[v] == 0) mn[v] = v;
    }
    mn[0] = 0;
    mn[1] = 0;
}

// Phase 1: query numbers by left end.
inline void by_left_end() {
    for (int k = 0; k < q; ++k) qq[l[k]].push_back(k);
}

// Phase 2: occurrence records of every prime, and prefix sums.
inline void occurrences() {
    for (int j = 0; j < n; ++j) {
        int x = a[j];
        while (x > 1) {
            const int p = mn[x];
            int e = 0;
            while (x % p == 0) {
                x /= p;
                ++e;
            }
            if (d[p].empty()) used.push_back(p);
            d[p].push_back({{j, e}, {n + 1, n + 1}});
        }
        pref[j] = a[j] + (j > 0 ? pref[j - 1] : 0);
    }
}

// Phase 3: run ends and next-lower links, each list right to left. The lists
// are independent of one another, so visiting them in order of first use
// gives what visiting every prime in increasing order would.
inline void links() {
    std::deque<int> stack;
    for (const int p : used) {
        std::vector<rec>& v = d[p];
        const int size = static_cast<int>(v.size());
        for (int i = size - 1; i >= 0; --i) {
            const int pos = v[i].first.first;
            if (i + 1 < size && v[i + 1].first.first == pos + 1)
                v[i].second.first = v[i + 1].second.first;
            else
                v[i].second.first = pos + 1;
            while (!stack.empty() && v[stack.back()].first.second >= v[i].first.second) stack.pop_back();
            if (!stack.empty()) v[i].second.second = stack.back();
            stack.push_back(i);
        }
        stack.clear();
    }
}

// First position after c that p^e does not divide, p^e dividing a[c].
inline int run_limit(int p, int e, int c) {
    const std::vector<rec>& v = d[p];
    const int size = static_cast<int>(v.size());
    int& cur = pp[p];
    while (cur < size && v[cur].first.first < c) ++cur;
    // Along the next-lower links to the first later record with exponent below e.
    int m = 0;
    for (int t = cur;;) {
        t = v[t].second.second;
        if (t >= size) {
            m = size - 1;
            break;
        }
        if (v[t].first.second < e) {
            m = t - 1;
            break;
        }
    }
    int candidate = v[m].first.first + 1;
    if (candidate < c + 1) candidate = c + 1;
    if (candidate > v[cur].second.first) candidate = v[cur].second.first;
    return candidate;
}

// Phase 4: the gcd chains of every start, giving its maximal gcd runs.
inline void chains() {
    for (int c = 0; c < n; ++c) {
        have[c].push_back({c, a[c]});
        while (!have[c].empty()) {
            const auto [s, G] = have[c].back();
            have[c].pop_back();
            int to = n;
            if (G >= 2) {
                int x = G;
                while (x > 1) {
                    const int p = mn[x];
                    int e = 0;
                    while (x % p == 0) {
                        x /= p;
                        ++e;
                    }
                    to = std::min(to, run_limit(p, e, c));
                }
            }
            if (to < n) {
                GCDSUM_SIEVE_CHECK(G != gcd(G, a[to]));
                have[to].push_back({s, gcd(G, a[to])});
            }
            add[s].push_back({to - 1, G});
        }
    }
}

// Phase 5: starts right to left; every maximal gcd run goes into a Fenwick
// tree of prefix maxima by its last position before the queries of its start.
inline void sweep() {
    std::vector<int64_t> T(static_cast<std::size_t>(n), 0);
    for (int s = n - 1; s >= 0; --s) {
        const int64_t base = s > 0 ? pref[s - 1] : 0;
        for (const auto& [y, g] : add[s]) {
            const int64_t v = g * (pref[y] - base);
            if (v <= T[y]) continue;
            // Stops at the first node already that high: the ones above cover more.
            int j = y;
            do {
                T[j] = v;
                j |= j + 1;
            } while (j < n && T[j] < v);
        }
        for (const int k : qq[s]) {
            const int R = r[k];
            const int64_t sum = pref[R] - base;
            int64_t G = -1;
            for (const auto& [y, g] : add[s]) {
                if (y >= R) {
                    G = g;
                    break;
                }
            }
            GCDSUM_SIEVE_CHECK(G != -1);
            if (G * sum > ans[k]) ans[k] = G * sum;
            int64_t best = 0;
            for (int j = R; j >= 0; j = (j & (j + 1)) - 1)
                if (T[j] > best) best = T[j];
            if (best > ans[k]) ans[k] = best;
        }
    }
}

// Phase 6: back to the state every pass starts from; only what this pass
// filled can be non-empty, so only that is reset.
inline void reset() {
    for (const int p : used) {
        pp[p] = 0;
        d[p].clear();
    }
    used.clear();
    for (int x = 0; x <= n; ++x) {
        add[x].clear();
        qq[x].clear();
        have[x].clear();
    }
}

// One directional pass: raises ans[k] by the whole range of query k and by
// every maximal gcd run inside it.
inline void solve() {
    by_left_end();
    occurrences();
    links();
    chains();
    sweep();
    reset();
}

// The forward pass, then (gcdsum_sieve) the reversed one over the mirrored
// queries: the sub-ranges that end at a query's right end but not at a change
// of their gcd start at the mirrored query's left end.
inline void passes() {
    solve();
    if constexpr (reversed_pass) {
        for (int k = 0; k < q; ++k) {
            const int lk = l[k];
            l[k] = n - 1 - r[k];
            r[k] = n - 1 - lk;
        }
        std::reverse(a, a + n);
        solve();
    }
}

inline int main() {
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    sieve();
    input::TaskReader in(programs::get(GCDSUM_SIEVE_STR(GCDSUM_SIEVE_NAME)));
    n = static_cast<int>(in.read_n());
    q = static_cast<int>(in.read_q());
    for (int i = 0; i < n; ++i) a[i] = static_cast<int>(in.read_value(i));
    for (int k = 0; k < q; ++k) {
        const auto [lo, hi] = in.read_query(k);
        l[k] = static_cast<int>(lo) - 1;
        r[k] = static_cast<int>(hi) - 1;
    }
    passes();
    input::Output& out = input::out();
    for (int k = 0; k < q; ++k) {
        out.num(ans[k]);
        out.put('\n');
    }
    return 0;
}

}  // namespace GCDSUM_SIEVE_NAME

#if !defined(NO_PROGRAM_ENTRY) && GCDSUM_SIEVE_PASSES == 2
int main() { return gcdsum_sieve::main(); }
#endif

// Another unit may build this source again with other settings.
#undef GCDSUM_SIEVE_NAME
#undef GCDSUM_SIEVE_PASSES
#undef GCDSUM_SIEVE_STR
#undef GCDSUM_SIEVE_STR1
#undef GCDSUM_SIEVE_CHECK
