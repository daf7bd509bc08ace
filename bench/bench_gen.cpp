// Benchmark instances, deterministic from a seed on every machine:
//   bench_gen FAMILY N Q SEED   a range gcd-sum instance, random ranges
//   bench_gen cycle N K SEED    a cyclewalk instance: one cycle through all n
//   bench_gen cycles N K SEED   a cyclewalk instance: many cycles of length 1 … 64
// Families: uniform (1 … 6000010), small (1 … 20), divisors (products of small
// primes, long gcd chains), pow2 (powers of two), runs (long runs of equal
// values), max (every value 6000010), and the worst cases of gen/worst_cases.h
// (staircase, staircase_reversed, mesa, staircase_fine, repeated_query).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gen/rng.h"
#include "gen/worst_cases.h"

namespace {

using std::int64_t;
constexpr int64_t value_max = 6000010;

std::string text;

void put(int64_t v) {
    char buf[24];
    int len = 0;
    std::uint64_t u = static_cast<std::uint64_t>(v < 0 ? -v : v);
    do {
        buf[len++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (v < 0) text += '-';
    while (len > 0) text += buf[--len];
}

bool values(std::string_view family, gen::Rng& rng, std::vector<int64_t>& a) {
    static const int64_t primes[] = {2, 2, 2, 2, 3, 3, 3, 5, 5, 7, 11, 13};
    const std::size_t n = a.size();
    for (std::size_t i = 0; i < n; ++i) {
        int64_t& v = a[i];
        if (family == "uniform") {
            v = rng.uniform(1, value_max);
        } else if (family == "small") {
            v = rng.uniform(1, 20);
        } else if (family == "divisors") {
            // Multiply in small primes until the next would overflow the
            // limit; gcds of neighbours then fall one prime at a time.
            v = 1;
            for (int tries = 0; tries < 40; ++tries) {
                const int64_t p = primes[rng.uniform(0, std::size(primes) - 1)];
                if (v * p <= value_max) v *= p;
            }
        } else if (family == "pow2") {
            v = int64_t{1} << rng.uniform(0, 22);
        } else if (family == "runs") {
            v = (i > 0 && !rng.chance(1)) ? a[i - 1] : rng.uniform(1, value_max);
        } else if (family == "max") {
            v = value_max;
        } else {
            return false;
        }
    }
    return true;
}

int usage() {
    std::fputs("usage: bench_gen FAMILY N Q SEED | bench_gen cycle|cycles N K SEED\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return usage();
    const std::string_view family = argv[1];
    const int64_t n = std::atoll(argv[2]);
    const int64_t third = std::atoll(argv[3]);
    gen::Rng rng(std::strtoull(argv[4], nullptr, 10));
    if (n < 1) return usage();

    if (family == "cycle" || family == "cycles") {
        // perm[j] is the 1-based value at position j.
        std::vector<int64_t> order(static_cast<std::size_t>(n));
        for (int64_t i = 0; i < n; ++i) order[i] = i;
        for (int64_t i = n - 1; i > 0; --i) std::swap(order[i], order[rng.uniform(0, i)]);
        std::vector<int64_t> perm(static_cast<std::size_t>(n));
        for (int64_t s = 0; s < n;) {
            const int64_t len = family == "cycle" ? n : std::min<int64_t>(rng.uniform(1, 64), n - s);
            for (int64_t t = 0; t < len; ++t) perm[order[s + t]] = order[s + (t + 1) % len] + 1;
            s += len;
        }
        put(n);
        text += ' ';
        put(third);
        text += '\n';
        for (int64_t j = 0; j < n; ++j) {
            put(perm[j]);
            text += j + 1 == n ? '\n' : ' ';
        }
    } else if (third >= 0 && std::find(std::begin(gen::worst_case_names), std::end(gen::worst_case_names), family) !=
                                 std::end(gen::worst_case_names)) {
        const gen::Instance in = *gen::worst_case(family, static_cast<std::size_t>(n), static_cast<std::size_t>(third), rng);
        put(n);
        text += ' ';
        put(third);
        text += '\n';
        for (int64_t i = 0; i < n; ++i) {
            put(in.a[i]);
            text += i + 1 == n ? '\n' : ' ';
        }
        for (const auto& [l, r] : in.queries) {
            put(l);
            text += ' ';
            put(r);
            text += '\n';
        }
    } else {
        std::vector<int64_t> a(static_cast<std::size_t>(n));
        if (!values(family, rng, a) || third < 0) return usage();
        put(n);
        text += ' ';
        put(third);
        text += '\n';
        for (int64_t i = 0; i < n; ++i) {
            put(a[i]);
            text += i + 1 == n ? '\n' : ' ';
        }
        for (int64_t k = 0; k < third; ++k) {
            int64_t l = rng.uniform(1, n), r = rng.uniform(1, n);
            if (l > r) std::swap(l, r);
            put(l);
            text += ' ';
            put(r);
            text += '\n';
        }
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
