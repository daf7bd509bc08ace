// The range gcd-sum task: for each query (l, r) on a[1 … n], the largest
// gcd(a[i … j]) × (a[i] + … + a[j]) over l ≤ i ≤ j ≤ r.
// Range gcd-sum, online, restricted to runs of equal values: the best of the
// left end's run from l on, the right end's run up to r, and the whole runs
// between them (sparse table of run values). When l and r share a run both
// parts reach past the range: a = [1, 1], query (1, 1) prints 2, not 1; and
// mixed values are never tried. O(n log n) preprocessing, O(1) a query.
#include <array>
#include <bit>
#include <cstdint>
#include <iostream>
#include <memory>
#include <new>
#include <vector>

#include "common/huge_pages.h"
#include "common/io/entry.h"
#include "common/io/writer.h"
#include "common/task_help.h"
#include "common/task_reader.h"
#include "common/builtins.h"


namespace gcdsum_runs {

using std::int64_t;

inline constexpr int levels = 20;

inline int main() {
    input::TaskReader in(programs::get("gcdsum_runs"));
    const int n = static_cast<int>(in.read_n());
    const int64_t q = in.read_q();
    const auto size = static_cast<std::size_t>(n) + 1;
    std::vector<int> a(size, 0), E(size, 0), B(size, 0);
    // M(i, k): the largest run value over positions i … i + 2^k - 1. Stored
    // level after level, each level only as long as its ranges fit, so a
    // level is built in one sequential pass and a lookup touches one level.
    std::array<std::size_t, levels + 1> at{};
    for (int k = 0; k < levels; ++k) {
        const std::size_t span = std::size_t{1} << k;
        at[k + 1] = at[k] + (span <= size - 1 ? size - span + 1 : 0);
    }
    // Every entry that is read is written first, so no zeroing pass. The
    // table is aligned to 2 MiB and, on Linux, offered huge pages: building
    // it then takes a few page faults instead of thousands, and a query's
    // two random lookups rarely miss the address translation as well.
    const memory::huge_array<int64_t> M = memory::make_huge_array<int64_t>(at[levels]);
    for (int i = 1; i <= n; ++i) a[i] = static_cast<int>(in.read_value(i - 1));

    for (int i = 1; i <= n;) {
        int e = i + 1;
        while (e <= n && a[e] == a[i]) ++e;
        // The input layer keeps sum × max, and so every run value, within 64 bits.
        const int64_t value = static_cast<int64_t>(e - i) * a[i] * a[i];
        for (int p = i; p < e; ++p) M[p] = value;
        i = e;
    }
    for (int k = 1; k < levels; ++k) {
        if ((1 << k) > n) continue;
        const int64_t* lower = M.get() + at[k - 1];
        int64_t* level = M.get() + at[k];
        const int half = 1 << (k - 1);
        for (int i = 1; i + (1 << k) - 1 <= n; ++i) {
            const int64_t x = lower[i], y = lower[i + half];
            level[i] = x > y ? x : y;
        }
    }
    E[n] = n + 1;
    for (int i = n; i >= 2; --i) E[i - 1] = a[i] == a[i - 1] ? E[i] : i;
    B[1] = 0;
    for (int i = 2; i <= n; ++i) B[i] = a[i] == a[i - 1] ? B[i - 1] : i - 1;

    input::Output& out = input::out();
    for (int64_t j = 0; j < q; ++j) {
        const auto [ql, qr] = in.read_query(j);
        const int l = static_cast<int>(ql), r = static_cast<int>(qr);
        // The table lookup waits for E[l] and B[r]. With runs of one value,
        // the usual case, they are l + 1 and r - 1: start fetching those table
        // entries now, so the two cache misses overlap instead of following
        // each other.
        if (r - l >= 2) {
            const int g = std::bit_width(static_cast<unsigned>(r - l - 1) >> 1);
            const int64_t* guess = M.get() + at[g];
            __builtin_prefetch(guess + l + 1);
            __builtin_prefetch(guess + r - (1 << g));
        }
        const int64_t c1 = static_cast<int64_t>(E[l] - l) * a[l] * a[l];
        const int64_t c2 = static_cast<int64_t>(r - B[r]) * a[r] * a[r];
        int64_t c3 = 0;
        if (E[l] <= B[r]) {
            // floor(log2(span)) for span ≥ 1.
            const int k = std::bit_width(static_cast<unsigned>(B[r] - E[l] + 1) >> 1);
            const int64_t* level = M.get() + at[k];
            const int64_t x = level[E[l]], y = level[B[r] - (1 << k) + 1];
            c3 = x > y ? x : y;
        }
        int64_t best = c1 > c2 ? c1 : c2;
        if (c3 > best) best = c3;
        out.num(best);
        out.put('\n');
    }
    return 0;
}

}  // namespace gcdsum_runs

#ifndef NO_PROGRAM_ENTRY
int main(int argc, char** argv) {
    return input::run(programs::get("gcdsum_runs"), argc, argv, gcdsum_runs::main, task::about);
}
#endif
