// The instance families of the package, one set of names for the workbench
// (gcdsum_tool gen), the benchmarks (bench_gen) and the tests. A recipe names
// a family and its options; the same recipe gives the same bytes on every
// machine (tests/gen pins some). The last five are built against the
// solvers' methods (gen/worst_cases.h) rather than drawn at random. What
// each family is: family_about below (gcdsum_tool families lists them).
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/programs.h"
#include "gen/instance.h"
#include "gen/rng.h"
#include "gen/worst_cases.h"

namespace gen {

// Turns a family name and options into an array of values and a list of 1-based ranges.
// parse_recipe reads words into a Recipe, check refuses what the limits or the family cannot meet,
// and generate fills the array through values and the ranges through queries. values and generate
// do not repeat the checks, so check comes first, with the same limits. The random draws come from
// the Rng objects passed along, so the number and order of draws are part of the output: adding or
// moving one changes the bytes a seed gives. The order of the enumerators matters too, since it
// indexes the tables and sets the worst cases apart.
enum class Family {
    uniform,
    small,
    divisors,
    pow2,
    equal_runs,
    all_max,
    rich,
    mixed,
    staircase,
    staircase_reversed,
    mesa,
    staircase_fine,
    repeated_query,
};

// Indexed by the enumerator's value, so the entries must stand in the order of Family; name and
// family_named both depend on it.
inline constexpr std::string_view family_names[] = {
    "uniform", "small",     "divisors",           "pow2", "equal_runs",     "all_max",       "rich",
    "mixed",   "staircase", "staircase_reversed", "mesa", "staircase_fine", "repeated_query"};
// This catches a name left out or added, but not two names swapped. It counts up to
// repeated_query, so a family added after that one must take its place here.
static_assert(std::size(family_names) == static_cast<std::size_t>(Family::repeated_query) + 1);

inline constexpr std::string_view family_about[] = {
    "values uniform in vmin … vmax",
    "the same, vmax 20 by default: many equal gcds",
    "divisors of one highly divisible base ≤ vmax, each missing a prime factor or two: gcds fall one factor at a "
    "time",
    "staircases of consecutive powers of two: gcd chains of every length",
    "runs of one value, lengths 1 … run (n / 8), vmax 12",
    "every value vmax",
    "values with five to seven distinct prime factors (2 … 31), often the one before with its smallest prime "
    "divided out: long occurrence lists for many primes at once",
    "stretches of the seven families above, one after another",
    "2^0, 2^1, … 2^top, each step times (10000 and 19 by default): runs that grow for long stretches and stop "
    "together",
    "the staircase back to front",
    "up the steps, a plateau of 2^top, down again",
    "the staircase with step 1500 and top 22: the longest lists the values allow, reached early",
    "the query (2, n - 1) q times, on powers of 2 rising to meet powers of 3 falling at every split of its tree "
    "descent",
};
// Ties the descriptions to the names by count only; their order has to be kept by hand.
static_assert(std::size(family_about) == std::size(family_names));

// The families drawn at random value by value, which every size suits; the
// worst cases are built for large n.
inline constexpr Family all_families[] = {Family::uniform, Family::small,   Family::divisors, Family::pow2,
                                          Family::equal_runs, Family::all_max, Family::rich,  Family::mixed};

inline constexpr Family worst_families[] = {Family::staircase, Family::staircase_reversed, Family::mesa,
                                            Family::staircase_fine, Family::repeated_query};

// The entries view string literals, so data() is null-terminated and can serve as a C string.
inline const char* name(Family f) { return family_names[static_cast<std::size_t>(f)].data(); }

// The inverse of name: the index of the matching entry is the enumerator's value. The match is
// exact, including case.
inline std::optional<Family> family_named(std::string_view s) {
    for (std::size_t i = 0; i < std::size(family_names); ++i)
        if (family_names[i] == s) return static_cast<Family>(i);
    return std::nullopt;
}

// The names in one line, for messages.
inline std::string family_list() {
    std::string s;
    // The separator goes in front of each name except the first, which is the one met while s is
    // still empty.
    for (std::string_view f : family_names) s += (s.empty() ? "" : ", ") + std::string(f);
    return s;
}

// short_ and long_ carry an underscore because short and long are keywords; query_shapes gives
// them their plain names in recipes.
enum class Queries {
    all,     // every range, by start and then by end
    short_,  // lengths 1 … len
    long_,   // lengths ⌈n/2⌉ … n
    mixed,   // 3 in 10 short, 3 long, 3 any range, 1 the whole array
    random,  // the whole array, then uniformly random ranges
};

// The names a recipe gives them (queries=...).
inline constexpr std::pair<std::string_view, Queries> query_shapes[] = {
    {"all", Queries::all}, {"short", Queries::short_}, {"long", Queries::long_}, {"mixed", Queries::mixed},
    {"random", Queries::random}};

// The optional fields tell "not given" from "given", which check needs: it refuses an explicit q
// with queries=all and an explicit vmax where the family fixes its values. vmin is a plain number,
// so giving the minimum itself looks the same as leaving it out.
struct Recipe {
    Family family = Family::uniform;
    std::int64_t n = 1000;
    std::optional<std::int64_t> q;  // default: min(n, the limits' q_max)
    std::uint64_t seed = 1;
    std::int64_t vmin = programs::value_min;
    std::optional<std::int64_t> vmax;  // default: default_vmax(family)
    std::optional<std::int64_t> run;   // equal_runs: the longest run, default max(2, n / 8)
    std::int64_t len = 16;             // short queries: the longest
    std::optional<std::int64_t> step, top;  // staircases: positions per step, the highest exponent
    Queries queries = Queries::mixed;
};

// Both check and values resolve a missing vmax through this function, so the range that is checked
// is the range that is drawn from.
inline std::int64_t default_vmax(Family f) {
    if (f == Family::small) return 20;
    if (f == Family::equal_runs) return 12;
    return programs::value_max;
}

// v must be at least 1, as __builtin_clzll is undefined for 0. For 20 there are 59 leading zeros,
// so the result is 4, and 2^4 = 16 <= 20.
inline int floor_log2(std::int64_t v) { return 63 - __builtin_clzll(static_cast<std::uint64_t>(v)); }

// The 13-smooth number ≤ limit with the most divisors (the larger one on a
// tie), as its prime factors with multiplicity.
inline std::vector<std::int64_t> rich_base(std::int64_t limit) {
    static const std::int64_t primes[] = {2, 3, 5, 7, 11, 13};
    std::int64_t best = 1, best_divisors = 1;
    std::vector<std::int64_t> best_factors, factors;
    // Depth-first over the exponents: level k settles the exponent of primes[k], and factors holds
    // the primes of the current value. For limit 20 the numbers 12, 18 and 20 tie at 6 divisors,
    // so 20 wins and the result is 2, 2, 5.
    auto dfs = [&](auto&& self, std::size_t k, std::int64_t value, std::int64_t divisors) -> void {
        if (divisors > best_divisors || (divisors == best_divisors && value > best)) {
            best = value;
            best_divisors = divisors;
            best_factors = factors;
        }
        if (k == std::size(primes)) return;
        // Exponent zero for this prime; the loop below takes the exponents from one upwards.
        self(self, k + 1, value, divisors);
        std::int64_t v = value;
        std::size_t pushed = 0;
        // Comparing v with limit / primes[k] tests the next product before it is made, so v never
        // passes the limit and cannot overflow.
        for (int e = 1; v <= limit / primes[k]; ++e) {
            v *= primes[k];
            factors.push_back(primes[k]);
            ++pushed;
            // An exponent e multiplies the divisor count by e + 1. The factor comes from the count
            // before this prime, so it is applied once per exponent and not accumulated over the
            // loop.
            self(self, k + 1, v, divisors * (e + 1));
        }
        // Takes back the primes pushed at this level, so the caller finds factors as it left it.
        factors.resize(factors.size() - pushed);
    };
    dfs(dfs, 0, 1, 1);
    return best_factors;
}

// Every value in vmin … vmax made of the primes 2 … 31 with at least five distinct ones.
inline std::vector<std::int64_t> rich_pool(std::int64_t vmin, std::int64_t vmax) {
    static const std::int64_t primes[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31};
    std::vector<std::int64_t> out;
    // Settles one prime's exponent per level, so each number is reached exactly once. The pool
    // comes out in the order of the walk, not sorted, and values picks from it by index, so a
    // change of that order changes the instances.
    auto walk = [&](auto&& self, std::size_t i, std::int64_t v, int distinct) -> void {
        if (i == std::size(primes)) {
            // The smallest number that passes is 2 * 3 * 5 * 7 * 11 = 2310, so the pool is empty
            // for a smaller vmax.
            if (distinct >= 5 && v >= vmin) out.push_back(v);
            return;
        }
        self(self, i + 1, v, distinct);
        for (std::int64_t w = v * primes[i]; w <= vmax; w *= primes[i]) self(self, i + 1, w, distinct + 1);
    };
    walk(walk, 0, 1, 0);
    return out;
}

// An empty list gives 1, which is what rich_base leaves for a limit of 1.
inline std::int64_t product(const std::vector<std::int64_t>& factors) {
    std::int64_t v = 1;
    for (std::int64_t p : factors) v *= p;
    return v;
}

// "" when the recipe can be made under the limits, else what is wrong.
inline std::string check(const Recipe& s, const programs::Program& limits) {
    // The bound on n comes first because the count n(n+1)/2 further down is computed from it.
    if (s.n < 1 || s.n > limits.n_max) return "n must lie in 1.." + std::to_string(limits.n_max);
    const std::int64_t vmax = s.vmax.value_or(default_vmax(s.family));
    if (s.vmin < programs::value_min || vmax > programs::value_max || s.vmin > vmax)
        return "values must satisfy " + std::to_string(programs::value_min) + " <= vmin <= vmax <= " +
               std::to_string(programs::value_max);
    // The comparison relies on staircase being the first of the worst cases in Family and on the
    // families after it fixing their values too.
    const bool fixed_values = s.family == Family::mixed || s.family >= Family::staircase;
    if (fixed_values && (s.vmax || s.vmin != programs::value_min))
        return std::string(name(s.family)) + ": the family fixes its values; leave vmin and vmax out";
    if (s.family == Family::pow2) {
        int emin = floor_log2(s.vmin);
        // Rounds up to the first power of two not below vmin: for vmin 5 the floor is 2, 4 is too
        // small, and emin becomes 3. With vmax 7 the highest exponent is 2, so the recipe is
        // refused. values repeats this step and relies on emin <= emax.
        if ((std::int64_t{1} << emin) < s.vmin) ++emin;
        if (emin > floor_log2(vmax)) return "pow2: no power of two lies in vmin..vmax";
    }
    // values falls back to this product when a divisor drops below vmin, so it must itself lie in
    // the range. With vmax 23 the product is 20, and a vmin of 21 is refused.
    if (s.family == Family::divisors && product(rich_base(vmax)) < s.vmin)
        return "divisors: vmin is above every divisor-rich value up to vmax";
    if (s.family == Family::rich && rich_pool(s.vmin, vmax).empty())
        return "rich: no value in vmin..vmax has five distinct prime factors up to 31";
    if (s.step && *s.step < 1) return "step must be at least 1";
    // Capping the exponent at 62 keeps the shift defined for a huge top, which then fails the
    // comparison like other large values.
    if (s.top && (*s.top < 0 || (std::int64_t{1} << std::min<std::int64_t>(*s.top, 62)) > programs::value_max))
        return "top must keep 2^top <= " + std::to_string(programs::value_max);
    if (s.queries == Queries::all) {
        if (s.q) return "queries=all fixes q at n(n+1)/2; leave q out";
        if (s.n * (s.n + 1) / 2 > limits.q_max) {
            // Finds the largest n that fits, for the message. With q_max 10 it stops at 4, since 4
            // * 5 / 2 = 10 and the next count is 15.
            std::int64_t most = 1;
            while ((most + 1) * (most + 2) / 2 <= limits.q_max) ++most;
            return "queries=all needs n(n+1)/2 <= " + std::to_string(limits.q_max) + " (n <= " + std::to_string(most) +
                   ")";
        }
    }
    if (s.q && *s.q > limits.q_max) return "q must be at most " + std::to_string(limits.q_max);
    return "";
}

// n values of a family drawn from rng; the recipe's options as checked.
inline std::vector<std::int64_t> values(const Recipe& s, std::int64_t n, Rng& rng) {
    std::vector<std::int64_t> a;
    a.reserve(static_cast<std::size_t>(n));
    const std::int64_t vmin = s.vmin, vmax = s.vmax.value_or(default_vmax(s.family));
    switch (s.family) {
        case Family::uniform:
        case Family::small:
            while (static_cast<std::int64_t>(a.size()) < n) a.push_back(rng.uniform(vmin, vmax));
            break;
        case Family::all_max: a.assign(static_cast<std::size_t>(n), vmax); break;
        case Family::equal_runs: {
            // The outer max turns run=0, which parse_recipe accepts, into 1, since uniform needs
            // lo <= hi. By default n = 1000 gives runs up to 125, and n = 10 gives 2 rather than
            // 1.
            const std::int64_t run = std::max<std::int64_t>(1, s.run.value_or(std::max<std::int64_t>(2, n / 8)));
            while (static_cast<std::int64_t>(a.size()) < n) {
                // The length is drawn in a statement of its own before the value, which fixes the
                // order of the two draws. The min cuts the last run so that the array ends at
                // exactly n.
                const std::int64_t len = std::min(rng.uniform(1, run), n - static_cast<std::int64_t>(a.size()));
                a.insert(a.end(), static_cast<std::size_t>(len), rng.uniform(vmin, vmax));
            }
            break;
        }
        case Family::pow2: {
            const int emax = floor_log2(vmax);
            int emin = floor_log2(vmin);
            if ((std::int64_t{1} << emin) < vmin) ++emin;
            while (static_cast<std::int64_t>(a.size()) < n) {
                // Four in ten pieces rise, three fall, and three are one to eight unrelated
                // powers.
                const std::int64_t kind = rng.uniform(0, 9);
                if (kind < 4) {  // ascending up to the top: long suffix chains
                    for (int e = static_cast<int>(rng.uniform(emin, emax)); e <= emax; ++e)
                        a.push_back(std::int64_t{1} << e);
                } else if (kind < 7) {  // descending to the bottom: long prefix chains
                    for (int e = static_cast<int>(rng.uniform(emin, emax)); e >= emin; --e)
                        a.push_back(std::int64_t{1} << e);
                } else {
                    for (std::int64_t k = rng.uniform(1, 8); k > 0; --k) a.push_back(std::int64_t{1} << rng.uniform(emin, emax));
                }
            }
            // The last piece is appended whole and may run past n; the surplus is cut here.
            a.resize(static_cast<std::size_t>(n));
            break;
        }
        case Family::divisors: {
            const std::vector<std::int64_t> factors = rich_base(vmax);
            const std::int64_t base = product(factors);
            // Starting from base lets the first value take the chain branch as well.
            std::int64_t prev = base;
            while (static_cast<std::int64_t>(a.size()) < n) {
                std::int64_t v = base;
                if (!factors.empty()) {
                    // Divides out at most one factor, the first that divides v and wins its coin
                    // toss; when none wins, the previous value is repeated. With factors 2, 2, 5,
                    // a previous 20 becomes 10 or 4 or stays 20.
                    if (rng.chance(30) && prev > 1) {  // a divisor of the previous value: a descending chain
                        v = prev;
                        for (std::int64_t p : factors)
                            if (v % p == 0 && rng.chance(50)) {
                                v /= p;
                                break;
                            }
                    } else {
                        // Picks come from the list with multiplicity, so in 2, 2, 5 the 2 is twice
                        // as likely as the 5. A pick that no longer divides v is passed over, so
                        // fewer than k factors may go.
                        for (std::int64_t k = rng.uniform(0, 2); k > 0; --k) {
                            const std::int64_t p = factors[rng.uniform(0, static_cast<std::int64_t>(factors.size()) - 1)];
                            if (v % p == 0) v /= p;
                        }
                    }
                }
                // Returns to the base, which check has found to be at least vmin. With vmin 8 and
                // base 20, a chain that falls to 5 starts again at 20.
                if (v < vmin) v = base;
                a.push_back(v);
                prev = v;
            }
            break;
        }
        case Family::rich: {
            // Built once and kept, because mixed may call this case for many short stretches with
            // the full range.
            static const std::vector<std::int64_t> whole_range = rich_pool(programs::value_min, programs::value_max);
            const std::vector<std::int64_t> pool =
                vmin == programs::value_min && vmax == programs::value_max ? whole_range : rich_pool(vmin, vmax);
            for (std::int64_t i = 0; i < n; ++i) {
                const std::int64_t prev = i > 0 ? a.back() : 1;
                if (prev > 1 && rng.chance(50)) {
                    // The search ends because prev > 1. A chain can run 2310, 1155, 385, 77, 11,
                    // 1, so later values may have fewer than five distinct primes; after a 1 a new
                    // value is drawn from the pool.
                    std::int64_t p = 2;  // its smallest prime factor
                    while (prev % p != 0) ++p;
                    a.push_back(rng.chance(30) || prev / p < vmin ? prev : prev / p);
                } else {
                    a.push_back(pool[static_cast<std::size_t>(rng.uniform(0, static_cast<std::int64_t>(pool.size()) - 1))]);
                }
            }
            break;
        }
        case Family::mixed:
            while (static_cast<std::int64_t>(a.size()) < n) {
                Recipe part;
                // The upper index leaves out the last entry of all_families, which is mixed
                // itself; mixed must stay last there, or this case could call itself.
                part.family = all_families[rng.uniform(0, static_cast<std::int64_t>(std::size(all_families)) - 2)];
                const std::int64_t len =
                    std::min(rng.uniform(1, std::max<std::int64_t>(1, n / 4)), n - static_cast<std::int64_t>(a.size()));
                // part has default options, and defaults that depend on n use the length of the
                // stretch: an equal_runs stretch of 200 has runs up to 25.
                for (std::int64_t v : values(part, len, rng)) a.push_back(v);
            }
            break;
        case Family::staircase:
        case Family::staircase_reversed:
        case Family::mesa:
        case Family::staircase_fine: {
            const bool fine = s.family == Family::staircase_fine;
            // The top is first reached at position step * top: 190000 with the usual defaults and
            // 33000 for the fine staircase. A shorter array ends on a lower step, and with n <=
            // step a plain staircase is 1 throughout.
            const auto step = static_cast<std::size_t>(s.step.value_or(fine ? 1500 : 10000));
            const int top = static_cast<int>(s.top.value_or(fine ? 22 : 19));
            const auto len = static_cast<std::size_t>(n);
            a = s.family == Family::staircase_reversed ? staircase_reversed(len, step, top)
                : s.family == Family::mesa             ? mesa(len, step, top)
                                                       : staircase(len, step, top);
            break;
        }
        // Only the array is wanted here, hence zero queries. generate handles this family before
        // it calls values, so this serves direct callers.
        case Family::repeated_query: a = repeated_query(static_cast<std::size_t>(n), 0).a; break;
    }
    return a;
}

// A family's values with its default options.
inline std::vector<std::int64_t> values(Family f, Rng& rng, std::size_t n) {
    Recipe s;
    s.family = f;
    return values(s, static_cast<std::int64_t>(n), rng);
}

// A small instance of a family with every range as a query.
inline Instance small_instance(Family f, Rng& rng, std::size_t max_n) {
    Instance in;
    // The length is drawn before the values, from the same stream. max_n must be at least 1 and is
    // best kept small, as the number of queries is n(n+1)/2.
    in.a = values(f, rng, static_cast<std::size_t>(rng.uniform(1, static_cast<std::int64_t>(max_n))));
    in.queries = all_ranges(static_cast<std::int64_t>(in.a.size()));
    return in;
}

inline std::vector<std::pair<std::int64_t, std::int64_t>> queries(const Recipe& s, std::int64_t n, std::int64_t q,
                                                                  Rng& rng) {
    std::vector<std::pair<std::int64_t, std::int64_t>> qs;
    // q plays no part in this shape: the count follows from n.
    if (s.queries == Queries::all) return all_ranges(n);
    if (s.queries == Queries::random) {
        qs = random_ranges(rng, n, static_cast<std::size_t>(q));
        // Overwrites the first range after all q have been drawn, so the other ranges do not
        // depend on it. The test keeps an empty list from being indexed.
        if (q != 0) qs[0] = {1, n};
        return qs;
    }
    // Brings len into 1 … n, so that len=0 or a len above n still gives a valid range of lengths.
    const std::int64_t short_len = std::max<std::int64_t>(1, std::min(n, s.len));
    auto with_length = [&](std::int64_t len) {
        // The last start that fits is n - len + 1: for n = 10 and len = 4, l runs from 1 to 7 and
        // the last range is (7, 10).
        const std::int64_t l = rng.uniform(1, n - len + 1);
        qs.push_back({l, l + len - 1});
    };
    for (std::int64_t k = 0; k < q; ++k) {
        Queries shape = s.queries;
        int kind = 0;  // for mixed: 0 short, 1 long, 2 any range, 3 the whole array
        if (shape == Queries::mixed) {
            const std::int64_t x = rng.uniform(0, 9);
            kind = x < 3 ? 0 : x < 6 ? 1 : x < 9 ? 2 : 3;
        } else {
            kind = shape == Queries::short_ ? 0 : 1;
        }
        if (kind == 0) {
            with_length(rng.uniform(1, short_len));
        } else if (kind == 1) {
            // (n + 1) / 2 is n/2 rounded up: for n = 7 the lengths are 4 … 7, and for n = 1 the
            // length is 1.
            with_length(rng.uniform((n + 1) / 2, n));
        } else if (kind == 2) {
            std::int64_t l = rng.uniform(1, n), r = rng.uniform(1, n);
            // Ordering the two ends makes a range of several positions twice as likely as a single
            // one: for n = 3, (1, 2) comes up 2 times in 9 and (1, 1) once.
            if (l > r) std::swap(l, r);
            qs.push_back({l, r});
        } else {
            qs.push_back({1, n});
        }
    }
    return qs;
}

// The instance of a checked recipe. Values and queries draw from separate
// streams, so the same seed gives the same array whatever the queries.
inline Instance generate(const Recipe& s, const programs::Program& limits = programs::contract) {
    Rng value_rng(s.seed), query_rng(s.seed ^ 0x7175657269657321ULL);
    // limits serves here only for the default q; nothing is refused.
    const std::int64_t q = s.q.value_or(std::min(s.n, limits.q_max));
    // This family is fixed by n and q alone: the seed and the queries option have no effect on it.
    if (s.family == Family::repeated_query) return repeated_query(static_cast<std::size_t>(s.n), static_cast<std::size_t>(q));
    Instance in;
    in.a = values(s, s.n, value_rng);
    in.queries = queries(s, s.n, q, query_rng);
    return in;
}

// A recipe from words "FAMILY key=value ...": the recipe, or the message
// that refuses it.
inline std::pair<Recipe, std::string> parse_recipe(const std::vector<std::string>& words) {
    // On an error the recipe comes back as filled so far, so the caller must look at the message
    // before using it. An option given twice keeps its last value.
    Recipe s;
    if (words.empty()) return {s, "gen needs a family: " + family_list()};
    const auto f = family_named(words[0]);
    if (!f) return {s, "unknown family \"" + words[0] + "\" (" + family_list() + ")"};
    s.family = *f;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& arg = words[i];
        // Splits at the first equals sign; a second one stays in the value and makes it fail as a
        // number or as a query shape.
        const auto eq = arg.find('=');
        if (eq == std::string::npos) return {s, "expected key=value, got \"" + arg + "\""};
        const std::string key = arg.substr(0, eq), val = arg.substr(eq + 1);
        if (key == "queries") {
            const auto it = std::find_if(std::begin(query_shapes), std::end(query_shapes),
                                         [&](const auto& p) { return p.first == val; });
            if (it == std::end(query_shapes)) return {s, "queries must be all, short, long, mixed or random, not \"" + val + "\""};
            s.queries = it->second;
            continue;
        }
        // The names are listed here, in the message and in the assignments below; a new option
        // needs all three.
        static const std::string_view keys[] = {"n", "q", "seed", "vmin", "vmax", "len", "run", "step", "top"};
        if (std::find(std::begin(keys), std::end(keys), key) == std::end(keys))
            return {s, "unknown option \"" + key + "\" (n, q, seed, vmin, vmax, queries, len, run, step, top)"};
        std::size_t used = 0;
        std::int64_t v = 0;
        try {
            v = std::stoll(val, &used);
        } catch (...) {
            // stoll throws when there is no number or it is out of range; both cases then give the
            // same message as other bad values.
            used = 0;
        }
        // Comparing used with the length refuses trailing text: "12x" stops after 2 of 3
        // characters. Zero passes here for every key, and the families' own bounds are left to
        // check and to the clamps in values and queries.
        if (used == 0 || used != val.size() || v < 0) return {s, key + " must be a non-negative integer, not \"" + val + "\""};
        if (key == "n") s.n = v;
        if (key == "q") s.q = v;
        if (key == "seed") s.seed = static_cast<std::uint64_t>(v);
        if (key == "vmin") s.vmin = v;
        if (key == "vmax") s.vmax = v;
        if (key == "len") s.len = v;
        if (key == "run") s.run = v;
        if (key == "step") s.step = v;
        if (key == "top") s.top = v;
    }
    return {s, ""};
}

}  // namespace gen
