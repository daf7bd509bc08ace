// The range gcd-sum task: for each query (l, r) on a[1 … n], the largest
// gcd(a[i … j]) × (a[i] + … + a[j]) over l ≤ i ≤ j ≤ r.
// Exact range gcd-sum answers, offline: a smallest-prime-factor sieve, then
// per-prime occurrence lists with exponents give every start's maximal gcd
// runs, and a right-to-left sweep answers each start's queries from a Fenwick
// tree of maxima; one pass over the array, one over its mirror image. Sieve
// O(N log log N), N = 6000010; a pass O(n K w + (n K + q) log n), K ≤ 23, w ≤ 7.
//
// gcdsum_sieve_alt builds this same source with the forward pass only; it sets
// GCDSUM_SIEVE_NAME, GCDSUM_SIEVE_PASSES and its own unit_file first.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <iostream>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// The checks below call the platform's assertion routine themselves, so that
// they stay active under NDEBUG too; it is declared only without NDEBUG.
#undef NDEBUG
#include <cassert>

#include "common/huge_pages.h"
#include "common/io/entry.h"
#include "common/io/writer.h"
#include "common/task_help.h"
#include "common/task_reader.h"
#include "common/builtins.h"

#ifndef GCDSUM_SIEVE_NAME
#define GCDSUM_SIEVE_NAME gcdsum_sieve
#define GCDSUM_SIEVE_PASSES 2
namespace gcdsum_sieve {
inline constexpr char unit_file[] = __FILE__;
}
#endif

#define GCDSUM_SIEVE_STR(x) GCDSUM_SIEVE_STR1(x)
#define GCDSUM_SIEVE_STR1(x) #x

// A consistency check of the pass, in the platform's own wording, naming the
// program's source unit (not this file when gcdsum_sieve_alt builds it).
// GCDSUM_SIEVE_CHECK_AS names the check by the expression it stands for.
#if defined(__GLIBC__)
#define GCDSUM_SIEVE_CHECK_AS(e, text) ((e) ? void(0) : __assert_fail(text, unit_file, __LINE__, __PRETTY_FUNCTION__))
#else
#define GCDSUM_SIEVE_CHECK_AS(e, text) assert((e) && text)
#endif
#define GCDSUM_SIEVE_CHECK(e) GCDSUM_SIEVE_CHECK_AS(e, #e)

