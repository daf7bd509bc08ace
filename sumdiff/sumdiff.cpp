// Prints first + second - third of three signed 32-bit numbers, wrapped
// modulo 2^32 into the signed 32-bit range (2147483647 1 0 prints
// -2147483648), and a line feed. The arithmetic is done on unsigned 32-bit
// values so the wrap is defined. Constant time; anything after the third
// number is not read.
#include <cstdint>
#include <string>

#include "common/io/entry.h"
#include "common/io/reader.h"
#include "common/io/writer.h"

namespace sumdiff {

// For --help.
inline std::string about(const programs::Program&) {
    return "Reads three signed 32-bit integers from standard input and writes the first\n"
           "plus the second minus the third, wrapped to signed 32 bits, and a line feed.\n";
}

inline std::int32_t sum_diff(std::int32_t first, std::int32_t second, std::int32_t third) {
    const std::uint32_t sum = static_cast<std::uint32_t>(second) + static_cast<std::uint32_t>(first);
    // Conversion to a signed type is modulo 2^32 since C++20.
    return static_cast<std::int32_t>(sum - static_cast<std::uint32_t>(third));
}

inline int main() {
    input::Reader in("sumdiff");
    constexpr std::int64_t lo = INT32_MIN, hi = INT32_MAX;
    const auto first = static_cast<std::int32_t>(in.number(input::Item{"number", 1}, lo, hi));
    const auto second = static_cast<std::int32_t>(in.number(input::Item{"number", 2}, lo, hi));
    const auto third = static_cast<std::int32_t>(in.number(input::Item{"number", 3}, lo, hi));
    input::out().num(sum_diff(first, second, third));
    input::out().put('\n');
    return 0;
}

}  // namespace sumdiff

#ifndef NO_PROGRAM_ENTRY
int main(int argc, char** argv) {
    return input::run(programs::get("sumdiff"), argc, argv, sumdiff::main, sumdiff::about);
}
#endif
