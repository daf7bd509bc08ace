// A sparse table of gcds over positions 0 … n, and the searches for where
// the gcd of a widening range changes. Cell (i, k) is the gcd of the 2^k
// values from position i, kept level by level in one array at k · rows + i:
// the last probes of a search share their level and lie close together, so
// they share cache lines. Levels whose cells would reach past n are not held.
// Position 0 holds 0 (gcd(0, v) = v), so a cell that starts there is the gcd
// of the values it covers.
//
// Cells are 32-bit: values lie in 1 … 6000010, and so do their gcds. The
// array type is the program's: a checked container keeps every access
// checked.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace gcd_table {

// Lengths up to 2^20 - 1.
inline constexpr int levels_max = 20;

inline std::uint32_t gcd(std::uint32_t x, std::uint32_t y) {
    // Most gcds of varied values are 1, and most cells above the lowest
    // levels hold 1: that answer needs no remainder.
    if (x == 1 || y == 1) return 1;
    while (y != 0) x = std::exchange(y, x % y);
    return x;
}

// gcd(x0, y0) into g0 and gcd(x1, y1) into g1, the two Euclid loops in
// step while both run: one remainder's wait overlaps the other's.
inline void gcd2(std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1, std::uint32_t& g0,
                 std::uint32_t& g1) {
    // A gcd with 1, or of equal values (long runs of one value), needs no remainder.
    auto start = [](std::uint32_t& x, std::uint32_t& y) {
        if (x == 1 || y == 1) x = 1, y = 0;
        if (x == y) y = 0;
    };
    start(x0, y0);
    start(x1, y1);
    while (y0 != 0 && y1 != 0) {
        const std::uint32_t r0 = x0 % y0, r1 = x1 % y1;
        x0 = std::exchange(y0, r0);
        x1 = std::exchange(y1, r1);
    }
    while (y0 != 0) x0 = std::exchange(y0, x0 % y0);
    while (y1 != 0) x1 = std::exchange(y1, x1 % y1);
    g0 = x0;
    g1 = x1;
}

inline int levels_for(std::size_t n) {
    return std::min(levels_max, static_cast<int>(std::bit_width(n + 1)));
}

// The number of cells a table over positions 0 … n needs.
inline std::size_t cells_for(std::size_t n) { return (n + 1) * static_cast<std::size_t>(levels_for(n)); }

// Cells: an array of std::uint32_t with room for cells_for(n) entries,
// indexed with [].
template <class Cells>
class Table {
public:
    Table(std::size_t n, Cells cells) : rows_(n + 1), used_(levels_for(n)), cells_(std::move(cells)) { cells_[0] = 0; }

    // Level 0: the value at position i, 1 ≤ i ≤ n; then build the levels above.
    void set(std::size_t i, std::uint32_t v) { cells_[i] = v; }
    void build() {
        for (int k = 1; k < used_; ++k) {
            const std::size_t half = std::size_t{1} << (k - 1);
            const std::size_t last = rows_ - 2 * half;  // the last i with i + 2^k - 1 ≤ n
            std::size_t i = 0;
            for (; i + 1 <= last; i += 2)
                gcd2(cells_[index(i, k - 1)], cells_[index(i + half, k - 1)], cells_[index(i + 1, k - 1)],
                     cells_[index(i + 1 + half, k - 1)], cells_[index(i, k)], cells_[index(i + 1, k)]);
            if (i == last) cells_[index(i, k)] = gcd(cells_[index(i, k - 1)], cells_[index(i + half, k - 1)]);
        }
    }

    std::uint32_t cell(std::size_t i, int k) const { return cells_[index(i, k)]; }
    const std::uint32_t* address(std::size_t i, int k) const { return &cells_[index(i, k)]; }

    // The gcd of positions l … r, l ≤ r: two cells that cover the range
    // from both ends, the one at l first.
    template <class Pos>
    std::uint32_t range(Pos l, Pos r) const {
        const int k = static_cast<int>(std::bit_width(static_cast<std::uint64_t>(r - l + 1))) - 1;
        return gcd(cell(static_cast<std::size_t>(l), k), cell(static_cast<std::size_t>(r - (Pos{1} << k) + 1), k));
    }

    // The searches find where the gcd g of a range stops holding as the
    // range widens. Knowing g holds up to pos (from pos), the range keeps
    // gcd g after taking in the 2^k values of one cell exactly when g divides
    // that cell; the predicate is monotone, so galloping up the levels and
    // then stepping back down finds the same end as bisecting, with one
    // remainder per probe and the probes close to pos for short blocks.

    // The last end e ≤ to with gcd g, g holding up to pos.
    template <class Pos>
    Pos last_end(Pos pos, std::uint32_t g, Pos to) const {
        int k = 0;
        while (k < used_ && pos + (Pos{1} << k) <= to && cell(static_cast<std::size_t>(pos + 1), k) % g == 0)
            pos += Pos{1} << k++;
        while (--k >= 0)
            if (pos + (Pos{1} << k) <= to && cell(static_cast<std::size_t>(pos + 1), k) % g == 0) pos += Pos{1} << k;
        return pos;
    }

    // The first start s ≥ from with gcd g, g holding from pos.
    template <class Pos>
    Pos first_start(Pos pos, std::uint32_t g, Pos from) const {
        int k = 0;
        while (k < used_ && pos - (Pos{1} << k) >= from &&
               cell(static_cast<std::size_t>(pos - (Pos{1} << k)), k) % g == 0)
            pos -= Pos{1} << k++;
        while (--k >= 0)
            if (pos - (Pos{1} << k) >= from && cell(static_cast<std::size_t>(pos - (Pos{1} << k)), k) % g == 0)
                pos -= Pos{1} << k;
        return pos;
    }

private:
    std::size_t index(std::size_t i, int k) const { return static_cast<std::size_t>(k) * rows_ + i; }

    std::size_t rows_;
    int used_;
    Cells cells_;
};

}  // namespace gcd_table
