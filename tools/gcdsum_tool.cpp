// The workbench's helper: seeded instance generators, the contract
// validator, and reference answers (brute_sol for small arrays, a direct
// sweep per query for large ones). tools/workbench drives it.
//
//   gcdsum_tool gen FAMILY [n=..] [q=..] [seed=..] [vmin=..] [vmax=..]
//                          [queries=all|short|long|mixed] [len=..] [run=..]
//   gcdsum_tool validate [--json] [--strict] < instance
//   gcdsum_tool answer [K...] < instance
//   gcdsum_tool model --list | gcdsum_qsub|gcdsum_sieve_alt|gcdsum_runs < instance
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/input.h"
#include "common/programs.h"
#include "gcdsum_stress/gcdsum_stress.cpp"
#include "gen/instance.h"
#include "gen/rng.h"
#include "tests/gcdsum_qsub/model.h"
#include "tests/gcdsum_runs/model.h"
#include "tests/gcdsum_sieve_alt/model.h"

namespace gcdsum_tool {

using std::int64_t;

constexpr int64_t value_max = programs::value_max;
constexpr int64_t brute_limit = 2000;  // brute_sol's n × n table: 32 MB here

[[noreturn]] inline void usage_error(const std::string& what) {
    std::cerr << "gcdsum_tool: " << what << '\n';
    std::exit(2);
}

inline int64_t gcd(int64_t x, int64_t y) {
    while (y != 0) x = std::exchange(y, x % y);
    return x;
}

// ---------------------------------------------------------------- generators

struct Recipe {
    std::string family;
    std::map<std::string, int64_t> num;  // n, q, seed, vmin, vmax, len, run
    std::string queries = "mixed";

    int64_t get(const std::string& key, int64_t fallback) const {
        const auto it = num.find(key);
        return it == num.end() ? fallback : it->second;
    }
};

inline const char* const families[] = {"uniform", "small", "divisors", "pow2", "equal_runs", "all_max"};

inline int64_t default_vmax(const std::string& family) {
    if (family == "small") return 20;
    if (family == "equal_runs") return 12;
    return value_max;
}

inline Recipe parse_recipe(int argc, char** argv) {
    if (argc < 1) usage_error("gen needs a family: uniform, small, divisors, pow2, equal_runs, all_max");
    Recipe s;
    s.family = argv[0];
    if (std::find(std::begin(families), std::end(families), s.family) == std::end(families))
        usage_error("unknown family \"" + s.family + "\" (uniform, small, divisors, pow2, equal_runs, all_max)");
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        if (eq == std::string::npos) usage_error("expected key=value, got \"" + arg + "\"");
        const std::string key = arg.substr(0, eq), val = arg.substr(eq + 1);
        if (key == "queries") {
            if (val != "all" && val != "short" && val != "long" && val != "mixed")
                usage_error("queries must be all, short, long or mixed, not \"" + val + "\"");
            s.queries = val;
            continue;
        }
        if (key != "n" && key != "q" && key != "seed" && key != "vmin" && key != "vmax" && key != "len" &&
            key != "run")
            usage_error("unknown option \"" + key + "\" (n, q, seed, vmin, vmax, queries, len, run)");
        std::size_t used = 0;
        int64_t v = 0;
        try {
            v = std::stoll(val, &used);
        } catch (...) {
            used = 0;
        }
        if (used == 0 || used != val.size() || v < 0) usage_error(key + " must be a non-negative integer, not \"" + val + "\"");
        s.num[key] = v;
    }
    return s;
}

