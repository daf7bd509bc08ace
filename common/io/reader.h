// Reader takes whitespace-separated decimal integers from standard input and
// checks each against the range its caller names; the first violation ends
// the program with one line on standard error, "PROGRAM: bad input: WHAT",
// naming the item, its token and its line and column.
//
// A token is a maximal run of non-whitespace bytes and must be an optional
// sign followed by digits; "12ab", "0x10" and stray bytes are rejected rather
// than silently split the way stream extraction would split them. Tokens of
// up to 16 digits are parsed eight bytes at a time; anything else goes to a
// careful path that reads byte by byte.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "common/io/failure.h"
#include "common/io/lines.h"
#include "common/io/source.h"
#include "common/io/state.h"

namespace input {

// Names an input item in messages: "n", "value 17", "query 3: left end".
struct Item {
    const char* what;
    std::int64_t index = 0;  // 1-based; 0 when the item has no number
    const char* part = nullptr;

    std::string text() const {
        std::string s = what;
        if (index != 0) s += ' ' + std::to_string(index);
        if (part != nullptr) s += std::string(": ") + part;
        return s;
    }
    // The item followed by what is said of it: "n: 0 is …", "query 3: left end 0 is …".
    std::string subject(std::string_view said) const {
        return text() + (part != nullptr ? " " : ": ") + std::string(said);
    }
};

class Reader {
public:
    explicit Reader(std::string_view program) : program_(program) {}
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    std::string_view program() const { return program_; }

    // The next integer; it must lie in lo … hi. Inlined, so that a loop of
    // reads keeps the parser's constants and pointers in registers.
    [[gnu::always_inline]] std::int64_t number(const Item& item, std::int64_t lo, std::int64_t hi) {
        detail::State& s = detail::st;
        const char* p = s.pos;
        for (;;) {
            while (is_space(*p)) ++p;
            if (p != s.end) break;
            s.pos = p;
            const bool more = detail::refill();
            p = s.pos;
            if (!more) break;
        }
        // Up to 16 digits cannot overflow; anything else (a sign, junk, a
        // token reaching the end of the block, a value out of range) is
        // parsed again by the careful path.
        const char* const start = p;
        const std::uint64_t v = digits(p);
        if (p != start && (is_space(*p) || (p == s.end && s.eof))) {
            const auto x = static_cast<std::int64_t>(v);
            if (x >= lo && x <= hi) {
                s.previous = s.last;
                s.last = s.base + (start - s.begin);
                s.pos = p;
                return x;
            }
        }
        s.pos = start;
        return careful(item, lo, hi);
    }

    [[noreturn]] void fail(std::string_view what) const { input::fail(program_, what); }

    // The numbers that follow the byte at from, parsed into out (at most max
    // of them) without reading them: what number() will return once it gets
    // there; start[i] is the first byte of number i and after[i] the byte
    // after it. Stops, saying nothing, at
    // the first token that number() would not take whole from the bytes
    // already in memory (the input's end not yet seen, or anything its quick
    // path leaves to the careful one), so it never waits for input. For
    // looking ahead only; returns how many it parsed.
    static int peek(const char* p, std::int64_t* out, const char** start, const char** after, int max) {
        const detail::State& s = detail::st;
        int got = 0;
        for (; got < max; ++got) {
            while (is_space(*p)) ++p;
            if (p == s.end) break;
            const char* const first = p;
            const std::uint64_t v = digits(p);
            if (p == first || !(is_space(*p) || (p == s.end && s.eof))) break;
            out[got] = static_cast<std::int64_t>(v);
            start[got] = first;
            after[got] = p;
        }
        return got;
    }

