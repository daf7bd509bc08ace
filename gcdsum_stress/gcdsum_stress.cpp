// The range gcd-sum task: for each query (l, r) on a[1 … n], the largest
// gcd(a[i … j]) × (a[i] + … + a[j]) over l ≤ i ≤ j ≤ r.
// Exact range gcd-sum answers, offline: queries by increasing length; one
// block summary per start (prefix and suffix gcd-run lists, best inside) is
// doubled in place level by level up to the longest query, and a query pairs
// the suffix runs of the block at l with the prefix runs of the one ending at
// r. O(n K² log n + q K²), K ≤ 23. Its stress check (test) compares it with
// brute_sol on gen's instances (gcdsum_stress/reference.h).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>

#include "common/huge_pages.h"
#include "common/io/entry.h"
#include "common/io/writer.h"
#include "common/task_help.h"
#include "common/task_reader.h"
#include "common/builtins.h"
#include "common/gcd.h"
#include "gcdsum_stress/reference.h"

namespace gcdsum_stress {

using std::int64_t;

using gcds::gcd;  // Euclid's remainder loop, 32-bit

using gcds::binary_gcd;  // gcd of positive x, y by shifts and subtractions

// A run as the engine keeps it: its length and gcd. Its sum is read off the
// prefix sums where it is used, which halves the records the levels touch.
struct R {
    int length;
    int gcd;
};

// a's runs, then b's extended by a block of t_length positions with gcd
// t_gcd; of runs with one gcd only the last (longest) is kept. whole is
// the joined block's gcd, which the last extended run always has; the
// carried gcd divides b's last gcd exactly when it has come down to whole,
// so a comparison replaces that division.
inline int combine(const R* a, int na, const R* b, int nb, int t_length, int t_gcd, int whole, R* out) {
    for (int i = 0; i < na; ++i) out[i] = a[i];
    int n = na;
    int g = t_gcd;
    for (int i = 0; i < nb; ++i) {
        if (i == nb - 1 || g == whole) {
            i = nb - 1;
            g = whole;
        } else {
            g = gcd(b[i].gcd, g);
        }
        const R p{b[i].length + t_length, g};
        if (n != 0 && out[n - 1].gcd == g)
            out[n - 1] = p;
        else
            out[n++] = p;
    }
    return n;
}

// The larger of best and the best product over the ranges made of a suffix
// in A followed by a prefix in B. A's suffixes end at position m, B's
// prefixes start at m + 1, so a pair sums to pref[m + 1 + q.length] -
// pref[m + 1 - p.length], read only for the pairs that need it. No pair
// from row i on has a gcd above min(A[i].gcd, B[0].gcd) or a sum above the
// longest suffix and prefix together, so the rows stop once that bound
// cannot beat best.
inline int64_t calc_ans(const R* A, int na, const R* B, int nb, const int64_t* pref, int m, int64_t best) {
    if (nb == 0 || na == 0) return best;
    const int64_t end = pref[m + 1 + B[nb - 1].length];
    const int64_t widest = end - pref[m + 1 - A[na - 1].length];
    for (int i = 0; i < na; ++i) {
        const int64_t top = std::min(A[i].gcd, B[0].gcd);
        if (top * widest <= best && top > 0) break;
        int last = A[i].gcd;
        const int64_t start = pref[m + 1 - A[i].length];
        const int64_t most = end - start;
        for (int j = 0; j < nb; ++j) {
            const int64_t cap = std::min(last, B[j].gcd);
            if (cap * most <= best && cap > 0) break;
            const int64_t sum = pref[m + 1 + B[j].length] - start;
            if (cap * sum <= best && cap > 0) continue;
            // A gcd below cap is at most half of it: when that cannot beat
            // best, only cap itself can, and one division tells. last may
            // stay as it is then, being a multiple of the gcds still to come.
            if (cap * sum - best <= best && cap > 0) {
                if (std::max(last, B[j].gcd) % cap != 0) continue;
                last = static_cast<int>(cap);
            } else {
                last = gcd(B[j].gcd, last);
            }
            const int64_t v = static_cast<int64_t>(last) * sum;
            if (v > best) best = v;
        }
    }
    return best;
}

// Summary of one block of consecutive positions. Its prefix runs and then its
// suffix runs lie in the engine's record pool of the current level, from
// index `at` on, so that doubling a level allocates nothing per block. The
// whole block is not stored: its length is the level's, its gcd that of the
// last prefix run, its sum a difference of prefix sums.
struct U {
    int64_t best = 0;
    unsigned at = 0;
    unsigned char prefix_len = 0;
    unsigned char suffix_len = 0;
};

inline int fast_log(int x) { return 31 - __builtin_clz(static_cast<unsigned>(x)); }

// Along a gcd-run list each gcd at most halves the one before it.
inline constexpr std::size_t most_runs = 23;
static_assert((std::int64_t{1} << most_runs) > programs::value_max);
// A level's records are indexed by U::at.
static_assert(2 * most_runs * programs::get("gcdsum_stress").n_max <= UINT32_MAX);

// Records of the lists of one level, reused from level to level. Room for
// the most any level can hold is reserved once; pages nobody writes are
// never touched.
struct Pool {
    memory::huge_array<R> records;
    std::size_t size = 0;
    std::size_t used = 0;