// Highly divisible base: the 13-smooth number ≤ limit with the most divisors
// (the larger one on a tie), as its prime factors with multiplicity.
inline std::vector<int64_t> rich_base(int64_t limit) {
    static const int64_t primes[] = {2, 3, 5, 7, 11, 13};
    int64_t best = 1, best_divisors = 1;
    std::vector<int64_t> best_factors, factors;
    auto dfs = [&](auto&& self, std::size_t k, int64_t value, int64_t divisors) -> void {
        if (divisors > best_divisors || (divisors == best_divisors && value > best)) {
            best = value;
            best_divisors = divisors;
            best_factors = factors;
        }
        if (k == std::size(primes)) return;
        self(self, k + 1, value, divisors);
        int64_t v = value;
        std::size_t pushed = 0;
        for (int e = 1; v <= limit / primes[k]; ++e) {
            v *= primes[k];
            factors.push_back(primes[k]);
            ++pushed;
            self(self, k + 1, v, divisors * (e + 1));
        }
        factors.resize(factors.size() - pushed);
    };
    dfs(dfs, 0, 1, 1);
    return best_factors;
}

inline int floor_log2(int64_t v) { return 63 - __builtin_clzll(static_cast<std::uint64_t>(v)); }

inline std::vector<int64_t> make_values(const Recipe& s, int64_t n, int64_t vmin, int64_t vmax, gen::Rng& rng) {
    std::vector<int64_t> a;
    a.reserve(n);
    const std::string& f = s.family;
    if (f == "uniform" || f == "small") {
        while (static_cast<int64_t>(a.size()) < n) a.push_back(rng.uniform(vmin, vmax));
    } else if (f == "all_max") {
        a.assign(n, vmax);
    } else if (f == "equal_runs") {
        const int64_t run = std::max<int64_t>(1, s.get("run", std::max<int64_t>(2, n / 8)));
        while (static_cast<int64_t>(a.size()) < n) {
            const int64_t len = std::min(rng.uniform(1, run), n - static_cast<int64_t>(a.size()));
            a.insert(a.end(), len, rng.uniform(vmin, vmax));
        }
    } else if (f == "pow2") {
        // Staircases of consecutive exponents give gcd chains of every length.
        const int emax = floor_log2(vmax);
        int emin = floor_log2(vmin);
        if ((int64_t{1} << emin) < vmin) ++emin;
        if (emin > emax) usage_error("pow2: no power of two lies in vmin..vmax");
        while (static_cast<int64_t>(a.size()) < n) {
            const int64_t kind = rng.uniform(0, 9);
            if (kind < 4) {  // ascending up to the top: long suffix chains
                for (int e = static_cast<int>(rng.uniform(emin, emax)); e <= emax; ++e) a.push_back(int64_t{1} << e);
            } else if (kind < 7) {  // descending to the bottom: long prefix chains
                for (int e = static_cast<int>(rng.uniform(emin, emax)); e >= emin; --e) a.push_back(int64_t{1} << e);
            } else {
                for (int64_t k = rng.uniform(1, 8); k > 0; --k) a.push_back(int64_t{1} << rng.uniform(emin, emax));
            }
        }
        a.resize(n);
    } else if (f == "divisors") {
        // Divisors of one highly divisible base, each missing a prime factor
        // or two, so the gcd of a growing range loses one factor at a time.
        const std::vector<int64_t> factors = rich_base(vmax);
        int64_t base = 1;
        for (int64_t p : factors) base *= p;
        if (base < vmin) usage_error("divisors: vmin is above every divisor-rich value up to vmax");
        int64_t prev = base;
        while (static_cast<int64_t>(a.size()) < n) {
            int64_t v = base;
            if (!factors.empty()) {
                if (rng.chance(30) && prev > 1) {  // a divisor of the previous value: a descending chain
                    v = prev;
                    for (int64_t p : factors)
                        if (v % p == 0) {
                            if (rng.chance(50)) { v /= p; break; }
                        }
                } else {
                    for (int64_t k = rng.uniform(0, 2); k > 0; --k) {
                        const int64_t p = factors[rng.uniform(0, static_cast<int64_t>(factors.size()) - 1)];
                        if (v % p == 0) v /= p;
                    }
                }
            }
            if (v < vmin) v = base;
            a.push_back(v);
            prev = v;
        }
    }
    return a;
}

