// Coverage-guided target of the input layer: raw bytes read as a range
// gcd-sum instance under one program's limits (the first byte picks the
// program and how the input is handed over), checked against a model of the
// limits table built here from the input's tokens. The reader must accept
// exactly the inputs the model accepts, return the numbers the model reads,
// and name in its message the item the model finds wrong first, with its
// line and column.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/input.h"
#include "common/programs.h"
#include "fuzz/fuzz.h"
#include "harness/in_process.h"

namespace {

using std::int64_t;

struct Verdict {
    bool accepted = false;
    std::vector<int64_t> numbers;  // as read, in input order (accepted inputs)
    std::string item;              // the first wrong item, as messages name it
    std::optional<std::pair<int64_t, int64_t>> place;  // its line and column, when the message gives one
};

// The limits of common/programs.h applied to the tokens, with no code of
// the input layer.
Verdict model(const programs::Program& p, std::string_view s) {
    const auto tok = fuzz::tokens(s);
    std::size_t next = 0;
    Verdict v;
    auto place_of = [&](const fuzz::Span& sp) {
        int64_t line = 1, start = 0;
        for (std::size_t i = 0; i < sp.at; ++i)
            if (s[i] == '\n') ++line, start = static_cast<int64_t>(i) + 1;
        return std::pair{line, static_cast<int64_t>(sp.at) - start + 1};
    };
    auto read = [&](const std::string& item, int64_t lo, int64_t hi) -> std::optional<int64_t> {
        if (next == tok.size()) {
            v.item = item;
            return std::nullopt;
        }
        const fuzz::Span sp = tok[next++];
        const auto x = fuzz::integer(s.substr(sp.at, sp.len));
        if (!x || *x < lo || *x > hi) {
            v.item = item;
            v.place = place_of(sp);
            return std::nullopt;
        }
        v.numbers.push_back(*x);
        return x;
    };
    const auto n = read("n", 1, p.n_max);
    if (!n) return v;
    const auto q = read("q", 0, p.q_max);
    if (!q) return v;
    int64_t sum = 0, most = 0;
    for (int64_t i = 1; i <= *n; ++i) {
        const std::string item = "value " + std::to_string(i);
        const auto x = read(item, programs::value_min, programs::value_max);
        if (!x) return v;
        sum += *x;
        most = std::max(most, *x);
        if (sum > std::numeric_limits<int64_t>::max() / most) {
            v.item = item;
            return v;
        }
    }
    for (int64_t k = 1; k <= *q; ++k) {
        const std::string query = "query " + std::to_string(k);
        const auto l = read(query + ": left end", 1, *n);
        if (!l) return v;
        const auto r = read(query + ": right end", 1, *n);
        if (!r) return v;
        if (*l > *r && p.order == programs::QueryOrder::ordered) {
            v.item = query;
            v.place = place_of(tok[next - 2]);
            return v;
        }
    }
    v.accepted = true;
    return v;
}

const programs::Program* reading = nullptr;
std::vector<int64_t> numbers;

// Reads as a range gcd-sum solver does, keeping every number.
int read_all() {
    input::TaskReader in(*reading);
    const int64_t n = in.read_n();
    const int64_t q = in.read_q();
    numbers = {n, q};
    for (int64_t i = 0; i < n; ++i) numbers.push_back(in.read_value(i));
    for (int64_t k = 0; k < q; ++k) {
        const auto [l, r] = in.read_query(k);
        numbers.push_back(l);
        numbers.push_back(r);
    }
    return 0;
}

std::vector<const programs::Program*> solvers() {
    std::vector<const programs::Program*> v;
    for (const programs::Program& p : programs::table)
        if (p.kind != programs::Kind::side) v.push_back(&p);
    return v;
}

[[noreturn]] void report(const programs::Program& p, std::string_view text, const char* what, const std::string& detail) {
    std::fprintf(stderr, "reader under %.*s limits: %s\n%s\n--- input (%zu bytes)\n%.*s\n",
                 static_cast<int>(p.name.size()), p.name.data(), what, detail.c_str(), text.size(),
                 static_cast<int>(text.size()), text.data());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<const programs::Program*> rows = solvers();
    if (size == 0) return 0;
    const programs::Program& p = *rows[data[0] % rows.size()];
    static constexpr std::size_t chunks[] = {0, 1, 2, 3, 5, 8, 13};
    const std::size_t chunk = chunks[data[0] / rows.size() % std::size(chunks)];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    reading = &p;
    numbers.clear();
    const harness::InProcessRun got = harness::run_in_process(p, read_all, text, chunk);
    const Verdict want = model(p, text);

    if (want.accepted) {
        if (got.status != 0 || got.ended) report(p, text, "refused a valid input", got.err);
        if (numbers != want.numbers) report(p, text, "read other numbers than the input has", "");
        return 0;
    }
    if (!got.ended || got.status != 2) report(p, text, "accepted an input outside the limits", "first wrong: " + want.item);
    const std::string prefix = std::string(p.name) + ": bad input: " + want.item;
    const bool named = got.err.compare(0, prefix.size(), prefix) == 0 && got.err.size() > prefix.size() &&
                       (got.err[prefix.size()] == ' ' || got.err[prefix.size()] == ':');
    if (!named || got.err.back() != '\n' || got.err.find('\n') != got.err.size() - 1)
        report(p, text, "message does not name the first wrong item in one line", "expected " + prefix + "\ngot " + got.err);
    if (want.place) {
        const std::string at = " (line " + std::to_string(want.place->first) + ", column " +
                               std::to_string(want.place->second) + ")\n";
        if (got.err.size() < at.size() || got.err.compare(got.err.size() - at.size(), at.size(), at) != 0)
            report(p, text, "message gives another place", "expected" + at + "got " + got.err);
    }
    return 0;
}
