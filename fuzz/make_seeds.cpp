// Writes the solver targets' seed corpus into a folder: the instances given
// as files in the input format (those with n and q up to 64), the small
// edge cases below, and a few instances of each generator family.
// Usage: fuzz_make_seeds OUT_DIR [INSTANCE_FILE...]
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "fuzz/instance_bytes.h"
#include "gen/families.h"
#include "gen/instance.h"
#include "gen/rng.h"

namespace {

// The bounds within which decode gives back what encode wrote. The length is stored as n - 1 and
// taken modulo 64, so 65 values would come back as 1 and an empty list as 64; the query count is
// taken modulo 65, so 65 queries would come back as none.
bool fits(const gen::Instance& in) {
    return !in.a.empty() && in.a.size() <= static_cast<std::size_t>(fuzz::max_n) &&
           in.queries.size() <= static_cast<std::size_t>(fuzz::max_n);
}

bool read_instance(const char* path, gen::Instance& in) {
    std::ifstream f(path);
    std::int64_t n = 0, q = 0;
    // The counts are checked before the resizes, so a negative or huge one never reaches the casts
    // to size_t.
    if (!(f >> n >> q) || n < 1 || n > fuzz::max_n || q < 0 || q > fuzz::max_n) return false;
    in.a.resize(static_cast<std::size_t>(n));
    for (auto& v : in.a) f >> v;
    in.queries.resize(static_cast<std::size_t>(q));
    for (auto& [l, r] : in.queries) f >> l >> r;
    // A failed extraction makes the later ones fail too, so this one test catches a short or
    // non-numeric file.
    return static_cast<bool>(f);
}

gen::Instance with_all_ranges(std::vector<std::int64_t> a) {
    gen::Instance in;
    in.a = std::move(a);
    in.queries = gen::all_ranges(static_cast<std::int64_t>(in.a.size()));
    return in;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: fuzz_make_seeds OUT_DIR [INSTANCE_FILE...]\n";
        return 2;
    }
    const std::string dir = argv[1];
    int count = 0;
    auto write = [&](const std::string& name, const gen::Instance& in) {
        if (!fits(in)) return;
        // Binary mode, since an encoded byte may equal a newline, which text mode may translate.
        std::ofstream(dir + "/" + name, std::ios::binary) << fuzz::encode(in);
        ++count;
    };
    for (int i = 2; i < argc; ++i) {
        gen::Instance in;
        std::string name = argv[i];
        // Without a slash, npos + 1 wraps to 0 and the whole name is kept.
        name = name.substr(name.find_last_of('/') + 1);
        if (read_instance(argv[i], in)) write("file-" + name, in);
    }
    write("edge-two", with_all_ranges({2, 3}));
    write("edge-ones", with_all_ranges({1, 1, 1}));
    write("edge-alternating", with_all_ranges({8, 12, 8, 12, 8}));
    write("edge-chain", with_all_ranges({3, 6, 9, 1, 12}));
    write("edge-one-two-two", with_all_ranges({1, 2, 2}));
    // 6000010 is stored as 6000009, the largest number decode's remainder by max_value leaves
    // unchanged.
    write("edge-max", with_all_ranges({6000010, 6000010, 3000005, 6000010}));
    // One generator serves all families in turn, so adding or reordering families changes the
    // seeds drawn after that point.
    gen::Rng rng(20261220);
    for (gen::Family f : gen::all_families)
        for (int k = 0; k < 2; ++k) {
            gen::Instance in;
            in.a = gen::values(f, rng, static_cast<std::size_t>(rng.uniform(8, fuzz::max_n)));
            in.queries = gen::random_ranges(rng, static_cast<std::int64_t>(in.a.size()), 48);
            write(std::string("family-") + gen::name(f) + "-" + std::to_string(k), in);
        }
    std::cout << count << " seeds in " << dir << "\n";
    return 0;
}