    void reserve(std::size_t k) {
        if (k <= size) return;
        records = memory::make_huge_array<R>(k);
        size = k;
    }
    // Room for k more records after the used ones.
    R* room(std::size_t k) {
        if (used + k > size) {
            const std::size_t bigger = std::max(2 * size, used + k);
            memory::huge_array<R> fresh = memory::make_huge_array<R>(bigger);
            std::copy(records.get(), records.get() + used, fresh.get());
            records = std::move(fresh);
            size = bigger;
        }
        return records.get() + used;
    }
};

struct DoublingEngine {
    // Sized by each call; blocks past count are never built or read.
    std::vector<U> blocks;
    std::vector<int64_t> pref;  // pref[i + 1] = a[0] + ... + a[i], pref[0] = 0
    int count = 0;
    int level = 0;
    Pool pools[2];  // the current level's lists, and the next level's
    int current = 0;

    // Answers the queries ((l, r), k), 0-based inclusive; answer k at index k.
    std::vector<int64_t> query(std::vector<int>& a, std::vector<std::pair<std::pair<int, int>, int>> qs) {
        count = static_cast<int>(a.size());
        level = 0;
        current = 0;
        blocks.resize(static_cast<std::size_t>(count));
        pref.resize(static_cast<std::size_t>(count) + 1);
        for (Pool& p : pools) p.reserve(2 * most_runs * static_cast<std::size_t>(count));
        Pool& pool = pools[current];
        pool.used = 0;
        R* runs = pool.room(2 * static_cast<std::size_t>(count));
        pref[0] = 0;
        for (int i = 0; i < count; ++i) {
            const int v = a[i];
            runs[2 * i] = runs[2 * i + 1] = R{1, v};
            blocks[i] = U{static_cast<int64_t>(v) * v, 2 * static_cast<unsigned>(i), 1, 1};
            pref[i + 1] = pref[i] + v;
        }
        pool.used = 2 * static_cast<std::size_t>(count);

        sort_by_length(qs);
        std::vector<int64_t> answers(qs.size(), 0);

        // Queries read blocks, runs and prefix sums at random places: the
        // blocks of a query a few places ahead are fetched early, and the runs
        // of one half as far ahead, once its blocks are in.
        constexpr std::size_t ahead = 8;
        const std::size_t nqs = qs.size();
        for (std::size_t at = 0; at < nqs; ++at) {
            if (at + 2 * ahead < nqs) {
                const auto [l2, r2] = qs[at + 2 * ahead].first;
                __builtin_prefetch(&blocks[l2]);
                __builtin_prefetch(&blocks[r2 - (1 << fast_log(r2 - l2 + 1)) + 1]);
                __builtin_prefetch(&pref[l2]);
                __builtin_prefetch(&pref[r2 + 1]);
            }
            if (at + ahead < nqs) {
                const auto [l2, r2] = qs[at + ahead].first;
                if (fast_log(r2 - l2 + 1) == level) {
                    const R* records = pools[current].records.get();
                    const U& b1 = blocks[l2];
                    const U& b2 = blocks[r2 - (1 << level) + 1];
                    __builtin_prefetch(records + b1.at + b1.prefix_len);
                    __builtin_prefetch(records + b2.at);
                }
            }
            const auto [l, r] = qs[at].first;
            const int k = qs[at].second;
            const int K = fast_log(r - l + 1);
            while (level < K) {
                ++level;
                if ((1 << level) <= count) build_level(level);
            }
            const int P = 1 << level;
            const int j = r - P + 1;
            const U& left = blocks[l];
            const U& right = blocks[j];
            const R* records = pools[current].records.get();
            const R* suffix = records + left.at + left.prefix_len;
            const R* prefix = records + right.at;
            int64_t best = left.best;
            if (right.best > best) best = right.best;
            // As in calc_ans, over the overlapping blocks: the range from a
            // suffix's first position s to a prefix's last position e sums to
            // pref[e + 1] - pref[s], and pairs with e < s are no range.
            // Rows stop as in calc_ans, bounded by the sum of [l, r].
            const int nq = right.prefix_len;
            const int np = left.suffix_len;
            // The last runs are the whole blocks, [j, r] and [l, l + P - 1].
            const int64_t longest = pref[r + 1];
            const int64_t widest = longest - pref[l];
            for (int x = 0; x < np; ++x) {
                const R& p = suffix[x];
                const int64_t top = std::min(p.gcd, prefix[0].gcd);
#ifndef GCDSUM_STRESS_BROKEN_BOUND
                if (top * widest <= best && top > 0) break;
#endif
                const int s = l + P - p.length;
#ifdef GCDSUM_STRESS_BROKEN_BOUND
                // The fuzz targets' broken stand-in: rows stopped by this
                // row's own range, which a later row can pass.
                if (top * (longest - pref[s]) <= best && top > 0) break;
#endif
                const int64_t start = pref[s];
                const int64_t most = longest - start;
                int last = p.gcd;
                for (int y = 0; y < nq; ++y) {
                    const R& q = prefix[y];
                    if (r - P + q.length < s) continue;
                    const int64_t cap = std::min(last, q.gcd);
                    if (cap * most <= best && cap > 0) break;
                    const int64_t sum = pref[j + q.length] - start;
                    if (cap * sum <= best && cap > 0) continue;
                    last = gcd(q.gcd, last);
                    const int64_t v = static_cast<int64_t>(last) * sum;
                    if (v > best) best = v;
                }
            }
            answers[k] = best;
        }
        return answers;
    }

private:
    // By r - l ascending: a counting sort, since lengths are below count.
    void sort_by_length(std::vector<std::pair<std::pair<int, int>, int>>& qs) const {
        std::vector<int> start(static_cast<std::size_t>(count) + 1, 0);
        for (const auto& q : qs) ++start[q.first.second - q.first.first];
        int sum = 0;
        for (int& c : start) {
            const int here = c;
            c = sum;
            sum += here;
        }
        std::vector<std::pair<std::pair<int, int>, int>> sorted(qs.size());
        for (const auto& q : qs) sorted[start[q.first.second - q.first.first]++] = q;
        qs = std::move(sorted);
    }