namespace GCDSUM_SIEVE_NAME {

using std::int64_t;

inline constexpr programs::Program program_limits = programs::get(GCDSUM_SIEVE_STR(GCDSUM_SIEVE_NAME));
inline constexpr int sieve_max = static_cast<int>(programs::value_max);
inline constexpr int value_slots = sieve_max + 1;
inline constexpr bool reversed_pass = GCDSUM_SIEVE_PASSES == 2;
// Along a start's gcds each one at most halves the one before, so a start
// has at most most_gcds of them; a value has at most most_primes distinct
// primes (2·3·5·7·11·13·17·19 exceeds the largest), so it makes at most that
// many occurrence records.
inline constexpr int most_gcds = 23;
inline constexpr int most_primes = 7;
static_assert((std::int64_t{1} << most_gcds) > programs::value_max);
static_assert(2 * 3 * 5 * 7 * 11 * 13 * 17 * 19 > programs::value_max);
// Pool indices and list links are int; n + 1 stands for "no record".
static_assert(most_gcds * program_limits.n_max + 1 < INT32_MAX && program_limits.q_max < INT32_MAX);

// An occurrence of a prime at a position: its exponent there, one past the
// block of consecutive positions it divides, and the index in its list of
// the nearest later record with a smaller exponent (n + 1 for none).
struct rec {
    int pos, e, run_end, next_lower;
};

// A prime of a[j] with its exponent there. For odd p, x is a multiple of p
// exactly when x · inverse (mod 2^32) ≤ limit, and that product is then x / p:
// the chain phase counts exponents without dividing.
struct factor {
    int p, e;
    unsigned inverse, limit;
};

// A node of a position's chain list (`last` is the run the chain made last,
// 0 for none yet) or of a start's run list.
struct chain_node {
    int g, next, last;
};
struct run_node {
    int last, g, next;
};

// The tables live on the heap: the sieve's from its start, the rest sized
// from n and q once they are read (allocate_tables), so an instance beyond
// what memory allows ends as an allocation failure, and a small one costs
// little. Tables by position have room for n + 2 entries, by query for q.
inline int n, q;
inline int* a;
inline int *l, *r;
inline int64_t* ans;
inline memory::huge_array<std::uint16_t> mn_table;
inline std::uint16_t* mn;
inline int64_t* pref;

// `qq`[x] is the range qq_at[qq[x]] … qq_at[qq[x + 1] − 1], increasing k;
// each entry carries its query's right end, which the sweep reads next.
struct query_ref {
    int k, r;
};
inline int* qq;
inline query_ref* qq_at;

// A table by prime with a slot for 2, for 3 and for every 6k ± 1, where all
// other primes lie: a third of the value range, so fewer pages to touch.
template <class T>
struct by_prime {
    static constexpr int slots = value_slots / 3 + 2;
    static int slot(int p) { return p < 5 ? p - 2 : p / 3 + 1; }
    T& operator[](int p) { return at[slot(p)]; }
    T* at;
};

// All occurrence lists of a pass in one pool, one after another in order of
// first use: `d`[p] is 1 + the number of p's list in that order, 0 for none.
// The per-list tables below are small enough to stay in cache, where `d` is
// not, so a pass looks each factor's prime up in `d` only once.
inline rec* records;
inline by_prime<int> d;
// The primes whose lists a pass has filled, by list number: the only entries
// of `d` the pass touches, so the only ones it resets.
inline std::vector<int> used;
// Where each list ends in the pool (while it is filled: how far it reaches).
inline std::vector<int> used_end;
inline int list_begin(int list) { return list > 0 ? used_end[list - 1] : 0; }

// Each value factored once: the primes of a[j], increasing, are
// factors[first_factor[j]] … factors[first_factor[j + 1] − 1], and
// factor_record[i] is the index in the pool of the record of factors[i].
// The reversed pass takes the forward pass's factors in mirror order
// (`factors_known`), and their records too, each list turned around.
inline factor* factors;
inline int* factor_record;
// The number of the list of factors[i]'s prime in the forward pass; the
// reversed pass numbers its lists the same way, without looking up `d`.
inline int* factor_list;
// The forward pass's `used` and `used_end`, which the reversed pass shares.
inline std::vector<int> known_primes, known_ends;
inline int* first_factor;
inline bool factors_known = false;

// `have`[x]: 1 + the first start whose chain waits at x, 0 for none. A start's
// chain waits at one position at a time, so its node is indexed by the start.
inline int* have;
inline chain_node* chain_at;

// `add`[s]: 1 + the pool index of the first maximal gcd run of start s, 0
// for none; each node links to the run after it, so a list runs by
// increasing last position. Chains that meet at one position with one gcd go
// on alike from there, so their lists share that run and every later one.
inline int* add;
inline run_node* runs;
inline int run_count;

// The block that holds the tables sized from n and q. From huge_tables_from
// positions on it is aligned to 2 MiB and offered huge pages, which spares
// tens of thousands of page faults; below, each table would take a whole
// huge page for a few entries.
inline constexpr int huge_tables_from = 32768;
class table_block {
public:
    table_block() = default;
    table_block(const table_block&) = delete;
    table_block& operator=(const table_block&) = delete;
    ~table_block() { release(); }

