// The package's one input and output layer.
//
// Reader takes whitespace-separated decimal integers from the standard input
// stream's buffer and checks each against the range its caller names; the
// first violation ends the program with one line on standard error,
// "PROGRAM: bad input: WHAT", and exit status 2. TaskReader applies the limits
// of common/programs.h to a range gcd-sum instance. Output collects answers
// and hands them to the standard output stream in large pieces.
//
// A token is a maximal run of non-whitespace bytes and must be an optional
// sign followed by digits; "12ab", "0x10" and stray bytes are rejected rather
// than silently split the way stream extraction would split them.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "programs.h"

namespace input {

// Collects output bytes; flushed into std::cout's buffer when full, at exit
// and before a bad-input message.
class Output {
public:
    Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output() { flush(); }

    void put(char c) {
        if (len_ == sizeof buf_) flush();
        buf_[len_++] = c;
    }
    void str(std::string_view s) {
        for (char c : s) put(c);
    }
    void num(std::int64_t v) {
        if (sizeof buf_ - len_ < 24) flush();
        len_ = static_cast<std::size_t>(std::to_chars(buf_ + len_, buf_ + sizeof buf_, v).ptr - buf_);
    }
    void flush() {
        if (len_ != 0) std::cout.rdbuf()->sputn(buf_, static_cast<std::streamsize>(len_));
        len_ = 0;
    }

private:
    char buf_[1 << 16];
    std::size_t len_ = 0;
};

// Built on first use, after main has set the streams up as it wants them.
inline Output& out() {
    static Output o;
    return o;
}

[[noreturn]] inline void fail(std::string_view program, std::string_view what) {
    out().flush();
    std::cout.flush();
    std::cerr << program << ": bad input: " << what << '\n';
    std::cerr.flush();
    std::exit(2);
}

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

    // The next integer; it must lie in lo … hi.
    std::int64_t number(const Item& item, std::int64_t lo, std::int64_t hi) {
        int c = get();
        while (is_space(c)) c = get();
        if (c < 0) fail(item.text() + " is missing: the input ends before it");
        const std::int64_t line = last_line_ = line_;
        const std::int64_t column = last_column_ = offset_ - line_start_;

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
        for (; c >= 0 && !is_space(c); c = get()) {
            keep(c);
            if (c < '0' || c > '9') {
                junk = true;
                continue;
            }
            digits = true;
            const auto d = static_cast<std::uint64_t>(c - '0');
            if (magnitude > (std::uint64_t{1} << 63) / 10 ||
                magnitude * 10 + d > (std::uint64_t{1} << 63))
                huge = true;
            else
                magnitude = magnitude * 10 + d;
        }
        const std::string_view token(kept, kept_len);
        auto where = [&] {
            return " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
        };
        if (junk || !digits) fail(item.subject(quoted(token, token_len > kept_len)) + " is not an integer" + where());
        const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
        if (huge || magnitude > limit) fail(item.subject(quoted(token, token_len > kept_len)) + " does not fit in 64 bits" + where());
        const std::int64_t v = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
        if (v < lo || v > hi)
            fail(item.subject(std::to_string(v)) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi) +
                 where());
        return v;
    }

    [[noreturn]] void fail(std::string_view what) const { input::fail(program_, what); }

    // Line and column of the last number read.
    std::pair<std::int64_t, std::int64_t> last_place() const { return {last_line_, last_column_}; }

private:
    static bool is_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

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

    int get() {
        if (pos_ == len_) {
            if (eof_) return -1;
            len_ = static_cast<std::size_t>(std::cin.rdbuf()->sgetn(buf_, sizeof buf_));
            pos_ = 0;
            if (len_ == 0) {
                eof_ = true;
                return -1;
            }
        }
        ++offset_;
        const int c = static_cast<unsigned char>(buf_[pos_++]);
        if (c == '\n') {
            ++line_;
            line_start_ = offset_;
        }
        return c;
    }

    std::string_view program_;
    char buf_[1 << 16];
    std::size_t pos_ = 0, len_ = 0;
    bool eof_ = false;
    std::int64_t line_ = 1;
    std::int64_t offset_ = 0;      // bytes consumed so far
    std::int64_t line_start_ = 0;  // offset of the first byte of the current line
    std::int64_t last_line_ = 0, last_column_ = 0;
};

// Reads a range gcd-sum instance under one program's limits.
class TaskReader {
public:
    explicit TaskReader(const programs::Program& p) : program_(p), in_(p.name) {}

    std::int64_t read_n() { return n_ = in_.number({"n"}, 1, program_.n_max); }
    std::int64_t read_q() { return in_.number({"q"}, 0, program_.q_max); }

    // Value i, 0-based. Also refuses an array whose products gcd × sum could
    // leave the signed 64-bit range (possible from 256204 values on).
    std::int64_t read_value(std::int64_t i) {
        const std::int64_t v = in_.number({"value", i + 1}, programs::value_min, programs::value_max);
        sum_ += v;
        if (v > max_) {
            max_ = v;
            sum_limit_ = std::numeric_limits<std::int64_t>::max() / max_;
        }
        if (sum_ > sum_limit_)
            in_.fail(Item{"value", i + 1}.text() +
                     ": the values so far let gcd x sum exceed the 64-bit answer range");
        return v;
    }

    // Query k, 0-based; positions come back 1-based as read.
    std::pair<std::int64_t, std::int64_t> read_query(std::int64_t k) {
        const std::int64_t l = in_.number({"query", k + 1, "left end"}, 1, n_);
        const auto [line, column] = in_.last_place();
        const std::int64_t r = in_.number({"query", k + 1, "right end"}, 1, n_);
        if (l > r && program_.order == programs::QueryOrder::ordered)
            in_.fail(Item{"query", k + 1}.text() + ": left end " + std::to_string(l) + " is greater than right end " +
                     std::to_string(r) + " (line " + std::to_string(line) + ", column " + std::to_string(column) +
                     ")");
        return {l, r};
    }

    Reader& reader() { return in_; }

private:
    const programs::Program& program_;
    Reader in_;
    std::int64_t n_ = 0;
    std::int64_t sum_ = 0;
    std::int64_t max_ = 0;
    std::int64_t sum_limit_ = 0;  // the largest sum whose product with max_ fits
};

}  // namespace input
