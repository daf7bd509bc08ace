// The range gcd-sum task: for each query (l, r) on a[1 … n], the largest
// gcd(a[i … j]) × (a[i] + … + a[j]) over l ≤ i ≤ j ≤ r.
// Exact range gcd-sum answers, offline: a sweep over the right ends raises
// each gcd run once, when it stops growing, into a suffix-maximum Fenwick
// tree over starts; a query (l, r) takes the tree's best after l, the runs
// still growing at r, and the runs from l (taken in a backward sweep).
// O((n + q) K log n), K ≤ 23 runs per list; answers printed in input order.
#include <algorithm>
#include <cstdint>
#include <utility>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "common/arena.h"
#include "common/gcd.h"
#include "common/io/entry.h"
#include "common/io/writer.h"
#include "common/task_help.h"
#include "common/task_reader.h"
#include "common/builtins.h"

namespace gcdsum_fenwick {

using std::int64_t;

// d[p] = gcd(a[p - 1], a[p]) of the low 32 bits of the values, for p in
// [from, n), values from 1 to 2^31 - 1, given as their prefix sums:
// a[i] = pref[i + 1] - pref[i]. The binary gcd two pairs at a time, whose
// steps are independent; a finished pair (u = v) stays.
inline void neighbour_gcds(const int64_t* pref, int* d, int from, int n) {
    auto odd = [](std::uint32_t x) { return x >> __builtin_ctz(x); };
    auto step = [](std::uint32_t& u, std::uint32_t& v) {
        const auto f = static_cast<std::int32_t>(v - u);
        const int z = __builtin_ctz(static_cast<std::uint32_t>(f) | 0x80000000u);
        const std::uint32_t g = static_cast<std::uint32_t>(f < 0 ? -f : f) >> z;
        v = std::min(u, v);
        u = f != 0 ? g : u;
    };
    auto low = [pref](int i) { return static_cast<std::uint32_t>(pref[i + 1] - pref[i]); };
    int p = from;
    for (; p + 1 < n; p += 2) {
        const int s0 = __builtin_ctz(low(p - 1) | low(p)), s1 = __builtin_ctz(low(p) | low(p + 1));
        std::uint32_t u0 = odd(low(p - 1)), v0 = odd(low(p)), u1 = v0, v1 = odd(low(p + 1));
        while ((u0 != v0) | (u1 != v1)) {
            step(u0, v0);
            step(u1, v1);
        }
        d[p] = static_cast<int>(u0 << s0);
        d[p + 1] = static_cast<int>(u1 << s1);
    }
    if (p < n) d[p] = gcds::binary_gcd_diff(static_cast<int>(low(p - 1)), static_cast<int>(low(p)));
}

#if defined(__x86_64__) && defined(__GNUC__)
#define GCDSUM_FENWICK_AVX2
// The same binary gcd in the lanes of two vectors of eight, on processors
// that have the instructions; chosen at run time.
// The low words of a[i .. i + 8) from pref + i.
__attribute__((target("avx2"))) inline __m256i low_words(const int64_t* pref) {
    const __m256i* at = reinterpret_cast<const __m256i*>(pref);
    const __m256i* next = reinterpret_cast<const __m256i*>(pref + 1);
    const __m256 lo = _mm256_castsi256_ps(_mm256_sub_epi64(_mm256_loadu_si256(next), _mm256_loadu_si256(at)));
    const __m256 hi = _mm256_castsi256_ps(_mm256_sub_epi64(_mm256_loadu_si256(next + 1), _mm256_loadu_si256(at + 1)));
    const __m256 words = _mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0));
    return _mm256_permute4x64_epi64(_mm256_castps_si256(words), _MM_SHUFFLE(3, 1, 2, 0));
}
// Lanes above 0 and below 2^31: the lowest set bit is exact as a float, and
// its exponent is the count of trailing zeros.
__attribute__((target("avx2"))) inline __m256i trailing_zeros(__m256i x) {
    const __m256i bit = _mm256_and_si256(x, _mm256_sub_epi32(_mm256_setzero_si256(), x));
    const __m256i exponent = _mm256_srli_epi32(_mm256_castps_si256(_mm256_cvtepi32_ps(bit)), 23);
    return _mm256_sub_epi32(exponent, _mm256_set1_epi32(127));
}
__attribute__((target("avx2"))) inline __m256i odd_part(__m256i x) {
    return _mm256_srlv_epi32(x, trailing_zeros(x));
}
// Fills d[1 ..) sixteen at a time; returns the first p left to do.
__attribute__((target("avx2"))) inline int neighbour_gcds_avx2(const int64_t* pref, int* d, int n) {
    int p = 1;
    for (; p + 16 <= n; p += 16) {
        const __m256i x0 = low_words(pref + p - 1), y0 = low_words(pref + p);
        const __m256i x1 = low_words(pref + p + 7), y1 = low_words(pref + p + 8);
        const __m256i s0 = trailing_zeros(_mm256_or_si256(x0, y0)), s1 = trailing_zeros(_mm256_or_si256(x1, y1));
        __m256i u0 = odd_part(x0), v0 = odd_part(y0), u1 = odd_part(x1), v1 = odd_part(y1);
        for (;;) {
            const __m256i done0 = _mm256_cmpeq_epi32(u0, v0), done1 = _mm256_cmpeq_epi32(u1, v1);
            if (_mm256_movemask_epi8(_mm256_and_si256(done0, done1)) == -1) break;
            const __m256i f0 = _mm256_abs_epi32(_mm256_sub_epi32(v0, u0));
            const __m256i f1 = _mm256_abs_epi32(_mm256_sub_epi32(v1, u1));
            const __m256i w0 = _mm256_min_epu32(u0, v0), w1 = _mm256_min_epu32(u1, v1);
            // A finished lane has f = 0, whose shifted odd part would be 0.
            u0 = _mm256_blendv_epi8(odd_part(f0), w0, done0);
            u1 = _mm256_blendv_epi8(odd_part(f1), w1, done1);
            v0 = w0;
            v1 = w1;
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + p), _mm256_sllv_epi32(u0, s0));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + p + 8), _mm256_sllv_epi32(u1, s1));
    }
    return p;
}
#endif

