// Black-box input fuzzing of the package's programs: valid seed instances,
// mutations of them, and the verdict an input must get. The verdict is worked
// out here from the documented limits (the program table for the range
// gcd-sum solvers), never from a program's code: whether the input must be
// accepted, and the numbers where they are cheap to know (an exact solver's
// answers, cyclewalk's walk sums, sumdiff's result).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/programs.h"
#include "gen/families.h"
#include "gen/rng.h"
#include "reference/cyclewalk.h"
#include "reference/direct.h"

namespace fuzz {

using std::int64_t;

inline bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A token's place in the text: maximal runs of non-whitespace bytes.
struct Span {
    std::size_t at, len;
};

inline std::vector<Span> tokens(std::string_view s) {
    std::vector<Span> v;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && is_space(static_cast<unsigned char>(s[i]))) ++i;
        const std::size_t start = i;
        while (i < s.size() && !is_space(static_cast<unsigned char>(s[i]))) ++i;
        if (i > start) v.push_back({start, i - start});
    }
    return v;
}

// An optional sign and digits, within the signed 64-bit range; anything else
// is not a number.
inline std::optional<int64_t> integer(std::string_view t) {
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i == t.size()) return std::nullopt;
    std::uint64_t m = 0;
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
        const auto d = static_cast<std::uint64_t>(t[i] - '0');
        if (m > (limit - d) / 10) return std::nullopt;
        m = m * 10 + d;
    }
    return negative ? static_cast<int64_t>(0 - m) : static_cast<int64_t>(m);
}

enum class Format { task, cyclewalk, sumdiff };

struct Target {
    const programs::Program* program;
    Format format;
    bool online;    // writes each answer before reading the next query
    bool trailer;   // one more line feed after the answers
};

inline Target target(const programs::Program& p) {
    Target t{&p, Format::task, false, false};
    if (p.name == "cyclewalk") t.format = Format::cyclewalk;
    if (p.name == "sumdiff") t.format = Format::sumdiff;
    t.online = p.answering == programs::Answering::online;
    t.trailer = p.trailer == programs::Trailer::line_feed;
    return t;
}

// What a run on one input must look like.
struct Expect {
    bool known = false;         // the verdict below is decided; otherwise only the shape is checked
    bool valid = false;
    std::int64_t answered = 0;  // answers on standard output (a rejected online run: those before the bad query)
    bool have_values = false;   // values holds the answers themselves
    std::vector<int64_t> values;
};

// The range gcd-sum input under one program's limits.
inline Expect expect_task(const Target& t, std::string_view s) {
    const programs::Program& p = *t.program;
    Expect e;
    e.known = true;
    e.have_values = p.kind == programs::Kind::exact;
    const auto tok = tokens(s);
    std::size_t next = 0;
    auto read = [&](int64_t lo, int64_t hi) -> std::optional<int64_t> {
        if (next == tok.size()) return std::nullopt;
        const Span sp = tok[next++];
        const auto v = integer(s.substr(sp.at, sp.len));
        if (!v || *v < lo || *v > hi) return std::nullopt;
        return v;
    };
    const auto n = read(1, p.n_max);
    if (!n) return e;
    const auto q = read(0, p.q_max);
    if (!q) return e;
    std::vector<int64_t> a;
    int64_t sum = 0, mx = 0;
    for (int64_t i = 0; i < *n; ++i) {
        const auto v = read(programs::value_min, programs::value_max);
        if (!v) return e;
        sum += *v;
        mx = std::max(mx, *v);
        if (sum > std::numeric_limits<int64_t>::max() / mx) return e;
        a.push_back(*v);
    }
    int64_t work = 0;
    for (int64_t k = 0; k < *q; ++k) {
        const auto l = read(1, *n);
        if (!l) return e;
        const auto r = read(1, *n);
        if (!r) return e;
        if (*l > *r && p.order == programs::QueryOrder::ordered) return e;
        // The definition costs the square of the length: long ranges go unchecked.
        work += (*r - *l + 1) * (*r - *l + 1);
        if (work > 50000000) e.have_values = false;
        if (t.online) ++e.answered;
        if (e.have_values) e.values.push_back(reference::direct_answer(a, *l, *r));
    }
    e.valid = true;
    e.answered = *q;
    return e;
}