inline std::vector<std::pair<int64_t, int64_t>> make_queries(const Recipe& s, int64_t n, gen::Rng& rng) {
    std::vector<std::pair<int64_t, int64_t>> qs;
    if (s.queries == "all") {
        if (s.num.count("q")) usage_error("queries=all fixes q at n(n+1)/2; leave q out");
        if (n * (n + 1) / 2 > programs::contract.q_max)
            usage_error("queries=all needs n(n+1)/2 <= " + std::to_string(programs::contract.q_max) + " (n <= 631)");
        for (int64_t l = 1; l <= n; ++l)
            for (int64_t r = l; r <= n; ++r) qs.push_back({l, r});
        return qs;
    }
    const int64_t q = s.get("q", std::min(n, programs::contract.q_max));
    if (q > programs::contract.q_max) usage_error("q must be at most " + std::to_string(programs::contract.q_max));
    const int64_t short_len = std::max<int64_t>(1, std::min(n, s.get("len", 16)));
    auto with_length = [&](int64_t len) {
        const int64_t l = rng.uniform(1, n - len + 1);
        qs.push_back({l, l + len - 1});
    };
    for (int64_t k = 0; k < q; ++k) {
        std::string shape = s.queries;
        if (shape == "mixed") {
            const int64_t x = rng.uniform(0, 9);
            shape = x < 3 ? "short" : x < 6 ? "long" : x < 9 ? "pair" : "whole";
        }
        if (shape == "short") {
            with_length(rng.uniform(1, short_len));
        } else if (shape == "long") {
            with_length(rng.uniform((n + 1) / 2, n));
        } else if (shape == "pair") {
            int64_t l = rng.uniform(1, n), r = rng.uniform(1, n);
            if (l > r) std::swap(l, r);
            qs.push_back({l, r});
        } else {
            qs.push_back({1, n});
        }
    }
    return qs;
}

inline int generate(int argc, char** argv) {
    const Recipe s = parse_recipe(argc, argv);
    const int64_t n = s.get("n", 1000);
    if (n < 1 || n > programs::contract.n_max)
        usage_error("n must lie in 1.." + std::to_string(programs::contract.n_max));
    const int64_t vmin = s.get("vmin", 1), vmax = s.get("vmax", default_vmax(s.family));
    if (vmin < 1 || vmax > value_max || vmin > vmax)
        usage_error("values must satisfy 1 <= vmin <= vmax <= " + std::to_string(value_max));
    const auto seed = static_cast<std::uint64_t>(s.get("seed", 1));
    // Separate streams, so the same seed gives the same array whatever the queries.
    gen::Rng value_rng(seed), query_rng(seed ^ 0x7175657269657321ULL);
    const std::vector<int64_t> a = make_values(s, n, vmin, vmax, value_rng);
    const auto qs = make_queries(s, n, query_rng);

    std::string out;
    out.reserve(static_cast<std::size_t>(n) * 8 + qs.size() * 14 + 32);
    out += std::to_string(n) + ' ' + std::to_string(qs.size()) + '\n';
    char buf[24];
    for (int64_t i = 0; i < n; ++i) {
        if (i) out += ' ';
        out.append(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, a[i]).ptr - buf));
    }
    out += '\n';
    for (const auto& [l, r] : qs) {
        out.append(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, l).ptr - buf));
        out += ' ';
        out.append(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, r).ptr - buf));
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// ---------------------------------------------------------------- reading

// Instance checks report as "validate: bad input: ...", under the task's own limits.
// l > r is checked here rather than by the reader, so that it too gets its position.
inline constexpr programs::Program checker{"validate", programs::contract.kind, programs::contract.n_max,
                                           programs::contract.q_max, programs::QueryOrder::any,
                                           programs::contract.answering, programs::contract.trailer};

struct Instance {
    std::vector<int64_t> a;
    std::vector<std::pair<int64_t, int64_t>> qs;  // 1-based
};

inline std::string read_all_stdin() {
    std::string data;
    char buf[1 << 16];
    std::size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, stdin)) > 0) data.append(buf, got);
    return data;
}

