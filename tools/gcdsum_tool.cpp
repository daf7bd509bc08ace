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
//   gcdsum_tool table [--json]                     (common/programs.h, for the Python tools)
//   gcdsum_tool families [--json]                  (gen/families.h: families and query shapes)
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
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
#include "tools/instance_check.h"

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

using instance_check::checker;
using instance_check::Instance;
using instance_check::read_checked;

// ---------------------------------------------------------------- validate

inline int validate(int argc, char** argv) {
    bool json = false, strict = false;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--json") json = true;
        else if (a == "--strict") strict = true;
        else usage_error("usage: gcdsum_tool validate [--json] [--strict] < instance");
    }
    const Instance inst = instance_check::read_valid(strict);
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

// ---------------------------------------------------------------- tables

// A string as JSON: the table's texts are UTF-8 without control bytes, but
// quotes and backslashes are escaped all the same.
inline std::string json_string(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

inline bool json_flag(int argc, char** argv, const char* usage) {
    if (argc == 0) return false;
    if (argc == 1 && std::string_view(argv[0]) == "--json") return true;
    usage_error(usage);
}

// The rows of common/programs.h with their columns as the rows spell them,
// the task's contract and value range, and brute_sol's size limit.
inline int table(int argc, char** argv) {
    const bool json = json_flag(argc, argv, "usage: gcdsum_tool table [--json]");
    struct Text {
        std::string_view name, kind;
        int64_t n_max, q_max;
        std::string_view order, answering, trailer, model;
    };
    static constexpr Text rows[] = {
#define TOOL_ROW(name, kind, n_max, q_max, order, answering, trailer, model) \
    {#name, #kind, n_max, q_max, #order, #answering, #trailer, #model},
        GCDSUM_PROGRAMS(TOOL_ROW)
#undef TOOL_ROW
    };
    if (!json) {
        for (const Text& r : rows)
            std::cout << r.name << ' ' << r.kind << ' ' << r.n_max << ' ' << r.q_max << ' ' << r.order << ' '
                      << r.answering << ' ' << r.trailer << ' ' << r.model << '\n';
        return 0;
    }
    std::cout << "{\"programs\": [";
    for (const Text& r : rows)
        std::cout << (&r == rows ? "" : ", ") << "{\"name\": " << json_string(r.name)
                  << ", \"kind\": " << json_string(r.kind) << ", \"n_max\": " << r.n_max
                  << ", \"q_max\": " << r.q_max << ", \"order\": " << json_string(r.order)
                  << ", \"answering\": " << json_string(r.answering) << ", \"trailer\": " << json_string(r.trailer)
                  << ", \"model\": " << json_string(r.model) << "}";
    std::cout << "], \"contract\": {\"n_max\": " << programs::contract.n_max
              << ", \"q_max\": " << programs::contract.q_max << "}, \"value_min\": " << programs::value_min
              << ", \"value_max\": " << programs::value_max << ", \"brute_limit\": " << reference::brute_limit
              << "}\n";
    return 0;
}

// The families of gen/families.h with what each is, and the query shapes.
inline int families(int argc, char** argv) {
    const bool json = json_flag(argc, argv, "usage: gcdsum_tool families [--json]");
    const std::size_t count = std::size(gen::family_names);
    if (!json) {
        for (std::size_t k = 0; k < count; ++k) std::cout << gen::family_names[k] << "  " << gen::family_about[k] << '\n';
        return 0;
    }
    std::cout << "{\"families\": [";
    for (std::size_t k = 0; k < count; ++k)
        std::cout << (k == 0 ? "" : ", ") << "{\"name\": " << json_string(gen::family_names[k])
                  << ", \"about\": " << json_string(gen::family_about[k]) << "}";
    std::cout << "], \"query_shapes\": [";
    for (const auto& [name, shape] : gen::query_shapes)
        std::cout << (&name == &gen::query_shapes[0].first ? "" : ", ") << json_string(name);
    std::cout << "]}\n";
    return 0;
}

// Standard output that did not take everything (a full disk, /dev/full)
// ends with status 4, as the programs do: a cut test must not pass as one.
inline int finish(int status) {
    std::cout.flush();
    if (std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout) return status;
    const int e = errno;
    std::fprintf(stderr, "gcdsum_tool: cannot write standard output: %s\n", std::strerror(e != 0 ? e : EIO));
    return 4;
}

inline int main(int argc, char** argv) {
    if (argc < 2) usage_error("usage: gcdsum_tool gen|validate|answer|model|table|families ...");
    const std::string mode = argv[1];
    if (mode == "gen") return finish(generate(argc - 2, argv + 2));
    if (mode == "validate") return finish(validate(argc - 2, argv + 2));
    if (mode == "answer") return finish(answer(argc - 2, argv + 2));
    if (mode == "model") return finish(model(argc - 2, argv + 2));
    if (mode == "table") return finish(table(argc - 2, argv + 2));
    if (mode == "families") return finish(families(argc - 2, argv + 2));
    usage_error("unknown mode \"" + mode + "\" (gen, validate, answer, model, table, families)");
}

}  // namespace gcdsum_tool

int main(int argc, char** argv) { return gcdsum_tool::main(argc, argv); }