// cyclewalk takes n in 1 … n_max, a 32-bit k and n positions in 1 … n
// (not necessarily a permutation); sumdiff three 32-bit numbers.
inline Expect expect_side(const Target& t, std::string_view s) {
    constexpr int64_t lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    const auto tok = tokens(s);
    auto in = [&](std::size_t i, int64_t a, int64_t b) {
        if (i >= tok.size()) return false;
        const auto v = integer(s.substr(tok[i].at, tok[i].len));
        return v && *v >= a && *v <= b;
    };
    Expect e;
    e.known = true;
    if (t.format == Format::sumdiff) {
        e.valid = in(0, lo, hi) && in(1, lo, hi) && in(2, lo, hi);
        return e;
    }
    if (!in(0, 1, t.program->n_max) || !in(1, lo, hi)) return e;
    const int64_t n = *integer(s.substr(tok[0].at, tok[0].len));
    for (int64_t j = 0; j < n; ++j)
        if (!in(static_cast<std::size_t>(j) + 2, 1, n)) return e;
    e.valid = true;
    return e;
}

// cyclewalk prints, per start, the whole-lap term plus the walk of k mod n
// steps along the inverse permutation (32-bit division toward zero). Only an
// input of n ≥ 1, a k within 32 bits and n positions in 1 … n gets numbers.
inline std::optional<std::vector<int64_t>> cyclewalk_model(std::string_view s) {
    const auto tok = tokens(s);
    auto num = [&](std::size_t i) { return i < tok.size() ? integer(s.substr(tok[i].at, tok[i].len)) : std::nullopt; };
    const auto n = num(0), k = num(1);
    if (!n || !k || *n < 1 || *n > 1000000 || *k < std::numeric_limits<std::int32_t>::min() ||
        *k > std::numeric_limits<std::int32_t>::max() || tok.size() < static_cast<std::size_t>(*n) + 2)
        return std::nullopt;
    std::vector<int> p(static_cast<std::size_t>(*n));
    for (int64_t j = 0; j < *n; ++j) {
        const auto v = num(static_cast<std::size_t>(j) + 2);
        if (!v || *v < 1 || *v > *n) return std::nullopt;
        p[static_cast<std::size_t>(j)] = static_cast<int>(*v);
    }
    const int64_t r = *k % *n;
    if (r > 0 && *n * r > 50000000) return std::nullopt;  // too long to walk here
    return reference::cyclewalk::answers({static_cast<int>(*n), static_cast<int>(*k), p});
}

// sumdiff: first + second − third, wrapped to 32 bits, for three 32-bit numbers.
inline std::optional<int64_t> sumdiff_model(std::string_view s) {
    const auto tok = tokens(s);
    if (tok.size() < 3) return std::nullopt;
    int64_t x[3];
    for (int i = 0; i < 3; ++i) {
        const auto v = integer(s.substr(tok[i].at, tok[i].len));
        if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        x[i] = *v;
    }
    const auto w = static_cast<std::uint32_t>(x[0]) + static_cast<std::uint32_t>(x[1]) - static_cast<std::uint32_t>(x[2]);
    return static_cast<std::int32_t>(w);
}

// ---------------------------------------------------------------- seeds