struct ends {
    int l, r;
};
// Each query's answer slot holds its ends until the start-list pass
// replaces them by the best of the runs starting at l; the sweep raises
// that by the tree's best.
union slot {
    ends query;
    int64_t best;
};

// The tables of one run, in one arena.
struct tables {
    int n, q;
    // The values are kept only in their prefix sums: a[i] = pref[i + 1] - pref[i].
    int64_t* pref;
    int* d;  // d[i] = gcd(a[i - 1], a[i]), 1 ≤ i < n
    slot* answers;
    // The queries grouped by right end, (l, k) of each query ending at r from
    // by_end_at[r] on, and by left end, (r, k) of each query starting at l
    // from by_start_at[l] on.
    int* by_end_at;
    std::pair<int, int>* by_end;
    int* by_start_at;
    std::pair<int, int>* by_start;
    int64_t* fen;  // the Fenwick tree of suffix maxima over starts, 1 … n
};

// The tree is needed only once the queries grouped by left end are done
// with, so it takes their place where it fits there.
inline tables plan(memory::arena& mem, int n, int q) {
    const std::size_t n1 = static_cast<std::size_t>(n) + 1, q1 = static_cast<std::size_t>(q) + 1;
    const auto pref = mem.plan<int64_t>(n1);
    const auto d = mem.plan<int>(n1);
    const auto answers = mem.plan<slot>(q1);
    const auto by_end_at = mem.plan<int>(n1 + 1);
    const auto by_end = mem.plan<std::pair<int, int>>(q1);
    const auto by_start_at = mem.plan<int>(n1 + 1);
    const auto by_start = mem.plan<std::pair<int, int>>(q1);
    const auto fen = mem.plan_over<int64_t>(by_start_at, n1);
    mem.take();
    return {n,           q,        mem[pref],        mem[d],          mem[answers], mem[by_end_at],
            mem[by_end], mem[by_start_at], mem[by_start], mem[fen]};
}

