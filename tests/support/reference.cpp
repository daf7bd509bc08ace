/*
 * Builds large instances from a seed and judges a program's output on them, returning an empty
 * string when nothing is wrong. large_instance fills the values by kind and then mixes long and
 * short queries. check_large_exact runs the program and gcdsum_stress on the same text, compares
 * them byte for byte, strips the trailer and passes the rest to check_large, which samples queries
 * against the direct definition. The helper compare words the first difference for that report.
 */
#include "tests/support/reference.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "gen/families.h"
#include "reference/direct.h"

namespace support {

std::string answers_text(const std::vector<std::int64_t>& answers) {
    std::string s;
    for (std::int64_t v : answers) s += std::to_string(v) + '\n';
    return s;
}

std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream is(s);
    for (std::string line; std::getline(is, line);) out.push_back(line);
    return out;
}

std::string compare(const gen::Instance& in, const std::string& expected, const RunResult& got) {
    std::ostringstream msg;
    if (got.exit_code != 0 || got.timed_out) {
        msg << got.status() << ", stderr: " << got.err.substr(0, 300);
        return msg.str();
    }
    if (got.out == expected) return "";
    const auto e = lines(expected), g = lines(got.out);
    for (std::size_t k = 0; k < e.size() || k < g.size(); ++k) {
        const std::string ek = k < e.size() ? e[k] : "(nothing)", gk = k < g.size() ? g[k] : "(nothing)";
        if (ek != gk) {
            msg << "query " << k + 1;
            if (k < in.queries.size()) msg << " (" << in.queries[k].first << ", " << in.queries[k].second << ")";
            msg << ": expected " << ek << ", got " << gk;
            break;
        }
    }
    if (msg.str().empty()) msg << "output differs in its line ends or final line feed";
    // Up to 30 values the message carries the instance itself, enough to rerun the case by hand.
    if (in.a.size() <= 30) {
        msg << "; instance:\n" << in.text();
    }
    return msg.str();
}

std::uint64_t seed(std::uint64_t fixed) {
    if (const char* s = std::getenv("GCDSUM_SEED")) return std::strtoull(s, nullptr, 10);
    return fixed;
}

std::string replay_hint(std::uint64_t seed) {
    return "seed " + std::to_string(seed) + "; replay with GCDSUM_SEED=" + std::to_string(seed) +
           " and --gtest_filter set to this test";
}

}  // namespace support

namespace support {

const char* name(Large kind) {
    switch (kind) {
        case Large::random: return "random";
        case Large::all_max: return "all_max";
        case Large::powers_of_two: return "powers_of_two";
        case Large::divisor_chains: return "divisor_chains";
    }
    return "?";
}

// n must be at least 1, since positions are drawn from 1 to n. Values are drawn before queries
// from one generator, so changing how many draws a kind takes also changes its queries for the
// same seed.
gen::Instance large_instance(Large kind, std::uint64_t seed, std::size_t n, std::size_t q) {
    gen::Rng rng(seed);
    gen::Instance in;
    in.a.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        switch (kind) {
            case Large::random: in.a[i] = rng.uniform(1, 6000010); break;
            // 200000 such values give 6000010 x 6000010 x 200000, about 7.2 x 10^18, still within
            // signed 64 bits; from 256204 values on it no longer fits.
            case Large::all_max: in.a[i] = 6000010; break;
            // A chain that is not cut short has 23 values, 2^22 down to 1, then starts again; the
            // i > 0 test also keeps in.a[i - 1] inside the array.
            case Large::powers_of_two:
                // Descending chains 2^22 … 1 of random lengths: the longest run lists.
                in.a[i] = (i > 0 && in.a[i - 1] > 1 && !rng.chance(3)) ? in.a[i - 1] / 2 : std::int64_t{1} << 22;
                break;
            case Large::divisor_chains: {
                // Products of small primes, each a multiple of the next.
                static const std::int64_t chain[] = {5405400, 2702700, 1351350, 450450, 150150, 30030,
                                                     6006,    2002,    1001,    143,    13,     1};
                // The random step of 0 or 1 makes neighbours repeat or skip a link: position 3
                // gets 450450 or 150150, position 4 gets 150150 or 30030.
                in.a[i] = chain[(i + rng.uniform(0, 1)) % std::size(chain)];
                break;
            }
        }
    }
    in.queries.resize(q);
    const auto last = static_cast<std::int64_t>(n);
    for (std::size_t k = 0; k < q; ++k) {
        auto& [l, r] = in.queries[k];
        if (k == 0) {
            l = 1, r = last;
        } else if (k % 4 == 0) {  // long
            l = rng.uniform(1, last);
            r = rng.uniform(1, last);
            if (l > r) std::swap(l, r);
        } else {  // short
            l = rng.uniform(1, last);
            // Spans at most 41 positions, below the 65 that check_large treats as short, so these
            // are not sampled away.
            r = std::min(last, l + rng.uniform(0, 40));
        }
    }
    return in;
}