// A valid instance of the program's format, small enough to run in milliseconds.
inline std::string seed_input(const Target& t, gen::Rng& rng) {
    switch (t.format) {
        case Format::sumdiff: {
            static const int64_t edge[] = {0, 1, -1, 2147483647, -2147483647 - 1, 1000000000, -999999999};
            std::string s;
            for (int i = 0; i < 3; ++i) {
                const int64_t v = rng.chance(30) ? edge[rng.uniform(0, std::size(edge) - 1)]
                                                 : rng.uniform(-2147483647 - 1, 2147483647);
                s += std::to_string(v) + (i < 2 ? (rng.chance(50) ? " " : "\n") : "\n");
            }
            return s;
        }
        case Format::cyclewalk: {
            const int64_t n = rng.chance(15) ? rng.uniform(10, 300) : rng.uniform(1, 9);
            int64_t k;
            switch (rng.uniform(0, 4)) {
                case 0: k = rng.uniform(0, n - 1); break;
                case 1: k = n * rng.uniform(0, 5); break;
                case 2: k = rng.uniform(0, 100); break;
                case 3: k = rng.uniform(-100, -1); break;
                default: k = rng.uniform(2147483547, 2147483647); break;
            }
            std::vector<int64_t> p(n);
            for (int64_t i = 0; i < n; ++i) p[i] = i + 1;
            for (int64_t i = n - 1; i > 0; --i) std::swap(p[i], p[rng.uniform(0, i)]);
            std::string s = std::to_string(n) + ' ' + std::to_string(k) + '\n';
            for (int64_t i = 0; i < n; ++i) s += std::to_string(p[i]) + (i + 1 < n ? " " : "\n");
            return s;
        }
        case Format::task: break;
    }
    gen::Instance in;
    const auto f = gen::all_families[rng.uniform(0, std::size(gen::all_families) - 1)];
    // Mostly tiny arrays; now and then one long enough for several table levels.
    in.a = gen::values(f, rng, static_cast<std::size_t>(rng.chance(15) ? rng.uniform(11, 300) : rng.uniform(1, 10)));
    const auto n = static_cast<int64_t>(in.a.size());
    if (n <= 10 && rng.chance(20))
        in.queries = gen::all_ranges(n);
    else
        in.queries = gen::random_ranges(rng, n, static_cast<std::size_t>(rng.uniform(0, 8)));
    if (t.program->order == programs::QueryOrder::any)
        for (auto& [l, r] : in.queries)
            if (l < r && rng.chance(25)) std::swap(l, r);
    return in.text();
}

// A valid instance at or near the program's own size limit, with a few
// short queries and perhaps the whole range: it exercises the full-size
// tables and the checks at the limits. None for sumdiff.
inline std::string large_input(const Target& t, gen::Rng& rng) {
    const programs::Program& p = *t.program;
    std::string s;
    if (t.format == Format::cyclewalk) {
        // The walk costs n × (k mod n), so k stays small or a multiple of n.
        const int64_t n = rng.uniform(100000, 200000);
        const int64_t k = rng.chance(50) ? rng.uniform(0, 20) : n * rng.uniform(1, 1000);
        std::vector<int64_t> perm(n);
        for (int64_t i = 0; i < n; ++i) perm[i] = i + 1;
        for (int64_t i = n - 1; i > 0; --i) std::swap(perm[i], perm[rng.uniform(0, i)]);
        s = std::to_string(n) + ' ' + std::to_string(k) + '\n';
        for (int64_t v : perm) s += std::to_string(v) + ' ';
        s += '\n';
        return s;
    }
    const int64_t sizes[] = {p.n_max, p.n_max - 1, programs::contract.n_max, 256204, 256205};
    int64_t n = std::min(sizes[rng.uniform(0, std::size(sizes) - 1)], p.n_max);
    const int64_t q = rng.uniform(0, 6);
    s = std::to_string(n) + ' ' + std::to_string(q) + '\n';
    // Small values, values as large as the 64-bit products allow, or every
    // value at the maximum (refused past 256204 values).
    const int mode = static_cast<int>(rng.uniform(0, 2));
    const int64_t top = mode == 0 ? 6 : (n <= 200010 ? programs::value_max : 3000);
    for (int64_t i = 0; i < n; ++i)
        s += std::to_string(mode == 2 ? programs::value_max : rng.uniform(1, top)) + (i % 20 == 19 ? '\n' : ' ');
    s += '\n';
    for (int64_t k = 0; k < q; ++k) {
        int64_t l = rng.uniform(1, n), r = std::min(n, l + rng.uniform(0, 30));
        if (rng.chance(20)) l = 1, r = n;
        if (rng.chance(10)) l = r = n;
        s += std::to_string(l) + ' ' + std::to_string(r) + '\n';
    }
    return s;
}

// ---------------------------------------------------------------- mutations

inline const std::string junk_tokens[] = {
    "x", "-", "+", "--1", "+-2", "1e3", "0x10", "1.5", "1,2", "\xef\xbc\x91", std::string("\0", 1), "\xff\xfe",
    "12ab", "NaN", "inf", "-0", "+0", "007", "1\xa0", "\x7f", "''", "\x1b[0m",
};