    // Doubles every block that still fits, left to right so that block
    // i + 2^(L-1) is read before it is overwritten. The new lists go to the
    // other pool; blocks that no longer fit keep stale offsets, but no query
    // from this level on reads them.
    void build_level(int L) {
        if (L == 1) return build_pairs();
        const int half = 1 << (L - 1);
        const R* src = pools[current].records.get();
        Pool& dst = pools[current ^ 1];
        dst.used = 0;
        for (int i = 0; i + (1 << L) <= count; ++i) {
            const U& A = blocks[i];
            const U& B = blocks[i + half];
            const R* a_prefix = src + A.at;
            const R* a_suffix = a_prefix + A.prefix_len;
            const R* b_prefix = src + B.at;
            const R* b_suffix = b_prefix + B.prefix_len;
            // The whole of a block is its last prefix run.
            const int a_gcd = a_prefix[A.prefix_len - 1].gcd;
            const int b_gcd = b_prefix[B.prefix_len - 1].gcd;
            R* out = dst.room(std::size_t{A.prefix_len} + B.prefix_len + B.suffix_len + A.suffix_len);
            const int whole = gcd(a_gcd, b_gcd);
            const int np = combine(a_prefix, A.prefix_len, b_prefix, B.prefix_len, half, a_gcd, whole, out);
            const int ns = combine(b_suffix, B.suffix_len, a_suffix, A.suffix_len, half, b_gcd, whole, out + np);
            int64_t best = A.best;
            if (B.best > best) best = B.best;
            best = calc_ans(a_suffix, A.suffix_len, b_prefix, B.prefix_len, pref.data(), i + half - 1, best);
            blocks[i] = U{best, static_cast<unsigned>(dst.used), static_cast<unsigned char>(np),
                          static_cast<unsigned char>(ns)};
            dst.used += static_cast<std::size_t>(np + ns);
        }
        current ^= 1;
    }