    // Line and column of the last number read, and of the one before it.
    std::pair<std::int64_t, std::int64_t> last_place() const { return place(detail::st.last); }
    std::pair<std::int64_t, std::int64_t> previous_place() const { return place(detail::st.previous); }

private:
    static bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    static constexpr std::uint64_t ten_to[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

    // A nonzero byte where w (8 input bytes, the first lowest) has no
    // digit. A carry from a byte above '9' can only spoil higher bytes,
    // which lie after the first non-digit and do not count.
    static std::uint64_t non_digits(std::uint64_t w) {
        constexpr std::uint64_t high = 0xF0F0F0F0F0F0F0F0ULL;
        return ((w & high) | ((w + 0x0606060606060606ULL) & high) >> 4) ^ 0x3333333333333333ULL;
    }

    // The number the eight digits of w spell (leading zero bytes count as
    // 0): pairs, then quadruples, then the whole in parallel lanes.
    [[gnu::always_inline]] static std::uint64_t value8(std::uint64_t w) {
        w &= 0x0F0F0F0F0F0F0F0FULL;
        w = w * 10 + (w >> 8);
        constexpr std::uint64_t mask = 0x000000FF000000FFULL;
        constexpr std::uint64_t mul1 = 100 + (1000000ULL << 32), mul2 = 1 + (10000ULL << 32);
        return (((w & mask) * mul1) + (((w >> 16) & mask) * mul2)) >> 32;
    }

    // The value of the digits from p, up to 16 of them; p moves past them.
    // Every buffer has 8 readable bytes after its end, so the 8-byte loads
    // stay inside.
    [[gnu::always_inline]] static std::uint64_t digits(const char*& p) {
        const char* const start = p;
        std::uint64_t v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            for (int round = 0; round < 2; ++round) {
                std::uint64_t w;
                std::memcpy(&w, p, 8);
                const std::uint64_t other = non_digits(w);
                if (other != 0) {
                    const int k = std::countr_zero(other) >> 3;
                    if (k != 0) {
                        v = v * ten_to[k] + value8(w << (64 - 8 * k));
                        p += k;
                    }
                    break;
                }
                v = v * 100000000 + value8(w);
                p += 8;
            }
        } else {
            for (unsigned d; p - start < 16 && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10; ++p)
                v = v * 10 + d;
        }
        return v;
    }

    static std::pair<std::int64_t, std::int64_t> place(std::int64_t offset) {
        if (offset < 0) return {0, 0};
        const detail::Place p = detail::place_of(offset);
        return {p.line, p.column};
    }

    // Printable form of a token for a message; other bytes become \xNN.
    static std::string quoted(std::string_view token, bool cut) {
        std::string s = "\"";
        for (unsigned char ch : token) {
            if (ch >= 0x20 && ch < 0x7f && ch != '"' && ch != '\\') {
                s += static_cast<char>(ch);
            } else {
                static const char hex[] = "0123456789abcdef";
                s += "\\x";
                s += hex[ch >> 4];
                s += hex[ch & 15];
            }
        }
        if (cut) s += "...";
        return s + "\"";
    }

    // The next byte, or -1 at the end of the input.
    static int get() {
        detail::State& s = detail::st;
        if (s.pos == s.end && !detail::refill()) return -1;
        return static_cast<unsigned char>(*s.pos++);
    }

    // The reader of any token, one byte at a time: messages and tokens that
    // cross a block edge.
    [[gnu::noinline, gnu::cold]] std::int64_t careful(const Item& item, std::int64_t lo, std::int64_t hi) {
        detail::State& s = detail::st;
        int c = get();
        while (c >= 0 && is_space(static_cast<char>(c))) c = get();
        if (c < 0) fail(item.text() + " is missing: the input ends before it");
        s.previous = s.last;
        s.last = s.base + (s.pos - 1 - s.begin);

        bool negative = false, digits = false, junk = false, huge = false;
        std::uint64_t magnitude = 0;
        char kept[24];  // the token's first bytes, for messages
        std::size_t kept_len = 0, token_len = 0;
        auto keep = [&](int ch) {
            if (kept_len < sizeof kept) kept[kept_len++] = static_cast<char>(ch);
            ++token_len;
        };
        if (c == '-' || c == '+') {
            negative = c == '-';
            keep(c);
            c = get();
        }
        for (; c >= 0 && !is_space(static_cast<char>(c)); c = get()) {
            keep(c);
            if (c < '0' || c > '9') {
                junk = true;
                continue;
            }
            digits = true;
            const auto d = static_cast<std::uint64_t>(c - '0');
            if (magnitude > (std::uint64_t{1} << 63) / 10 || magnitude * 10 + d > (std::uint64_t{1} << 63))
                huge = true;
            else
                magnitude = magnitude * 10 + d;
        }
        // The terminating blank is left unread, as the quick path leaves it.
        if (c >= 0) --s.pos;
        const std::string_view token(kept, kept_len);
        auto where = [&] {
            const auto [line, column] = last_place();
            return " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
        };
        if (junk || !digits) fail(item.subject(quoted(token, token_len > kept_len)) + " is not an integer" + where());
        const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
        if (huge || magnitude > limit)
            fail(item.subject(quoted(token, token_len > kept_len)) + " does not fit in 64 bits" + where());
        const std::int64_t v =
            negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
        if (v < lo || v > hi)
            fail(item.subject(std::to_string(v)) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi) +
                 where());
        return v;
    }

    std::string_view program_;
};

}  // namespace input
