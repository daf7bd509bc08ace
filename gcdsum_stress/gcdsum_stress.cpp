// Exact range gcd-sum answers, offline: queries by increasing length, one
// block summary per start doubled in place level by level (prefix and suffix
// gcd-run lists, best inside, whole block); a query pairs the suffix runs of
// the block at l with the prefix runs of the block ending at r.
// O(n log n K² + q (log q + K²)), K ≤ 23 runs per list. Also carries the
// quadratic reference brute_sol, the generator gen and the stress check test.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <utility>
#include <vector>

#include "common/input.h"

namespace gcdsum_stress {

using std::int64_t;

// One prefix or suffix of a block: its length, gcd and sum.
struct T {
    int length;
    int gcd;
    int64_t sum;
};

inline int gcd(int x, int y) {
    while (y != 0) {
        const int t = x % y;
        x = y;
        y = t;
    }
    return x;
}

// Collapses each group of neighbours with equal gcd to its last record.
inline void rem_copy(std::vector<T>& v) {
    std::vector<T> w;
    w.reserve(v.size());
    for (const T& p : v) {
        if (!w.empty() && w.back().gcd == p.gcd)
            w.back() = p;
        else
            w.push_back(p);
    }
    v = std::move(w);
}

// a's block followed by b's block, t being the whole of a's block.
inline std::vector<T> combine(std::vector<T> a, std::vector<T> b, const T& t) {
    for (T& p : b) {
        p.gcd = gcd(p.gcd, t.gcd);
        p.length += t.length;
        p.sum += t.sum;
    }
    a.insert(a.end(), b.begin(), b.end());
    rem_copy(a);
    return a;
}

// Best product over the ranges made of a suffix in A followed by a prefix in B.
inline int64_t calc_ans(const std::vector<T>& A, const std::vector<T>& B) {
    int64_t best = 0;
    for (const T& p : A)
        for (const T& q : B) {
            const int g = gcd(p.gcd, q.gcd);
            const int64_t v = static_cast<int64_t>(g) * (p.sum + q.sum);
            if (v > best) best = v;
        }
    return best;
}

// Summary of one block of consecutive positions.
struct U {
    std::vector<T> prefix;
    std::vector<T> suffix;
    int64_t best;
    T whole;

    U() : prefix(), suffix(), whole{1, 0, 0} {}
};

inline int fast_log(int x) { return 31 - __builtin_clz(static_cast<unsigned>(x)); }

struct ShitOfPiece {
    static constexpr int capacity = 200010;

    U blocks[capacity];
    int64_t pref[capacity];
    int count;
    int level;

