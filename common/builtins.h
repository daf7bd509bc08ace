// The GNU builtins the programs use, for a compiler that lacks them: the
// standard bit counts, an exact overflow check, and prefetches dropped.
// Included after every other header, so no library header sees the macros.
#pragma once

#if !defined(__GNUC__)
#include <bit>
#include <limits>
#include <type_traits>

namespace builtins {

template <class T>
bool mul_overflow(T a, T b, T* r) {
    static_assert(std::is_signed_v<T>);
    using L = std::numeric_limits<T>;
    const bool over = a > 0 ? (b > 0 ? a > L::max() / b : b < L::min() / a)
                            : (b > 0 ? a < L::min() / b : a != 0 && b < L::max() / a);
    using U = std::make_unsigned_t<T>;
    *r = static_cast<T>(static_cast<U>(a) * static_cast<U>(b));
    return over;
}

}  // namespace builtins

#define __builtin_ctz(x) std::countr_zero(static_cast<unsigned>(x))
#define __builtin_clz(x) std::countl_zero(static_cast<unsigned>(x))
#define __builtin_clzll(x) std::countl_zero(static_cast<unsigned long long>(x))
#define __builtin_mul_overflow(a, b, r) ::builtins::mul_overflow(a, b, r)
#define __builtin_prefetch(...) static_cast<void>(0)
#endif
