// The workbench's helper: seeded instance generators, the contract
// validator, and reference answers (brute_sol for small arrays, a direct
// sweep per query for large ones). tools/workbench drives it.
//
//   gcdsum_tool gen FAMILY [n=..] [q=..] [seed=..] [vmin=..] [vmax=..]
//                          [queries=all|short|long|mixed|random] [len=..] [run=..]
//                          [step=..] [top=..]      (families: gen/families.h)
//   gcdsum_tool validate [--json] [--strict] < instance
//   gcdsum_tool answer [K...] < instance
//   gcdsum_tool model --list | NAME < instance     (a restricted solver's own number)
#include <algorithm>
#include <charconv>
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
#include "gen/families.h"
#include "reference/direct.h"
#include "reference/models.h"
#include "reference/task.h"

namespace gcdsum_tool {

using std::int64_t;


[[noreturn]] inline void usage_error(const std::string& what) {
    std::cerr << "gcdsum_tool: " << what << '\n';
    std::exit(2);
}

using reference::gcd;

// ---------------------------------------------------------------- generators

// The families and their options are gen/families.h's; only the task's own
// limits are added here.
inline int generate(int argc, char** argv) {
    const auto [recipe, error] = gen::parse_recipe({argv, argv + argc});
    if (!error.empty()) usage_error(error);
    if (const std::string why = gen::check(recipe, programs::contract); !why.empty()) usage_error(why);
    const std::string out = gen::generate(recipe).text();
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
    input::Harness from_data;
    from_data.program = &limits;
    from_data.input = data;
    input::attach(from_data);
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
    input::detach();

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
    const int64_t q = static_cast<int64_t>(inst.qs.size());
    std::string out;
    if (picked.empty()) {
        for (int64_t x : reference::answers({inst.a, inst.qs})) out += std::to_string(x) + '\n';
    } else {
        for (int64_t k : picked) {
            if (k > q) usage_error("answer: there is no query " + std::to_string(k));
            out += std::to_string(reference::direct_answer(inst.a, inst.qs[k - 1].first, inst.qs[k - 1].second)) + '\n';
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// ---------------------------------------------------------------- models

// The number a restricted solver is documented to print, from its model.
// The models are quadratic or worse in n: for small instances.
inline int model(int argc, char** argv) {
    if (argc != 1) usage_error("usage: gcdsum_tool model --list | NAME < instance");
    const std::string name = argv[0];
    std::string names;
    reference::Answers fn = nullptr;
    for (const programs::Program& p : programs::table) {
        if (p.kind != programs::Kind::restricted || reference::expected(p) == nullptr) continue;
        names += (names.empty() ? "" : ", ") + std::string(p.name);
        if (p.name == name) fn = reference::expected(p);
        if (name == "--list") std::cout << p.name << '\n';
    }
    if (name == "--list") return 0;
    if (fn == nullptr) usage_error("model: no model of \"" + name + "\" (" + names + ")");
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