// Counted in a pass of their own, where the counters' cache misses overlap
// instead of each waiting behind the parsing of a query; placed from the
// last query back, so each group's counter ends at the group's start. The
// order within a group does not matter: each answer is a maximum.
inline void group_queries(tables t) {
    const int n = t.n, q = t.q;
    const slot* const answers = t.answers;
    int* const by_end_at = t.by_end_at;
    int* const by_start_at = t.by_start_at;
    std::pair<int, int>* const by_end = t.by_end;
    std::pair<int, int>* const by_start = t.by_start;
    const std::size_t n1 = static_cast<std::size_t>(n) + 1;
    std::fill(by_end_at, by_end_at + n1 + 1, 0);
    std::fill(by_start_at, by_start_at + n1 + 1, 0);
    // The counters and the places the queries go to are random: each is
    // fetched a few queries ahead.
    constexpr int far = 32, near = 16;
    for (int k = 0; k < q; ++k) {
        if (k + near < q) {
            __builtin_prefetch(&by_end_at[answers[k + near].query.r], 1);
            __builtin_prefetch(&by_start_at[answers[k + near].query.l], 1);
        }
        const slot& x = answers[k];
        ++by_end_at[x.query.r];
        ++by_start_at[x.query.l];
    }
    for (int i = 1; i <= n; ++i) {
        by_end_at[i] += by_end_at[i - 1];
        by_start_at[i] += by_start_at[i - 1];
    }
    by_end_at[n + 1] = by_start_at[n + 1] = q;
    for (int k = q; k-- > 0;) {
        if (k >= far) {
            const auto [l, r] = answers[k - far].query;
            __builtin_prefetch(&by_end_at[r], 1);
            __builtin_prefetch(&by_start_at[l], 1);
        }
        if (k >= near) {
            const auto [l, r] = answers[k - near].query;
            __builtin_prefetch(&by_end[by_end_at[r] - 1], 1);
            __builtin_prefetch(&by_start[by_start_at[l] - 1], 1);
        }
        const auto [l, r] = answers[k].query;
        by_end[--by_end_at[r]] = {l, k};
        by_start[--by_start_at[l]] = {r, k};
    }
}

// d[i]: the one costly gcd of each step of the runs below, and the same pair
// in both directions, so it is taken once.
inline void take_neighbour_gcds(tables t) {
    int p = 1;
#ifdef GCDSUM_FENWICK_AVX2
    if (__builtin_cpu_supports("avx2")) p = neighbour_gcds_avx2(t.pref, t.d, t.n);
#endif
    neighbour_gcds(t.pref, t.d, p, t.n);
}

// The runs of the ranges ending (or, visited backwards, starting) at each
// position, kept as a stack from the longest range to the shortest: a run's
// gcd divides the gcd of the run above it, and a list holds at most 23 runs.
// A run keeps its far end, `at`, and the prefix sum there, so it changes
// only when its gcd does. Values are at least 1 (the reader sees to it), so
// no gcd is taken with 0.
// The top run's gcd is the previous value, so its new gcd is the neighbours'
// gcd, and each run's new gcd is that of its own with the new gcd of the run
// above it. A run whose gcd stays leaves every run below it as it is, so the
// walk down stops there. Of changed runs that reach one gcd, the lowest, the
// longest range, survives.
// changed(r, i) sees each run about to change at position i, as it was;
// visit(i, stack, m) sees the stack of position i.
struct run {
    int g, at;
    int64_t ps;  // pref[at]
};
inline constexpr std::size_t longest = 24;

template <bool forwards, class Changed, class Visit>
inline void runs(tables t, Changed&& changed, Visit&& visit) {
    const int64_t* const pref = t.pref;
    const int* const d = t.d;
    const int n = t.n;
    run st[longest];
    int h[longest];
    std::size_t m = 0;
    for (int s = 0; s < n; ++s) {
        const int i = forwards ? s : n - 1 - s;
        const int c = static_cast<int>(static_cast<std::uint32_t>(pref[i + 1] - pref[i]));
        std::size_t keep = 0;
        if (m != 0) {
            int above = forwards ? d[i] : d[i + 1];
            for (std::size_t j = m - 1;; --j) {
                if (above == st[j].g) {
                    keep = j + 1;
                    break;
                }
                changed(st[j], i);
                h[j] = above;
                if (j == 0) break;
                const int g = st[j - 1].g;
                // One test for both ones: on random values the lowest gcd is 1
                // nearly always, the neighbours' gcd only now and then.
                above = std::min(g, above) == 1 ? 1 : gcds::binary_gcd_diff(g, above);
            }
        }
        int top = keep != 0 ? st[keep - 1].g : -1;
        std::size_t w = keep;
        for (std::size_t j = keep; j < m; ++j) {  // w ≤ j: the copy may land on a run already read
            st[w] = {h[j], st[j].at, st[j].ps};
            w += h[j] != top;
            top = h[j];
        }
        m = w;
        if (c != top) st[m++] = forwards ? run{c, i, pref[i]} : run{c, i + 1, pref[i + 1]};
        visit(i, static_cast<const run*>(st), m);
    }
}

inline constexpr int ahead = 8;