inline bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Where token number `index` (0-based) starts: {offset, line, column}, or
// offset npos when there are fewer tokens.
struct Place {
    std::size_t offset = std::string::npos, end = 0;
    int64_t line = 0, column = 0;
    std::string where() const {
        return " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
    }
};

inline Place token_place(const std::string& data, int64_t index) {
    int64_t tokens = 0, line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < data.size();) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (is_space(c)) {
            if (c == '\n') {
                ++line;
                line_start = i + 1;
            }
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < data.size() && !is_space(static_cast<unsigned char>(data[j]))) ++j;
        if (tokens++ == index) return {i, j, line, static_cast<int64_t>(i - line_start + 1)};
        i = j;
    }
    return {};
}

// Reads and checks an instance through the package's own reader; a
// violation ends the process with its message and exit status 2. Data after
// the last query is refused too: programs ignore it, but in an instance file
// it means n or q is not what its author meant.
inline Instance read_checked(const programs::Program& limits, std::string* keep = nullptr) {
    std::string data = read_all_stdin();
    std::stringbuf sb(data, std::ios::in);
    std::streambuf* old = std::cin.rdbuf(&sb);
    input::TaskReader in(limits);
    Instance inst;
    const int64_t n = in.read_n(), q = in.read_q();
    inst.a.resize(n);
    for (int64_t i = 0; i < n; ++i) inst.a[i] = in.read_value(i);
    inst.qs.resize(q);
    for (int64_t k = 0; k < q; ++k) {
        inst.qs[k] = in.read_query(k);
        if (inst.qs[k].first > inst.qs[k].second)
            input::fail(limits.name, "query " + std::to_string(k + 1) + ": left end " +
                                         std::to_string(inst.qs[k].first) + " is greater than right end " +
                                         std::to_string(inst.qs[k].second) +
                                         token_place(data, 2 + n + 2 * k).where());
    }
    std::cin.rdbuf(old);

    const Place extra = token_place(data, 2 + n + 2 * q);
    if (extra.offset != std::string::npos) {
        std::string tok = data.substr(extra.offset, std::min<std::size_t>(extra.end - extra.offset, 20));
        for (char& ch : tok)
            if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7f) ch = '?';
        input::fail(limits.name, "data after the last query: \"" + tok +
                                     (extra.end - extra.offset > 20 ? "...\"" : "\"") + extra.where());
    }
    if (keep != nullptr) *keep = std::move(data);
    return inst;
}

// The canonical layout of a valid instance, as published tests are written:
// "n q", the n values, then one "l r" per line; one blank between numbers,
// no leading zeros or signs, no carriage returns, one line feed at the end.
// Returns the first departure with its place, or "".
inline std::string canonical_departure(const std::string& data, int64_t n, int64_t q) {
    std::vector<int64_t> per_line{2, n};
    for (int64_t k = 0; k < q; ++k) per_line.push_back(2);
    auto at = [](std::size_t line, std::size_t column) {
        return " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
    };
    std::size_t i = 0;
    for (std::size_t line = 1; line <= per_line.size(); ++line) {
        const std::size_t start = i;
        int64_t numbers = 0;
        for (;;) {
            const std::size_t col = i - start + 1;
            if (i == data.size()) return "no line feed at the end of the last line" + at(line, col);
            const char c = data[i];
            if (c == '\n') {
                if (i == start) return "an empty line" + at(line, 1);
                if (data[i - 1] == ' ') return "a blank at the end of the line" + at(line, col - 1);
                break;
            }
            if (c == '\r') return "a carriage return" + at(line, col);
            if (c == ' ') {
                if (i == start) return "a blank at the start of the line" + at(line, col);
                if (data[i - 1] == ' ') return "two blanks between numbers" + at(line, col);
                ++i;
                continue;
            }
            if (c != '\n' && is_space(static_cast<unsigned char>(c))) return "a tab or other space than one blank" + at(line, col);
            if (i == start || data[i - 1] == ' ') {
                ++numbers;
                if (c == '+') return "a plus sign" + at(line, col);
                if (c == '0' && i + 1 < data.size() && data[i + 1] >= '0' && data[i + 1] <= '9')
                    return "a leading zero" + at(line, col);
            }
            ++i;
        }
        const int64_t want = per_line[line - 1];
        if (numbers != want) {
            const char* what = line == 1 ? "n and q" : line == 2 ? "the n values" : "one query";
            return "line " + std::to_string(line) + " holds " + std::to_string(numbers) + " numbers, not " +
                   std::to_string(want) + " (" + what + ")" + at(line, 1);
        }
        ++i;
    }
    if (i != data.size()) return "more after the last line (only one line feed ends the input)" + at(per_line.size() + 1, 1);
    return "";
}

