// Large tables that are filled once and then read at random places: blocks
// from 512 KiB on are aligned to and rounded up to 2 MiB and, on Linux,
// offered huge pages, so building them costs a few page faults instead of
// thousands and random reads rarely miss the address translation too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace memory {

inline constexpr std::size_t huge_page = std::size_t{1} << 21;

inline std::size_t huge_rounded(std::size_t bytes) { return (bytes + huge_page - 1) / huge_page * huge_page; }

// Offers huge pages to the 2 MiB blocks that [p, p + bytes) overlaps, as a
// table in static storage needs; a block touched before keeps its small
// pages. A hint: where it fails or is unknown, the pages stay small.
inline void offer_huge(const void* p, std::size_t bytes) {
#ifdef __linux__
    const auto begin = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t lo = begin / huge_page * huge_page;
    madvise(reinterpret_cast<void*>(lo), huge_rounded(begin + bytes - lo), MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

// At least bytes, 2 MiB aligned; release with release_huge.
inline void* allocate_huge(std::size_t bytes) {
    bytes = huge_rounded(bytes);
    void* p = ::operator new(bytes, std::align_val_t{huge_page});
    offer_huge(p, bytes);
    return p;
}
inline void release_huge(void* p) { ::operator delete(p, std::align_val_t{huge_page}); }

// An uninitialised array of count T on huge pages.
template <class T>
struct huge_release {
    void operator()(T* p) const { release_huge(p); }
};
template <class T>
using huge_array = std::unique_ptr<T[], huge_release<T>>;
template <class T>
huge_array<T> make_huge_array(std::size_t count) {
    return huge_array<T>(static_cast<T*>(allocate_huge(count * sizeof(T))));
}

// The allocator of growable tables: small blocks as usual, large ones huge.
template <class T>
struct huge_pages {
    using value_type = T;

    huge_pages() = default;
    template <class U>
    huge_pages(const huge_pages<U>&) {}

    static bool is_huge(std::size_t count) { return count * sizeof(T) >= huge_page / 4; }
    T* allocate(std::size_t count) {
        if (!is_huge(count)) return static_cast<T*>(::operator new(count * sizeof(T)));
        return static_cast<T*>(allocate_huge(count * sizeof(T)));
    }
    void deallocate(T* p, std::size_t count) {
        if (!is_huge(count))
            ::operator delete(p);
        else
            release_huge(p);
    }
    template <class U>
    bool operator==(const huge_pages<U>&) const {
        return true;
    }
};

template <class T>
using table = std::vector<T, huge_pages<T>>;

}  // namespace memory
