// The I/O floor of the range gcd-sum solvers: reads an instance with the
// solvers' reader, then writes q numbers of 14 to
// 19 digits (the width of real answers) with their writer, and computes
// nothing else. No solver can be faster than this on the same input.
#include <cstdint>
#include <utility>
#include <vector>

#include "common/io/entry.h"
#include "common/io/writer.h"
#include "common/task_help.h"
#include "common/task_reader.h"

namespace io_floor {

inline int main() {
    input::TaskReader in(programs::contract);
    const std::int64_t n = in.read_n();
    const std::int64_t q = in.read_q();
    std::int64_t sink = 0;
    for (std::int64_t i = 0; i < n; ++i) sink += in.read_value(i);
    std::vector<std::pair<std::int64_t, std::int64_t>> queries(static_cast<std::size_t>(q));
    for (std::int64_t k = 0; k < q; ++k) queries[k] = in.read_query(k);
    // Widths cycle through 14 … 19 digits; the digits depend on the query so
    // the writer cannot be shortcut.
    static constexpr std::int64_t low[] = {10000000000000LL,     100000000000000LL,     1000000000000000LL,
                                           10000000000000000LL, 100000000000000000LL, 1000000000000000000LL};
    input::Output& out = input::out();
    for (std::int64_t k = 0; k < q; ++k) {
        const std::int64_t lo = low[k % 6];
        const auto [l, r] = queries[k];
        out.num(lo + (l * 1000003 + r * 998244353 + sink) % lo);
        out.put('\n');
    }
    return 0;
}

}  // namespace io_floor

int main(int argc, char** argv) { return input::run(programs::contract, argc, argv, io_floor::main, task::about); }
