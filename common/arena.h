// Several tables of one run in one block on huge pages, each from a 64-byte
// boundary: a page costs its zeroing when first touched, so tables that each
// began a page of their own would cost up to a page more each. The rooms are
// planned first, then the block is taken once; a table needed only after
// others are done with can take their place (reuse).
#pragma once

#include <cstddef>

#include "common/huge_pages.h"

namespace memory {

// count Ts at byte offset at of an arena.
template <class T>
struct room {
    std::size_t at;
    std::size_t count;
};

class arena {
public:
    // Room for count Ts after every room planned so far.
    template <class T>
    room<T> plan(std::size_t count) {
        const std::size_t at = used_;
        used_ += (count * sizeof(T) + 63) / 64 * 64;
        return {at, count};
    }

    // Room for count Ts where from and the rooms planned after it lie, when
    // those are large enough (their tables must be done with before this one
    // is written); else after them.
    template <class T, class U>
    room<T> plan_over(room<U> from, std::size_t count) {
        if (count * sizeof(T) <= used_ - from.at) return {from.at, count};
        return plan<T>(count);
    }

    // Takes the block once every room is planned; uninitialised.
    void take() { block_ = make_huge_array<std::byte>(used_); }

    template <class T>
    T* operator[](room<T> r) const {
        return reinterpret_cast<T*>(block_.get() + r.at);
    }

private:
    std::size_t used_ = 0;
    huge_array<std::byte> block_;
};

}  // namespace memory