// ---------------------------------------------------------------- validate

inline int validate(int argc, char** argv) {
    bool json = false, strict = false;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--json") json = true;
        else if (a == "--strict") strict = true;
        else usage_error("usage: gcdsum_tool validate [--json] [--strict] < instance");
    }
    std::string data;
    const Instance inst = read_checked(checker, &data);
    if (strict) {
        const std::string why =
            canonical_departure(data, static_cast<int64_t>(inst.a.size()), static_cast<int64_t>(inst.qs.size()));
        if (!why.empty()) {
            std::cerr << "validate: not canonical: " << why << '\n';
            return 2;
        }
    }
    const auto& a = inst.a;
    const int64_t n = static_cast<int64_t>(a.size());
    const int64_t vmin = *std::min_element(a.begin(), a.end()), vmax = *std::max_element(a.begin(), a.end());
    // Longest gcd chain: the most distinct gcds among the ranges ending at one position.
    std::size_t chain = 0;
    std::vector<int64_t> gs, next;
    int64_t longest_run = 0, run = 0;
    for (int64_t i = 0; i < n; ++i) {
        next.clear();
        for (int64_t g : gs) {
            const int64_t x = gcd(g, a[i]);
            if (next.empty() || next.back() != x) next.push_back(x);
        }
        if (next.empty() || next.back() != a[i]) next.push_back(a[i]);
        gs.swap(next);
        chain = std::max(chain, gs.size());
        run = (i > 0 && a[i] == a[i - 1]) ? run + 1 : 1;
        longest_run = std::max(longest_run, run);
    }
    int64_t qmin = 0, qmax = 0;
    bool whole = false;
    for (const auto& [l, r] : inst.qs) {
        const int64_t len = r - l + 1;
        qmin = qmin == 0 ? len : std::min(qmin, len);
        qmax = std::max(qmax, len);
        whole = whole || (l == 1 && r == n);
    }
    const int64_t q = static_cast<int64_t>(inst.qs.size());
    if (json) {
        std::cout << "{\"n\": " << n << ", \"q\": " << q << ", \"vmin\": " << vmin << ", \"vmax\": " << vmax
                  << ", \"all_equal\": " << (vmin == vmax ? "true" : "false") << ", \"chain\": " << chain
                  << ", \"longest_run\": " << longest_run << ", \"query_len_min\": " << qmin
                  << ", \"query_len_max\": " << qmax << ", \"whole_range_query\": " << (whole ? "true" : "false")
                  << "}\n";
    } else {
        std::cout << "valid: n " << n << ", q " << q << ", values " << vmin << ".." << vmax
                  << (vmin == vmax ? " (all equal)" : "") << ", longest gcd chain " << chain
                  << ", longest equal run " << longest_run;
        if (q > 0) std::cout << ", query lengths " << qmin << ".." << qmax;
        std::cout << '\n';
    }
    return 0;
}

// ---------------------------------------------------------------- answers

