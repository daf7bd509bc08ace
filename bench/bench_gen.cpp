// Benchmark instances, deterministic from a seed on every machine:
//   bench_gen FAMILY N Q SEED   a range gcd-sum instance of a family of
//                               gen/families.h (with recipe options, as
//                               "uniform vmax=4000000"), the whole array first
//                               and then uniformly random ranges
//   bench_gen cycle N K SEED    a cyclewalk instance: one cycle through all n
//   bench_gen cycles N K SEED   a cyclewalk instance: many cycles of length 1 … 64
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <string_view>

#include "common/programs.h"
#include "gen/cyclewalk.h"
#include "gen/families.h"

namespace {

// The widest limits of any range gcd-sum solver: the benchmarks go as far as
// the most permissive program takes.
constexpr programs::Program widest = [] {
    programs::Program w = programs::contract;
    for (const programs::Program& p : programs::table)
        if (p.kind != programs::Kind::side) w.n_max = std::max(w.n_max, p.n_max);
    return w;
}();

int usage(const std::string& why) {
    std::fprintf(stderr, "bench_gen: %s\nusage: bench_gen FAMILY N Q SEED | bench_gen cycle|cycles N K SEED\n",
                 why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return usage("four arguments");
    const std::string_view family = argv[1];
    const std::int64_t n = std::atoll(argv[2]);
    const std::int64_t third = std::atoll(argv[3]);
    const std::uint64_t seed = std::strtoull(argv[4], nullptr, 10);
    std::string text;
    if (family == "cycle" || family == "cycles") {
        const auto cw = programs::get("cyclewalk");
        if (n < 1 || n > cw.n_max || third < INT32_MIN || third > INT32_MAX) return usage("n or k out of range");
        gen::Rng rng(seed);
        using gen::cyclewalk::Shape;
        const gen::cyclewalk::Instance in{
            static_cast<int>(n), static_cast<int>(third),
            gen::cyclewalk::make_p(family == "cycle" ? Shape::single_cycle : Shape::short_cycles, static_cast<int>(n), rng)};
        text = in.text();
    } else {
        // FAMILY may carry recipe options of its own: "uniform vmax=4000000".
        std::vector<std::string> words;
        for (std::size_t at = 0; at < family.size();) {
            const std::size_t end = std::min(family.find(' ', at), family.size());
            if (end > at) words.emplace_back(family.substr(at, end - at));
            at = end + 1;
        }
        auto [recipe, error] = gen::parse_recipe(words);
        if (!error.empty()) return usage(error);
        recipe.n = n;
        recipe.q = third;
        recipe.seed = seed;
        recipe.queries = gen::Queries::random;
        if (third < 0) return usage("q must not be negative");
        if (const std::string why = gen::check(recipe, widest); !why.empty()) return usage(why);
        text = gen::generate(recipe, widest).text();
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