std::string check_large(const gen::Instance& in, const RunResult& got) {
    if (got.exit_code != 0 || got.timed_out) return got.status() + ", stderr: " + got.err.substr(0, 300);
    const auto g = lines(got.out);
    if (g.size() != in.queries.size() || (!got.out.empty() && got.out.back() != '\n'))
        return "expected " + std::to_string(in.queries.size()) + " lines, got " + std::to_string(g.size());
    // Every short query, and the first few long ones (each costs O(n K)).
    int long_checked = 0;
    for (std::size_t k = 0; k < in.queries.size(); ++k) {
        const auto [l, r] = in.queries[k];
        const bool is_short = r - l <= 64;
        // Repeats count towards the six as well, so the number of long sweeps stays bounded
        // whatever the queries are.
        if (!is_short && long_checked >= 6) continue;
        if (!is_short) ++long_checked;
        const std::string e = std::to_string(reference::direct_answer(in.a, l, r));
        if (g[k] != e)
            return "query " + std::to_string(k + 1) + " (" + std::to_string(l) + ", " + std::to_string(r) +
                   "): expected " + e + ", got " + g[k];
    }
    return "";
}

std::string check_large_exact(const std::string& program, const gen::Instance& in, const std::string& trailer) {
    const std::string text = in.text();
    RunResult got = run_program(program, text);
    const RunResult stress = run_program("gcdsum_stress", text);
    if (stress.exit_code != 0) return "gcdsum_stress: " + stress.status();
    if (got.exit_code == 0 && got.out != stress.out + trailer) {
        const std::string why = compare(in, stress.out + trailer, got);
        return program + " differs from gcdsum_stress: " + (why.empty() ? "in its bytes" : why);
    }
    // For a run that exited 0 the comparison above has proved that the trailer is there. min keeps
    // the size from wrapping when a failed run wrote less than that.
    got.out.resize(got.out.size() - std::min(got.out.size(), trailer.size()));
    const std::string why = check_large(in, got);
    return why.empty() ? "" : program + ": " + why;
}

gen::Instance widest_instance(std::uint64_t seed) {
    gen::Instance in = large_instance(Large::random, seed, 1048575, 200000);
    gen::Rng rng(seed);
    gen::Recipe rich;
    rich.family = gen::Family::divisors;
    rich.vmax = 720720;  // 2^20 - 1 of them keep every gcd x sum within 64 bits
    // The random values of large_instance are thrown away; its queries and length stay.
    in.a = gen::values(rich, static_cast<std::int64_t>(in.a.size()), rng);
    return in;
}

std::string check_refuses_overflowing_values(const std::string& program) {
    gen::Instance in;
    in.a.assign(1048575, 6000010);
    in.queries = {{1, 1048575}};
    const RunResult r = run_program(program, in.text());
    // 6000010 x 6000010 x 256203 is about 9.22334 x 10^18, under 2^63 - 1 at about 9.22337 x
    // 10^18; one more value adds 3.6 x 10^13 and passes it.
    const std::string want =
        program + ": bad input: value 256204: the values so far let gcd x sum exceed the 64-bit answer range\n";
    if (r.exit_code != 2 || !r.out.empty() || r.err != want) return r.status() + ", stderr: " + r.err;
    return "";
}

}  // namespace support