// The runs that start at each position, made from the last position back:
// the part of each query's answer that they give depends only on l and r,
// so it is taken here, when the stack of l - 1 is at hand, and the runs need
// not be kept for the sweep. A run that ends before r gives its own value,
// one that reaches r its gcd times the sum up to r.
inline void answer_from_starts(tables t) {
    const int64_t* const pref = t.pref;
    slot* const answers = t.answers;
    const int* const by_start_at = t.by_start_at;
    const std::pair<int, int>* const by_start = t.by_start;
    runs<false>(t, [](const run&, int) {}, [&](int i, const run* S, std::size_t m) {
        const int first = by_start_at[i + 1];
        for (int w = by_start_at[i + 2]; w-- > first;) {
            // The queries are taken from the last back, each with a random
            // right end and slot: fetch those of one a few further on.
            if (w >= ahead) {
                __builtin_prefetch(&pref[by_start[w - ahead].first]);
                __builtin_prefetch(&answers[by_start[w - ahead].second], 1);
            }
            const auto [r, k] = by_start[w];
            const int64_t to = pref[r], from = pref[i];
            int64_t best = 0;
            for (std::size_t j = 0; j < m; ++j) best = std::max(best, S[j].g * ((S[j].at < r ? S[j].ps : to) - from));
            answers[k].best = best;
        }
    });
}

// Suffix maxima: an insertion at u descends by clearing low bits, a query
// from l ascends, and the two paths meet exactly when u ≥ l. The indices
// whose insertions pass a node include those of every node below it on a
// descent, so values never fall along a descent: an insertion stops at the
// first node that already holds as much.
// A run whose gcd stays only grows, so the tree takes its value once, as it
// was before its gcd changed; the queries ending where runs are still
// growing take those from the stack. u = 0 is a range from position 1,
// which no query needs from the tree.
inline void sweep_ends(tables t) {
    const int n = t.n, q = t.q;
    const int64_t* const pref = t.pref;
    slot* const answers = t.answers;
    const int* const by_end_at = t.by_end_at;
    const std::pair<int, int>* const by_end = t.by_end;
    int64_t* const fen = t.fen;
    std::fill(fen, fen + n + 1, 0);
    auto raise = [fen, pref](const run& x, int i) {
        const int64_t v = x.g * (pref[i] - x.ps);
        for (unsigned u = static_cast<unsigned>(x.at); u != 0 && v > fen[u]; u &= u - 1) fen[u] = v;
    };
    runs<true>(t, raise, [&](int i, const run* E, std::size_t m) {
        const int idx = i + 1;
        const int64_t to = pref[idx];
        for (int w = by_end_at[idx], last = by_end_at[idx + 1]; w < last; ++w) {
            if (w + ahead < q) {
                __builtin_prefetch(&fen[by_end[w + ahead].first]);
                __builtin_prefetch(&answers[by_end[w + ahead].second], 1);
            }
            const auto [l, k] = by_end[w];
            int64_t best = answers[k].best;
            // The lowest run mostly starts at position 1, where no query's
            // candidates from the stack start.
            for (std::size_t j = E[0].at == 0; j < m; ++j) best = std::max(best, E[j].at >= l ? E[j].g * (to - E[j].ps) : 0);
            for (unsigned x = static_cast<unsigned>(l); x < static_cast<unsigned>(n + 1); x += x & (0u - x))
                if (fen[x] > best) best = fen[x];
            answers[k].best = best;
        }
    });
}

inline int main() {
    input::TaskReader in(programs::get("gcdsum_fenwick"));
    const int n = static_cast<int>(in.read_n());
    const int q = static_cast<int>(in.read_q());
    memory::arena mem;
    const tables t = plan(mem, n, q);
    int64_t* const pref = t.pref;
    pref[0] = 0;
    for (int i = 0; i < n; ++i) pref[i + 1] = pref[i] + in.read_value(i);
    slot* const answers = t.answers;
    for (int k = 0; k < q; ++k) {
        const auto [l, r] = in.read_query(k);
        answers[k].query = {static_cast<int>(l), static_cast<int>(r)};
    }
    group_queries(t);
    take_neighbour_gcds(t);
    answer_from_starts(t);
    sweep_ends(t);
    input::Output& out = input::out();
    for (int k = 0; k < q; ++k) {
        out.num(answers[k].best);
        out.put('\n');
    }
    return 0;
}

}  // namespace gcdsum_fenwick

#ifndef NO_PROGRAM_ENTRY
int main(int argc, char** argv) {
    return input::run(programs::get("gcdsum_fenwick"), argc, argv, gcdsum_fenwick::main, task::about);
}
#endif