inline const int64_t edge_numbers[] = {
    0, 1, -1, 2, 6000010, 6000011, 200000, 200001, 200010, 200011, 1048575, 1048576, 10000000, 10000001,
    2147483647, 2147483648, -2147483647 - 1, -2147483649, 4294967295, 4294967296, 4294967297,
    std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(),
};

inline std::string big_number(gen::Rng& rng) {
    static const char* const text[] = {"9223372036854775808", "-9223372036854775809", "18446744073709551616",
                                       "99999999999999999999999999999999", "-00000000000000000000000000000001"};
    return text[rng.uniform(0, std::size(text) - 1)];
}

inline std::string any_number(const Target& t, gen::Rng& rng) {
    switch (rng.uniform(0, 5)) {
        case 0: return big_number(rng);
        case 1: return std::to_string(t.program->n_max + rng.uniform(-1, 1));
        case 2: return std::to_string(t.program->q_max + rng.uniform(-1, 1));
        case 3: return std::to_string(rng.uniform(-20, 20));
        default: return std::to_string(edge_numbers[rng.uniform(0, std::size(edge_numbers) - 1)]);
    }
}

inline std::string random_space(gen::Rng& rng) {
    static const char* const ws[] = {" ", "\t", "\n", "\r\n", "\v", "\f", "   ", "\n\n", "\r"};
    return ws[rng.uniform(0, std::size(ws) - 1)];
}

inline void replace_token(std::string& s, const Span& sp, const std::string& with) { s.replace(sp.at, sp.len, with); }