    // Answers the queries ((l, r), k), 0-based inclusive; answer k at index k.
    std::vector<int64_t> query(std::vector<int>& a, std::vector<std::pair<std::pair<int, int>, int>> qs) {
        count = static_cast<int>(a.size());
        level = 0;
        for (int i = 0; i < count; ++i) {
            const int v = a[i];
            U& b = blocks[i];
            b.prefix.assign(1, T{1, v, v});
            b.suffix.assign(1, T{1, v, v});
            b.best = static_cast<int64_t>(v) * v;
            b.whole = T{1, v, v};
            pref[i] = v;
        }
        for (int i = 1; i < count; ++i) pref[i] += pref[i - 1];

        std::sort(qs.begin(), qs.end(), [](const auto& x, const auto& y) {
            return x.first.second - x.first.first < y.first.second - y.first.first;
        });
        std::vector<int64_t> answers(qs.size(), 0);

        for (const auto& [range, k] : qs) {
            const auto [l, r] = range;
            const int K = fast_log(r - l + 1);
            while (level < K) {
                ++level;
                if ((1 << level) <= count) build_level(level);
            }
            const int P = 1 << level;
            const int j = r - P + 1;
            const U& left = blocks[l];
            const U& right = blocks[j];
            int64_t best = left.best;
            if (right.best > best) best = right.best;
            for (const T& p : left.suffix) {
                const int s = l + P - p.length;
                for (const T& q : right.prefix) {
                    const int e = r - P + q.length;
                    if (e < s) continue;
                    const int g = gcd(p.gcd, q.gcd);
                    const int64_t sum = pref[e] - (s == 0 ? 0 : pref[s - 1]);
                    const int64_t v = static_cast<int64_t>(g) * sum;
                    if (v > best) best = v;
                }
            }
            answers[k] = best;
        }
        return answers;
    }

private:
    // Doubles every block that still fits, left to right so that block
    // i + 2^(L-1) is read before it is overwritten.
    void build_level(int L) {
        const int half = 1 << (L - 1);
        for (int i = 0; i + (1 << L) <= count; ++i) {
            const U& A = blocks[i];
            const U& B = blocks[i + half];
            std::vector<T> prefix = combine(A.prefix, B.prefix, A.whole);
            std::vector<T> suffix = combine(B.suffix, A.suffix, B.whole);
            const T whole{A.whole.length + B.whole.length, gcd(A.whole.gcd, B.whole.gcd), A.whole.sum + B.whole.sum};
            int64_t best = A.best;
            if (B.best > best) best = B.best;
            const int64_t cross = calc_ans(A.suffix, B.prefix);
            if (cross > best) best = cross;
            U& dst = blocks[i];
            dst.prefix = std::move(prefix);
            dst.suffix = std::move(suffix);
            dst.best = best;
            dst.whole = whole;
        }
    }
};

inline ShitOfPiece shit;

inline std::vector<int64_t> fast_sol(std::vector<int> a, const std::vector<std::pair<int, int>>& queries) {
    std::vector<std::pair<std::pair<int, int>, int>> qs;
    qs.reserve(queries.size());
    for (std::size_t k = 0; k < queries.size(); ++k) qs.push_back({queries[k], static_cast<int>(k)});
    return shit.query(a, std::move(qs));
}

// The definition, straight: B[i][j] ends as the best over i ≤ x ≤ y ≤ j.
inline std::vector<int64_t> brute_sol(const std::vector<int>& a, const std::vector<std::pair<int, int>>& queries) {
    const std::size_t n = a.size();
    std::vector<int64_t> B(n * n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        int g = 0;
        int64_t s = 0, m = 0;
        for (std::size_t j = i; j < n; ++j) {
            g = gcd(g, a[j]);
            s += a[j];
            const int64_t p = static_cast<int64_t>(g) * s;
            if (p > m) m = p;
            B[i * n + j] = m;
        }
    }
    for (std::size_t j = 1; j < n; ++j)
        for (std::size_t i = j; i >= 1; --i)
            if (B[i * n + j] > B[(i - 1) * n + j]) B[(i - 1) * n + j] = B[i * n + j];
    std::vector<int64_t> result(queries.size(), 0);
    for (std::size_t k = 0; k < queries.size(); ++k)
        result[k] = B[static_cast<std::size_t>(queries[k].first) * n + static_cast<std::size_t>(queries[k].second)];
    return result;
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

inline int64_t rand(int64_t l, int64_t r) { return l + static_cast<int64_t>(std::rand()) % (r - l + 1); }

inline std::pair<std::vector<int>, std::vector<std::pair<int, int>>> gen() {
    const int n = static_cast<int>(rand(1, 1000));
    std::vector<int> a(n);
    for (int i = 0; i < n; ++i) a[i] = static_cast<int>(rand(1, 20));
    std::vector<std::pair<int, int>> queries;
    queries.reserve(static_cast<std::size_t>(n) * (n + 1) / 2);
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j) queries.push_back({i, j});
    return {std::move(a), std::move(queries)};
}

// The failing instance as test dumps it: 1-based, every value followed by a blank.
inline void write_instance(std::ostream& os, const std::vector<int>& a,
                           const std::vector<std::pair<int, int>>& queries) {
    os << a.size() << " " << queries.size() << "\n";
    for (int v : a) os << v << " ";
    os << "\n";
    for (const auto& [l, r] : queries) os << l + 1 << " " << r + 1 << "\n";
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
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    std::cout.tie(nullptr);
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
int main() { return gcdsum_stress::main(); }
#endif