// One query straight from the definition: the gcd runs of the ranges ending
// at each y, leftmost start kept. O((r - l + 1) K).
inline int64_t direct_answer(const std::vector<int64_t>& a, int64_t l, int64_t r) {
    std::vector<std::pair<int64_t, int64_t>> runs, next;  // (gcd, start)
    std::vector<int64_t> pref(1, 0);
    for (int64_t i = l; i <= r; ++i) pref.push_back(pref.back() + a[i - 1]);
    int64_t best = 0;
    for (int64_t y = l; y <= r; ++y) {
        next.clear();
        for (const auto& [g, s] : runs) {
            const int64_t x = gcd(g, a[y - 1]);
            if (next.empty() || next.back().first != x) next.push_back({x, s});
        }
        if (next.empty() || next.back().first != a[y - 1]) next.push_back({a[y - 1], y});
        runs.swap(next);
        for (const auto& [g, s] : runs) best = std::max(best, g * (pref[y - l + 1] - pref[s - l]));
    }
    return best;
}

// The task's answers: every query by brute_sol when n is small enough, else
// the listed queries (1-based numbers), or every query, by direct_answer.
inline int answer(int argc, char** argv) {
    std::vector<int64_t> picked;
    for (int i = 0; i < argc; ++i) {
        std::size_t used = 0;
        long long k = 0;
        try {
            k = std::stoll(argv[i], &used);
        } catch (...) {
            used = 0;
        }
        if (used == 0 || argv[i][used] != '\0' || k < 1) usage_error("answer: query numbers are 1-based integers");
        picked.push_back(k);
    }
    const Instance inst = read_checked(checker);
    const int64_t n = static_cast<int64_t>(inst.a.size()), q = static_cast<int64_t>(inst.qs.size());
    std::string out;
    if (picked.empty() && n <= brute_limit) {
        const std::vector<int> a(inst.a.begin(), inst.a.end());
        std::vector<std::pair<int, int>> qs;
        for (const auto& [l, r] : inst.qs) qs.push_back({static_cast<int>(l) - 1, static_cast<int>(r) - 1});
        for (int64_t x : gcdsum_stress::brute_sol(a, qs)) out += std::to_string(x) + '\n';
    } else {
        if (picked.empty())
            for (int64_t k = 1; k <= q; ++k) picked.push_back(k);
        for (int64_t k : picked) {
            if (k > q) usage_error("answer: there is no query " + std::to_string(k));
            out += std::to_string(direct_answer(inst.a, inst.qs[k - 1].first, inst.qs[k - 1].second)) + '\n';
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// ---------------------------------------------------------------- models

// The number a restricted solver is documented to print, from its model.
// The models are quadratic or worse in n: for small instances.
inline int model(int argc, char** argv) {
    if (argc != 1) usage_error("usage: gcdsum_tool model --list | gcdsum_qsub|gcdsum_sieve_alt|gcdsum_runs < instance");
    const std::string name = argv[0];
    if (name == "--list") {
        std::cout << "gcdsum_qsub\ngcdsum_sieve_alt\ngcdsum_runs\n";
        return 0;
    }
    std::vector<int64_t> (*fn)(const gen::Instance&) = nullptr;
    if (name == "gcdsum_qsub") fn = qsub_model::answers;
    else if (name == "gcdsum_sieve_alt") fn = alt_model::answers;
    else if (name == "gcdsum_runs") fn = runs_model::answers;
    else usage_error("model: no model of \"" + name + "\" (gcdsum_qsub, gcdsum_sieve_alt, gcdsum_runs)");
    Instance inst = read_checked(checker);
    const gen::Instance in{std::move(inst.a), std::move(inst.qs)};
    std::string out;
    for (int64_t x : fn(in)) out += std::to_string(x) + '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

inline int main(int argc, char** argv) {
    if (argc < 2) usage_error("usage: gcdsum_tool gen|validate|answer|model ...");
    const std::string mode = argv[1];
    if (mode == "gen") return generate(argc - 2, argv + 2);
    if (mode == "validate") return validate(argc - 2, argv + 2);
    if (mode == "answer") return answer(argc - 2, argv + 2);
    if (mode == "model") return model(argc - 2, argv + 2);
    usage_error("unknown mode \"" + mode + "\" (gen, validate, answer, model)");
}

}  // namespace gcdsum_tool

int main(int argc, char** argv) { return gcdsum_tool::main(argc, argv); }