    void* allocate(std::size_t bytes, bool huge) {
        release();
        huge_ = huge;
        p_ = huge ? memory::allocate_huge(bytes) : ::operator new(bytes, std::align_val_t{64});
        return p_;
    }

private:
    void release() {
        if (p_ == nullptr) return;
        if (huge_)
            memory::release_huge(p_);
        else
            ::operator delete(p_, std::align_val_t{64});
        p_ = nullptr;
    }
    void* p_ = nullptr;
    bool huge_ = false;
};
inline table_block tables;

// `d` starts all 0 and a pass touches only the entries of primes it meets,
// so it comes from calloc, whose fresh pages are zero without being written.
// Its huge pages are offered only inside it, never to a neighbour's memory.
struct calloc_release {
    void operator()(void* p) const { std::free(p); }
};
inline std::unique_ptr<int, calloc_release> d_table;
inline void allocate_d() {
    if (d_table) return;
    const std::size_t bytes = sizeof(int) * by_prime<int>::slots;
    void* p = std::calloc(by_prime<int>::slots, sizeof(int));
    // As operator new fails: through the new handler if there is one.
    while (p == nullptr) {
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
        p = std::calloc(by_prime<int>::slots, sizeof(int));
    }
    d_table.reset(static_cast<int*>(p));
    d.at = d_table.get();
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(p), end = begin + bytes;
    const std::uintptr_t lo = (begin + memory::huge_page - 1) / memory::huge_page * memory::huge_page;
    const std::uintptr_t hi = end / memory::huge_page * memory::huge_page;
    if (hi > lo) memory::offer_huge(reinterpret_cast<const void*>(lo), hi - lo);
}

// Sizes and places every table of a pass for an instance of n values and
// q queries; the ones a pass expects empty start at 0.
inline void allocate_tables(int values, int queries) {
    allocate_d();
    const auto positions = static_cast<std::size_t>(values) + 2;
    const auto nq = static_cast<std::size_t>(queries);
    const std::size_t factor_slots = most_primes * static_cast<std::size_t>(values);
    std::size_t bytes = 0;
    std::byte* base = nullptr;
    // Twice: once to add up the sizes, once to hand out the places.
    const auto place = [&](auto*& table, std::size_t count) {
        using T = std::remove_reference_t<decltype(*table)>;
        table = base != nullptr ? reinterpret_cast<T*>(base + bytes) : nullptr;  // no offset from null
        bytes += (count * sizeof(T) + 63) / 64 * 64;
    };
    const auto place_all = [&] {
        place(a, positions);
        place(pref, positions);
        place(first_factor, positions);
        place(have, positions);
        place(chain_at, positions);
        place(add, positions);
        place(qq, positions);
        place(l, nq);
        place(r, nq);
        place(ans, nq);
        place(qq_at, nq);
        place(records, factor_slots);
        place(factors, factor_slots);
        place(factor_record, factor_slots);
        place(factor_list, factor_slots);
        place(runs, most_gcds * static_cast<std::size_t>(values));
    };
    place_all();
    base = static_cast<std::byte*>(tables.allocate(bytes, values >= huge_tables_from));
    bytes = 0;
    place_all();
    std::fill(have, have + positions, 0);
    std::fill(add, add + positions, 0);
    std::fill(qq, qq + positions, 0);
    std::fill(ans, ans + nq, 0);
    run_count = 0;
}

// The smallest prime factor, kept for odd values only (an even one's is 2)
// and only where it is below the value: mn[v / 2] is that of an odd
// composite v and 0 for an odd prime (and for 1). Every such factor is at
// most the square root of sieve_max, so 16 bits hold it; the table is a
// quarter of one with every value's factor in an int.
inline constexpr int sieve_root = 2449;  // 2449² ≤ sieve_max < 2450²
static_assert(sieve_root * sieve_root <= sieve_max && (sieve_root + 1) * (sieve_root + 1) > sieve_max);
static_assert(sieve_root <= UINT16_MAX);
inline constexpr int odd_slots = sieve_max / 2 + 1;

// The smallest prime factor of x ≥ 2.
inline int smallest_prime(unsigned x) {
    if ((x & 1) == 0) return 2;
    const int p = mn[x >> 1];
    return p != 0 ? p : static_cast<int>(x);
}

// Segmented so that each block stays in cache: the odd primes up to the
// square root mark their odd multiples from p² on, largest first so that the
// smallest factor writes last; what is left unmarked is prime.
inline void sieve() {
    if (!mn_table) {
        mn_table = memory::make_huge_array<std::uint16_t>(odd_slots);
        mn = mn_table.get();
    }
    std::vector<int> primes;  // odd primes up to sieve_root
    {
        std::vector<char> composite(sieve_root + 1, 0);
        for (int i = 3; i <= sieve_root; i += 2) {
            if (composite[i]) continue;
            primes.push_back(i);
            for (int j = i * i; j <= sieve_root; j += 2 * i) composite[j] = 1;
        }
    }
    // Each prime's next odd multiple to mark, as an index v / 2: odd
    // multiples of p lie p apart there.
    std::vector<int> next(primes.size());
    for (std::size_t i = 0; i < primes.size(); ++i) next[i] = primes[i] * primes[i] / 2;
    constexpr int block = 1 << 15;
    for (int lo = 0; lo < odd_slots; lo += block) {
        const int hi = std::min(odd_slots, lo + block);
        std::fill(mn + lo, mn + hi, std::uint16_t{0});
        for (std::size_t i = primes.size(); i-- > 0;) {
            const int p = primes[i];
            int j = next[i];
            for (; j < hi; j += p) mn[j] = static_cast<std::uint16_t>(p);
            next[i] = j;
        }
    }
}

// Phase 1: query numbers by left end, counted and then placed.
inline void by_left_end() {
    for (int k = 0; k < q; ++k) ++qq[l[k] + 1];
    for (int x = 0; x < n; ++x) qq[x + 1] += qq[x];
    for (int k = 0; k < q; ++k) qq_at[qq[l[k]]++] = {k, r[k]};
    // Placing advanced every start to the next one's; shift them back.
    for (int x = n; x > 0; --x) qq[x] = qq[x - 1];
    qq[0] = 0;
}

// Phase 2: occurrence records of every prime, and prefix sums. Every value is
// factored once; the lists are counted, laid out in the pool, then filled.
// The per-prime tables are far apart in memory, so each loop over them asks
// for the entry it will need a few steps later.
inline constexpr int ahead = 16;

// inverse and limit of an odd u (see `factor`).
struct odd_divisor {
    unsigned inverse, limit;
};
inline constexpr odd_divisor divisor_of(unsigned u) {
    unsigned inverse = u;  // right in the low 3 bits; each step doubles them
    for (int step = 0; step < 4; ++step) inverse *= 2 - u * inverse;
    return {inverse, 0xffffffffu / u};
}
// The small primes make up most factors: theirs are looked up, not computed
// (p = 2 gets 3's, never used: its exponents are counted by shifts).
inline constexpr int small_odd = 1024;
struct small_divisors {
    odd_divisor of[small_odd / 2];
    constexpr small_divisors() : of() {
        for (unsigned i = 0; i < small_odd / 2; ++i) of[i] = divisor_of(2 * i + 1);
    }
};
inline constexpr small_divisors small_divisor{};

// The smallest prime of x > 1 with its exponent, divided out of x.
inline factor take_smallest(unsigned& x) {
    const int p = smallest_prime(x);
    const unsigned u = static_cast<unsigned>(p);
    const auto [inverse, limit] = p < small_odd ? small_divisor.of[p / 2] : divisor_of(u);
    int e = 0;
    if (p == 2) {
        e = __builtin_ctz(x);
        x >>= e;
    } else {
        while (x * inverse <= limit) {
            x *= inverse;
            ++e;
        }
    }
    return {p, e, inverse, limit};
}

inline void factor_values() {
    // A value's lookups depend on one another, so a later value has its first
    // lookup asked for 32 values early, its first prime taken out 16 early and
    // its second 8 early, each asking for the lookup after it. What they took
    // out waits here, by position modulo 32.
    constexpr int first = 32, second = 16, third = 8;
    struct early_primes {
        unsigned rest;
        int count;
        factor f[2];
    };
    early_primes early[first];
    const auto take = [](early_primes& w) {
        if (w.rest <= 1) return;
        w.f[w.count++] = take_smallest(w.rest);
        __builtin_prefetch(&mn[w.rest >> 1]);
    };
    int count = 0;
    for (int j = -first; j < n; ++j) {
        if (j + first < n) __builtin_prefetch(&mn[a[j + first] >> 1]);
        if (j + second >= 0 && j + second < n) {
            early_primes& w = early[(j + second) % first];
            w.rest = static_cast<unsigned>(a[j + second]);
            w.count = 0;
            take(w);
        }
        if (j + third >= 0 && j + third < n) take(early[(j + third) % first]);
        if (j < 0) continue;
        first_factor[j] = count;
        if (j > 0 && a[j] == a[j - 1]) {
            // An equal neighbour has the same primes: copied.
            for (int i = first_factor[j - 1]; i < first_factor[j]; ++i) factors[count++] = factors[i];
            continue;
        }
        const early_primes& w = early[j % first];
        for (int i = 0; i < w.count; ++i) factors[count++] = w.f[i];
        for (unsigned x = w.rest; x > 1;) factors[count++] = take_smallest(x);
    }
    first_factor[n] = count;
}

// The factors of the reversed array: position j's are those of n − 1 − j.
inline void mirror_factors() {
    const int count = first_factor[n];
    std::reverse(factors, factors + count);
    std::reverse(factor_list, factor_list + count);
    std::reverse(factor_record, factor_record + count);
    std::reverse(first_factor, first_factor + n + 1);
    for (int j = 0; j <= n; ++j) first_factor[j] = count - first_factor[j];
    for (int j = 0; j < n; ++j) {
        std::reverse(factors + first_factor[j], factors + first_factor[j + 1]);
        std::reverse(factor_list + first_factor[j], factor_list + first_factor[j + 1]);
        std::reverse(factor_record + first_factor[j], factor_record + first_factor[j + 1]);
    }
}

inline void occurrences() {
    if (!factors_known) factor_values();
    for (int j = 0; j < n; ++j) pref[j] = a[j] + (j > 0 ? pref[j - 1] : 0);
    const int count = first_factor[n];
    if (factors_known) {
        // The reversed array has the forward pass's lists, each back to front:
        // the same primes, numbers and places in the pool, so each list is
        // reversed where it lies, and factor_record (mirrored with the
        // factors) is turned into the index of the mirrored record.
        used = known_primes;
        used_end = known_ends;
        int begin = 0;
        for (const int end : used_end) {
            for (int i = begin, k = end - 1; i <= k; ++i, --k) {
                const rec low = records[i], high = records[k];
                records[i] = {n - 1 - high.pos, high.e, n + 1, n + 1};
                records[k] = {n - 1 - low.pos, low.e, n + 1, n + 1};
            }
            begin = end;
        }
        for (int i = 0; i < count; ++i) {
            const int list = factor_list[i];
            factor_record[i] = list_begin(list) + used_end[list] - 1 - factor_record[i];
        }
        return;
    }
    // Numbered and counted; each factor keeps its list's number until its
    // record is placed. `used_end` holds the counts, then where each list begins.
    for (int i = 0; i < count; ++i) {
        if (i + 2 * ahead < count) __builtin_prefetch(&d[factors[i + 2 * ahead].p]);
        int& list = d[factors[i].p];
        if (list == 0) {
            used.push_back(factors[i].p);
            used_end.push_back(0);
            list = static_cast<int>(used.size());
        }
        factor_list[i] = factor_record[i] = list - 1;
        ++used_end[list - 1];
    }
    int begin = 0;
    for (int& end : used_end) {
        const int size = end;
        end = begin;
        begin += size;
    }
    // Filled front to back, each list's end moving up to where it belongs.
    // The place of a later factor's record is asked for early: where its
    // list ends now, which is where it goes unless its list grows first.
    for (int j = 0; j < n; ++j)
        for (int i = first_factor[j]; i < first_factor[j + 1]; ++i) {
            if (i + ahead < count) __builtin_prefetch(&records[used_end[factor_record[i + ahead]]], 1);
            const int at = used_end[factor_record[i]]++;
            records[at] = {j, factors[i].e, n + 1, n + 1};
            factor_record[i] = at;
        }
    if constexpr (reversed_pass) {
        known_primes = used;
        known_ends = used_end;
    }
}

// Phase 3: run ends and next-lower links, each list right to left. The lists
// are independent of one another, so visiting them in order of first use
// gives what visiting every prime in increasing order would.
inline void links() {
    // Exponents on the stack rise strictly from bottom to top and none
    // exceeds 22 (2^23 > sieve_max), so it never holds more than 22 indices.
    // Each index is kept with its exponent, and the record to the right with
    // its position and run end, so that neither is loaded again.
    int stack[23], stack_e[23];
    int begin = 0;
    for (const int end : used_end) {
        rec* const v = records + begin;
        const int size = end - begin;
        int top = 0;
        int right_pos = -2, right_end = 0;  // no record to the right yet
        for (int i = size - 1; i >= 0; --i) {
            const int pos = v[i].pos, e = v[i].e;
            right_end = right_pos == pos + 1 ? right_end : pos + 1;
            right_pos = pos;
            v[i].run_end = right_end;
            if (e == 1) {
                top = 0;  // no exponent is below 1: every index pops
            } else {
                while (top > 0 && stack_e[top - 1] >= e) --top;
                if (top > 0) v[i].next_lower = stack[top - 1];
            }
            stack[top] = i;
            stack_e[top++] = e;
        }
        begin = end;
    }
}

// First position after c that p^e does not divide, p^e dividing a[c] whose
// record is records[at], in the list numbered `list`.
inline int run_limit(int e, int c, int at, int list) {
    const rec& current = records[at];
    const int run_end = current.run_end;
    // No exponent is below 1: the walk would reach the end of the list, and
    // the last record's position is never before the run end.
    if (e == 1) return run_end;
    const rec* const v = records + list_begin(list);
    // Along the next-lower links to the first later record with exponent below e;
    // a link is an index into the list or n + 1 for none.
    int m = 0;
    for (const rec* t = &current;;) {
        const int next = t->next_lower;
        if (next > n) return run_end;
        t = v + next;
        if (t->e < e) {
            m = next - 1;
            break;
        }
    }
    int candidate = v[m].pos + 1;
    if (candidate < c + 1) candidate = c + 1;
    if (candidate > run_end) candidate = run_end;
    return candidate;
}

// Phase 4: the gcd chains of every start, giving its maximal gcd runs. The
// primes of a chain's gcd are among those of a[c], which are factored already.
// The next gcd differs from G only in the primes whose run limit is `to`, so
// only their exponents in a[to] are counted to get gcd(G, a[to]). A chain
// that reaches a position with a gcd another chain has brought there goes on
// as that one does, so it takes that one's run and stops.
inline void chains() {
    struct prime_limit {
        int i, e, limit;  // i: the factor's index in `factors`
    };
    prime_limit limits[most_primes];
    for (int c = 0; c < n; ++c) {
        // The records of a few factors later, a fixed number a step (a loop
        // over exactly a later value's factors would mispredict its end).
        for (int i = first_factor[c] + 24; i < first_factor[c] + 28; ++i)
            if (i < first_factor[n]) __builtin_prefetch(&records[factor_record[i]]);
        chain_at[c] = {a[c], have[c], 0};
        have[c] = c + 1;
        // The gcds of the chains met at c so far, with the run each made.
        int met_g[most_gcds], met_run[most_gcds], met = 0;
        while (have[c] != 0) {
            const int s = have[c] - 1;
            const chain_node chain = chain_at[s];
            const int G = chain.g;
            have[c] = chain.next;
            int& link = chain.last == 0 ? add[s] : runs[chain.last - 1].next;
            int same = 0;
            while (same < met && met_g[same] != G) ++same;
            if (same < met) {
                link = met_run[same];
                continue;
            }
            int to = n, primes = 0;
            if (G == a[c]) {
                // A chain's first step, or any gcd equal to a[c]: every prime
                // of a[c] with its full exponent, none to count.
                for (int i = first_factor[c]; i < first_factor[c + 1]; ++i) {
                    const factor& f = factors[i];
                    const int limit = run_limit(f.e, c, factor_record[i], factor_list[i]);
                    limits[primes++] = {i, f.e, limit};
                    to = std::min(to, limit);
                }
            } else if (G >= 2) {
                unsigned x = static_cast<unsigned>(G);
                for (int i = first_factor[c]; x > 1; ++i) {
                    const factor& f = factors[i];
                    int e = 0;
                    if (f.p == 2) {
                        e = __builtin_ctz(x);
                        x >>= e;
                    } else {
                        while (x * f.inverse <= f.limit) {
                            x *= f.inverse;
                            ++e;
                        }
                    }
                    if (e == 0) continue;
                    const int limit = run_limit(e, c, factor_record[i], factor_list[i]);
                    limits[primes++] = {i, e, limit};
                    to = std::min(to, limit);
                }
            }
            if (to < n) {
                unsigned next_gcd = static_cast<unsigned>(G);
                const unsigned y = static_cast<unsigned>(a[to]);
                for (int i = 0; i < primes; ++i) {
                    if (limits[i].limit != to) continue;
                    const factor& f = factors[limits[i].i];
                    const int e = limits[i].e;
                    // k: the exponent of p in a[to], up to e; p^(e − k) leaves G.
                    int k = 0;
                    if (f.p == 2) {
                        k = y == 0 ? e : std::min(e, __builtin_ctz(y));
                        next_gcd >>= e - k;
                    } else {
                        for (unsigned z = y; k < e && z * f.inverse <= f.limit; ++k) z *= f.inverse;
                        for (; k < e; ++k) next_gcd *= f.inverse;
                    }
                }
                GCDSUM_SIEVE_CHECK_AS(static_cast<unsigned>(G) != next_gcd, "G != gcd(G, a[to])");
                chain_at[s] = {static_cast<int>(next_gcd), have[to], run_count + 1};
                have[to] = s + 1;
            }
            runs[run_count] = {to - 1, G, 0};
            link = ++run_count;
            met_g[met] = G;
            met_run[met++] = run_count;
        }
    }
}

// Phase 5: starts right to left; every maximal gcd run goes into a Fenwick
// tree of prefix maxima by its last position before the queries of its start.
inline void sweep() {
    memory::table<int64_t> T(static_cast<std::size_t>(n), 0);  // a few pages, not hundreds
    for (int s = n - 1; s >= 0; --s) {
        const int64_t base = s > 0 ? pref[s - 1] : 0;
        if (s >= ahead && add[s - ahead] != 0) __builtin_prefetch(&runs[add[s - ahead] - 1]);
        // This start's runs come by increasing last position: one no better
        // than a run before it is dominated, since every query that holds
        // it holds that one too, and is never raised.
        int64_t before = 0;
        for (int i = add[s]; i != 0; i = runs[i - 1].next) {
            const int y = runs[i - 1].last;
            const int64_t v = runs[i - 1].g * (pref[y] - base);
            if (v <= before) continue;
            before = v;
            if (v <= T[y]) continue;
            // Stops at the first node already that high: the ones above cover more.
            int j = y;
            do {
                T[j] = v;
                j |= j + 1;
            } while (j < n && T[j] < v);
        }
        for (int at = qq[s]; at < qq[s + 1]; ++at) {
            // Queries are in no useful order: the answer and right-end sum of
            // the one answered a few queries later (lower in `qq_at`, so at a
            // start further left) are asked for now.
            if (at >= ahead) {
                __builtin_prefetch(&ans[qq_at[at - ahead].k], 1);
                __builtin_prefetch(&pref[qq_at[at - ahead].r]);
            }
            const auto [k, R] = qq_at[at];
            const int64_t sum = pref[R] - base;
            // The run with the least last position at or after R.
            int64_t G = -1;
            for (int i = add[s]; i != 0; i = runs[i - 1].next)
                if (runs[i - 1].last >= R) {
                    G = runs[i - 1].g;
                    break;
                }
            GCDSUM_SIEVE_CHECK(G != -1);
            if (G * sum > ans[k]) ans[k] = G * sum;
            int64_t best = 0;
            for (int j = R; j >= 0; j = (j & (j + 1)) - 1)
                if (T[j] > best) best = T[j];
            if (best > ans[k]) ans[k] = best;
        }
    }
}

// Phase 6: back to the state every pass starts from; only what this pass
// filled can be non-empty, so only that is reset. Every chain has left its
// last position by the end of phase 4, so `have` is empty already.
inline void reset() {
    // The reversed pass takes its lists without numbering them in `d`.
    const int primes = factors_known ? 0 : static_cast<int>(used.size());
    for (int i = 0; i < primes; ++i) {
        if (i + ahead < primes) __builtin_prefetch(&d[used[i + ahead]], 1);
        d[used[i]] = 0;
    }
    used.clear();
    used_end.clear();
    std::fill(add, add + n + 1, 0);
    std::fill(qq, qq + n + 2, 0);
    run_count = 0;
}

// One directional pass: raises ans[k] by the whole range of query k and by
// every maximal gcd run inside it.
inline void solve() {
    by_left_end();
    occurrences();
    links();
    chains();
    sweep();
    reset();
}

// The forward pass, then (gcdsum_sieve) the reversed one over the mirrored
// queries: the sub-ranges that end at a query's right end but not at a change
// of their gcd start at the mirrored query's left end.
inline void passes() {
    solve();
    if constexpr (reversed_pass) {
        for (int k = 0; k < q; ++k) {
            const int lk = l[k];
            l[k] = n - 1 - r[k];
            r[k] = n - 1 - lk;
        }
        std::reverse(a, a + n);
        mirror_factors();
        factors_known = true;
        solve();
        factors_known = false;
    }
}

inline int main() {
    sieve();
    input::TaskReader in(program_limits);
    n = static_cast<int>(in.read_n());
    q = static_cast<int>(in.read_q());
    allocate_tables(n, q);
    for (int i = 0; i < n; ++i) a[i] = static_cast<int>(in.read_value(i));
    for (int k = 0; k < q; ++k) {
        const auto [lo, hi] = in.read_query(k);
        l[k] = static_cast<int>(lo) - 1;
        r[k] = static_cast<int>(hi) - 1;
    }
    passes();
    input::Output& out = input::out();
    for (int k = 0; k < q; ++k) {
        out.num(ans[k]);
        out.put('\n');
    }
    return 0;
}

}  // namespace GCDSUM_SIEVE_NAME

#if !defined(NO_PROGRAM_ENTRY) && GCDSUM_SIEVE_PASSES == 2
int main(int argc, char** argv) {
    return input::run(programs::get("gcdsum_sieve"), argc, argv, gcdsum_sieve::main, task::about);
}
#endif

// Another unit may build this source again with other settings.
#undef GCDSUM_SIEVE_NAME
#undef GCDSUM_SIEVE_PASSES
#undef GCDSUM_SIEVE_STR
#undef GCDSUM_SIEVE_STR1
#undef GCDSUM_SIEVE_CHECK
#undef GCDSUM_SIEVE_CHECK_AS