    // Level 1, where every block is a pair of neighbours x, y with gcd g:
    // the prefix runs are (1, x), (2, g) and the suffix runs (1, y), (2, g),
    // each without its first run where that has gcd g already, and the best
    // is that of x, of y or of g · (x + y). Neighbours are mostly unrelated
    // values, whose gcd a binary gcd finds sooner than a dozen divisions.
    void build_pairs() {
        const R* src = pools[current].records.get();
        Pool& dst = pools[current ^ 1];
        dst.used = 0;
        for (int i = 0; i + 2 <= count; ++i) {
            const int x = src[blocks[i].at].gcd, y = src[blocks[i + 1].at].gcd;
            const int g = binary_gcd(x, y);
            R* out = dst.room(4);
            int np = 0;
            if (x != g) out[np++] = R{1, x};
            out[np++] = R{2, g};
            int end = np;
            if (y != g) out[end++] = R{1, y};
            out[end++] = R{2, g};
            int64_t best = std::max(blocks[i].best, blocks[i + 1].best);
            const int64_t pair = static_cast<int64_t>(g) * (static_cast<int64_t>(x) + y);
            if (pair > best) best = pair;
            blocks[i] = U{best, static_cast<unsigned>(dst.used), static_cast<unsigned char>(np),
                          static_cast<unsigned char>(end - np)};
            dst.used += static_cast<std::size_t>(end);
        }
        current ^= 1;
    }
};

inline DoublingEngine engine;

inline std::vector<int64_t> fast_sol(std::vector<int> a, const std::vector<std::pair<int, int>>& queries) {
    std::vector<std::pair<std::pair<int, int>, int>> qs;
    qs.reserve(queries.size());
    for (std::size_t k = 0; k < queries.size(); ++k) qs.push_back({queries[k], static_cast<int>(k)});
    return engine.query(a, std::move(qs));
}

inline void solve(int /*t*/) {
    input::TaskReader in(programs::get("gcdsum_stress"));
    const int n = static_cast<int>(in.read_n());
    const int q = static_cast<int>(in.read_q());
    std::vector<int> a(n, 0);
    for (int i = 0; i < n; ++i) a[i] = static_cast<int>(in.read_value(i));
    std::vector<std::pair<int, int>> queries(q, {0, 0});
    for (int k = 0; k < q; ++k) {
        const auto [l, r] = in.read_query(k);
        queries[k] = {static_cast<int>(l) - 1, static_cast<int>(r) - 1};
    }
    input::Output& out = input::out();
    for (int64_t x : fast_sol(a, queries)) {
        out.num(x);
        out.put('\n');
    }
}

// One stress round; returns only if fast_sol agrees with brute_sol, otherwise
// dumps the instance (1-based, in the input format) and exits with status 1.
inline void test() {
    const auto [a, queries] = gen();
    const std::vector<int64_t> expected = brute_sol(a, queries);
    const std::vector<int64_t> got = fast_sol(a, queries);
    if (expected == got) return;
    write_instance(std::cout, a, queries);
    std::cout.flush();
    std::exit(1);
}

inline int main() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    solve(1);
    return 0;
}

}  // namespace gcdsum_stress

#if defined(GCDSUM_STRESS_CHECK)
// The stress check as a program: gcdsum_stress_check ROUNDS [SEED].
#include <string>

int main(int argc, char** argv) {
    long long rounds = 0;
    unsigned seed = static_cast<unsigned>(std::time(nullptr));
    try {
        if (argc < 2 || argc > 3) throw 0;
        std::size_t used = 0;
        rounds = std::stoll(argv[1], &used);
        if (argv[1][used] != '\0' || rounds < 0) throw 0;
        if (argc == 3) {
            const unsigned long s = std::stoul(argv[2], &used);
            if (argv[2][used] != '\0' || s > 0xffffffffUL) throw 0;
            seed = static_cast<unsigned>(s);
        }
    } catch (...) {
        std::cerr << "usage: gcdsum_stress_check ROUNDS [SEED]\n";
        return 2;
    }
    // The seed goes to standard error first, so a failing dump can be replayed.
    std::cerr << "gcdsum_stress_check: seed " << seed << ", replay: gcdsum_stress_check " << rounds << ' ' << seed
              << '\n';
    std::srand(seed);
    for (long long i = 0; i < rounds; ++i) gcdsum_stress::test();
    std::cerr << "gcdsum_stress_check: " << rounds << " rounds agreed\n";
    return 0;
}
#elif !defined(NO_PROGRAM_ENTRY)
int main(int argc, char** argv) {
    return input::run(programs::get("gcdsum_stress"), argc, argv, gcdsum_stress::main, task::about);
}
#endif