// One mutation, picked at random; `n` is the seed's n, so that the values and
// query positions of the seed can be aimed at.
inline void mutate_once(const Target& t, std::string& s, gen::Rng& rng) {
    const auto tok = tokens(s);
    auto pick = [&]() -> const Span& { return tok[rng.uniform(0, tok.size() - 1)]; };
    const int op = static_cast<int>(rng.uniform(0, 16));
    const bool needs_token = (op >= 1 && op <= 10) || op == 14 || op == 16;
    if (tok.empty() && needs_token) {
        s += any_number(t, rng);
        return;
    }
    switch (op) {
        case 0:  // truncate anywhere
            s.resize(rng.uniform(0, s.size()));
            break;
        case 1:  // a token replaced by junk
            replace_token(s, pick(), junk_tokens[rng.uniform(0, std::size(junk_tokens) - 1)]);
            break;
        case 2:
        case 3:  // a token replaced by an edge or huge number
            replace_token(s, pick(), any_number(t, rng));
            break;
        case 4: {  // the first or second number (n, q, k) out of range or off by a little
            const Span sp = tok[rng.uniform(0, std::min<std::size_t>(tok.size(), 2) - 1)];
            // Small enough that the arithmetic below cannot overflow.
            const auto v = std::clamp<int64_t>(integer(std::string_view(s).substr(sp.at, sp.len)).value_or(1), -(1LL << 40), 1LL << 40);
            const int64_t choice[] = {0, -1, v - 1, v + 1, v + rng.uniform(2, 50), 2 * v, t.program->n_max + 1,
                                      t.program->q_max + 1, std::numeric_limits<int64_t>::max()};
            replace_token(s, sp, std::to_string(choice[rng.uniform(0, std::size(choice) - 1)]));
            break;
        }
        case 5: {  // a position or value just out of range: 0, n, n + 1, negative
            const auto n = std::clamp<int64_t>(integer(std::string_view(s).substr(tok[0].at, tok[0].len)).value_or(1), -(1LL << 40), 1LL << 40);
            const int64_t choice[] = {0, n, n + 1, -n, programs::value_max, programs::value_max + 1, 1};
            replace_token(s, pick(), std::to_string(choice[rng.uniform(0, std::size(choice) - 1)]));
            break;
        }
        case 6: {  // two neighbouring numbers swapped (l > r, values moved)
            const std::size_t i = rng.uniform(0, tok.size() - 1);
            if (i + 1 < tok.size()) {
                const std::string a = s.substr(tok[i].at, tok[i].len), b = s.substr(tok[i + 1].at, tok[i + 1].len);
                replace_token(s, tok[i + 1], a);
                replace_token(s, tok[i], b);
            }
            break;
        }
        case 7: {  // a token deleted
            const Span sp = pick();
            s.erase(sp.at, sp.len);
            break;
        }
        case 8: {  // a token repeated
            const Span sp = pick();
            s.insert(sp.at, s.substr(sp.at, sp.len) + random_space(rng));
            break;
        }
        case 9: {  // two tokens joined into one, or split apart
            const std::size_t i = rng.uniform(0, tok.size() - 1);
            if (rng.chance(50) && i + 1 < tok.size())
                s.erase(tok[i].at + tok[i].len, tok[i + 1].at - tok[i].at - tok[i].len);
            else if (tok[i].len > 1)
                s.insert(tok[i].at + rng.uniform(1, tok[i].len - 1), random_space(rng));
            break;
        }
        case 10: {  // a sign or leading zeros stuck on
            static const char* const pre[] = {"-", "+", "0", "000", "--", "+-"};
            s.insert(pick().at, pre[rng.uniform(0, std::size(pre) - 1)]);
            break;
        }
        case 11: {  // separators changed
            std::string w;
            for (const char c : s) w += is_space(static_cast<unsigned char>(c)) && rng.chance(30) ? random_space(rng) : std::string(1, c);
            s = w;
            break;
        }
        case 12: {  // binary bytes inserted or overwritten
            const int count = static_cast<int>(rng.uniform(1, 4));
            for (int i = 0; i < count; ++i) {
                const char b = static_cast<char>(rng.uniform(0, 255));
                const std::size_t at = rng.uniform(0, s.size());
                if (at < s.size() && rng.chance(50))
                    s[at] = b;
                else
                    s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), b);
            }
            break;
        }
        case 13:  // something after the end, which must be ignored or refused
            s += rng.chance(50) ? any_number(t, rng) + "\n" : junk_tokens[rng.uniform(0, std::size(junk_tokens) - 1)];
            break;
        case 14:  // a number inserted
            s.insert(pick().at, any_number(t, rng) + " ");
            break;
        case 16: {  // a token or gap longer than a read buffer: leading zeros or blanks
            const Span sp = pick();
            const std::size_t len = static_cast<std::size_t>(rng.uniform(65000, 140000));
            s.insert(sp.at, rng.chance(50) ? std::string(len, '0') : std::string(len, ' ') + "\n");
            break;
        }
        default: {  // nothing sensible at all
            static const char* const whole[] = {"", " ", "\n", "\t\n \r", "0", "-", "1", "1 1"};
            if (rng.chance(60)) {
                s = whole[rng.uniform(0, std::size(whole) - 1)];
            } else {
                s.clear();
                const int64_t len = rng.uniform(1, 64);
                for (int64_t i = 0; i < len; ++i) s += static_cast<char>(rng.uniform(0, 255));
            }
            break;
        }
    }
}

// Input number `index` of a run: a seed, mutated a few times. It depends on
// (seed, index) alone, so a run stopped early is a prefix of a longer one.
// Every second input of the first ones truncates a fixed seed at the next byte.
inline std::string fuzz_input(const Target& t, std::uint64_t seed, std::uint64_t index) {
    gen::Rng base(seed ^ 0x5bd1e9955bd1e995ULL);
    const std::string fixed = seed_input(t, base);
    if (index % 2 == 0 && index / 2 <= fixed.size()) return fixed.substr(0, index / 2);
    gen::Rng rng(seed * 0x9e3779b97f4a7c15ULL + index);
    if (index % 50 == 49 && t.format != Format::sumdiff) {
        // One in fifty at full size, cut short or with one token spoilt.
        std::string s = large_input(t, rng);
        if (rng.chance(30)) return s;
        if (rng.chance(50))
            s.resize(rng.uniform(0, s.size()));
        else
            mutate_once(t, s, rng);
        return s;
    }
    std::string s = seed_input(t, rng);
    if (rng.chance(10)) return s;  // some valid inputs as they are
    const int rounds = static_cast<int>(rng.uniform(1, 3));
    for (int i = 0; i < rounds; ++i) mutate_once(t, s, rng);
    return s;
}

}  // namespace fuzz
