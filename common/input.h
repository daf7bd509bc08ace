// The package's one input and output layer.
//
// Reader takes whitespace-separated decimal integers from standard input and
// checks each against the range its caller names; the first violation ends
// the program with one line on standard error, "PROGRAM: bad input: WHAT",
// and exit status 2. TaskReader applies the limits of common/programs.h to a
// range gcd-sum instance. Output collects answers and writes them to standard
// output in large pieces.
//
// A token is a maximal run of non-whitespace bytes and must be an optional
// sign followed by digits; "12ab", "0x10" and stray bytes are rejected rather
// than silently split the way stream extraction would split them.
//
// Standard input is mapped when it is a regular file and read in large
// blocks otherwise; the parser keeps no line count, and a message finds its
// line and column by counting the line feeds before the token (those of
// blocks already consumed are counted when the block is dropped). An online
// program's answers are written whenever the reader is about to wait for
// more input, so a peer that sends one query at a time gets each answer
// before it sends the next.
//
// Endings, the same for every program (run() below is each program's entry):
//   0  the program returned 0
//   2  bad input, or a command-line argument (the programs take none but --help)
//   3  out of memory: "PROGRAM: out of memory"
//   4  "PROGRAM: cannot read standard input: REASON" or
//      "PROGRAM: cannot write standard output: REASON" (REASON from strerror)
// A reader of standard output that went away ends the program by SIGPIPE.
//
// In-process runs (fuzz and test harnesses, compiled with NO_PROGRAM_ENTRY):
//
//   std::string out, err;
//   input::Harness h;
//   h.program = &programs::get("gcdsum_lists");
//   h.input = bytes;          // read instead of file descriptor 0
//   h.output = &out;          // appended to instead of file descriptor 1
//   h.errors = &err;          // messages appended here instead of descriptor 2
//   h.end = my_end;           // [[noreturn]] void my_end(int status): throws or longjmps
//   input::attach(h);         // resets the layer's state; also the new-handler
//   int status = input::call(gcdsum_lists::main);  // returns after a normal end
//   input::detach();
//
// Every ending the layer causes (statuses 2, 3, 4) calls h.end instead of
// std::exit; h.end must not return. A normal end returns the program's status
// from call(), after the final flush. attach() may be called again for the
// next run without detach(); the program's own static state is its own.
// The layer's state is one per process: one run at a time.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "programs.h"

namespace input {

struct Harness {
    const programs::Program* program = nullptr;  // name in messages; online programs flush before each read
    std::string_view input;
    std::string* output = nullptr;  // nullptr: file descriptor 1
    std::string* errors = nullptr;  // nullptr: file descriptor 2
    void (*end)(int status) = nullptr;
    // Bytes handed over per read (0: a whole block): small values put token
    // and block edges everywhere.
    std::size_t chunk = 0;
};

namespace detail {

inline constexpr std::size_t block_size = std::size_t{1} << 20;
inline constexpr std::size_t out_size = std::size_t{1} << 16;

// What the reader points at before the first read: it reads as the end.
// The parser loads 8 bytes at a time, so every buffer has 8 more readable
// bytes after its end mark.
inline constexpr char no_input[16] = {};

// A place in the input: byte offset from the start, and its line and column.
struct Place {
    std::int64_t offset = -1, line = 0, column = 0;
};

struct State {
    std::string_view program = "?";
    bool online = false;
    bool attached = false;
    Harness harness;
    std::new_handler saved_handler = nullptr;

    // Input: [begin, end) is what is in memory, begin at offset base; *end is 0.
    const char* begin = no_input;
    const char* pos = no_input;
    const char* end = no_input;
    bool opened = false, eof = false;
    char* map = nullptr;
    std::size_t map_len = 0;
    std::size_t fed = 0;        // bytes of harness.input handed over
    std::int64_t base = 0;
    std::int64_t lines = 0;       // line feeds before base
    std::int64_t line_start = 0;  // offset of the first byte of the line base is in
    // Offsets of the last two numbers' first bytes, and their places once the
    // block holding them has been dropped.
    std::int64_t last = -1, previous = -1;
    Place kept[2];

    char out[out_size];
    std::size_t out_len = 0;
    bool out_failed = false;

    alignas(64) char buf[block_size + 16];
};

inline State st;

inline void write_all(int fd, const char* p, std::size_t len, bool report);

// One line on standard error.
inline void say(std::string_view line) {
    if (st.attached && st.harness.errors != nullptr) {
        st.harness.errors->append(line);
        return;
    }
    write_all(2, line.data(), line.size(), false);
}

// Every ending the layer causes goes through here.
[[noreturn]] inline void end(int status) {
    if (st.attached && st.harness.end != nullptr) {
        st.harness.end(status);
        std::abort();  // a hook that returns breaks the contract above
    }
    std::exit(status);
}

[[noreturn]] inline void io_failure(const char* what, int error) {
    std::string line(st.program);
    line += ": cannot ";
    line += what;
    line += ": ";
    line += std::strerror(error);
    line += '\n';
    say(line);
    end(4);
}

// report: a failure ends the program (standard output); otherwise it is
// ignored (standard error, where nothing could be said about it).
inline void write_all(int fd, const char* p, std::size_t len, bool report) {
    while (len > 0) {
        const ssize_t w = ::write(fd, p, len);
        if (w >= 0) {
            p += w;
            len -= static_cast<std::size_t>(w);
            continue;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // Someone made the descriptor non-blocking: wait as a blocking one would.
            pollfd pf{fd, POLLOUT, 0};
            if (::poll(&pf, 1, -1) >= 0 || errno == EINTR) continue;
        }
        if (!report) return;
        st.out_failed = true;
        io_failure("write standard output", errno);
    }
}

inline void flush_out() {
    if (st.out_len == 0) return;
    const std::size_t len = st.out_len;
    st.out_len = 0;
    if (st.attached && st.harness.output != nullptr)
        st.harness.output->append(st.out, len);
    else
        write_all(1, st.out, len, true);
}

[[noreturn]] inline void out_of_memory() {
    // Answers already given still go out; the buffer needs no allocation.
    std::set_new_handler(nullptr);
    if (!st.out_failed) flush_out();
    std::string_view name = st.program;
    char line[128];
    if (name.size() > sizeof line - 16) name = name.substr(0, sizeof line - 16);
    std::memcpy(line, name.data(), name.size());
    std::memcpy(line + name.size(), ": out of memory\n", 16);
    if (st.attached && st.harness.errors != nullptr)
        st.harness.errors->append(line, name.size() + 16);  // may fail: then the harness's own new fails
    else
        write_all(2, line, name.size() + 16, false);
    end(3);
}

inline void new_handler() { out_of_memory(); }

// Line feeds in [p, e), and the last one: 16 bytes compared at a time, the
// lane counts summed before they can wrap.
inline std::int64_t count_lines(const char* p, const char* e, const char*& last_feed) {
    using bytes = unsigned char __attribute__((vector_size(16)));
    // The last one: back from the end, 8 bytes tested at a time.
    const char* q = e;
    for (; q - p >= 8; q -= 8) {
        std::uint64_t w;
        std::memcpy(&w, q - 8, 8);
        constexpr std::uint64_t low7 = 0x7f7f7f7f7f7f7f7fULL;
        const std::uint64_t x = w ^ 0x0a0a0a0a0a0a0a0aULL;
        if ((~(((x & low7) + low7) | x) & ~low7) != 0) break;  // a zero byte of x: a line feed
    }
    while (q > p)
        if (*--q == '\n') {
            last_feed = q;
            break;
        }
    std::int64_t count = 0;
    while (e - p >= 16) {
        bytes lanes{};
        const char* const stop = p + 16 * std::min<std::size_t>(255, static_cast<std::size_t>(e - p) / 16);
        for (; p < stop; p += 16) {
            bytes w;
            std::memcpy(&w, p, 16);
            lanes -= (w == '\n');  // true is all ones: minus one
        }
        for (int i = 0; i < 16; ++i) count += lanes[i];
    }
    for (; p < e; ++p) count += *p == '\n';
    return count;
}

// Advances the line count of st over [from, to), which is in memory at or
// after base; line_start becomes an offset.
inline void count_into(const char* from, const char* to, std::int64_t& lines, std::int64_t& line_start) {
    const char* feed = nullptr;
    lines += count_lines(from, to, feed);
    if (feed != nullptr) line_start = st.base + (feed - st.begin) + 1;
}

inline Place place_of(std::int64_t offset) {
    for (const Place& k : st.kept)
        if (k.offset == offset) return k;
    std::int64_t lines = st.lines, line_start = st.line_start;
    count_into(st.begin, st.begin + (offset - st.base), lines, line_start);
    return {offset, lines + 1, offset - line_start + 1};
}

// Drops [begin, end): counts its line feeds and keeps the places of the last
// two numbers if they are in it.
inline void drop_block() {
    const std::int64_t stop = st.base + (st.end - st.begin);
    Place kept[2];
    int n = 0;
    const char* counted = st.begin;
    // previous < last: one pass over the block, stopping at each.
    for (const std::int64_t mark : {st.previous, st.last}) {
        if (mark < 0) continue;
        if (mark >= st.base && mark < stop) {
            const char* at = st.begin + (mark - st.base);
            count_into(counted, at, st.lines, st.line_start);
            counted = at;
            kept[n++] = {mark, st.lines + 1, mark - st.line_start + 1};
        } else {
            for (const Place& k : st.kept)
                if (k.offset == mark) kept[n++] = k;
        }
    }
    st.kept[0] = kept[0];
    st.kept[1] = kept[1];
    count_into(counted, st.end, st.lines, st.line_start);
    st.base = stop;
}

// Standard input as one mapping when it is a regular file: no copy, and the
// whole of it stays in memory for messages. The rest of the file's last page
// and one page after it read as zeros: the end mark and the parser's slack.
inline bool map_input() {
    struct stat s;
    if (::fstat(0, &s) != 0 || !S_ISREG(s.st_mode)) return false;
    const off_t at = ::lseek(0, 0, SEEK_CUR);
    if (at < 0 || s.st_size <= at) return false;
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const auto from = static_cast<std::size_t>(at) / page * page;
    const auto len = static_cast<std::size_t>(s.st_size) - from;
    const std::size_t reserve = (len + page - 1) / page * page + page;
    void* area = ::mmap(nullptr, reserve, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) return false;
#ifdef MAP_POPULATE
    constexpr int populate = MAP_POPULATE;  // one fault-in pass instead of a fault per few pages
#else
    constexpr int populate = 0;
#endif
    if (::mmap(area, len, PROT_READ, MAP_PRIVATE | MAP_FIXED | populate, 0, static_cast<off_t>(from)) == MAP_FAILED) {
        ::munmap(area, reserve);
        return false;
    }
    st.map = static_cast<char*>(area);
    st.map_len = reserve;
    st.begin = st.pos = st.map + (static_cast<std::size_t>(at) - from);
    st.end = st.map + len;
    st.eof = true;
    return true;
}

// Reads the next block; false at the end of the input.
inline bool refill() {
    if (!st.opened) {
        st.opened = true;
        if (!st.attached && map_input()) return st.end != st.pos;
        st.begin = st.pos = st.end = st.buf;
    }
    if (st.eof) return false;
    if (st.online) flush_out();
    drop_block();
    std::size_t got = 0;
    if (st.attached) {
        std::size_t want = st.harness.input.size() - st.fed;
        if (want > block_size) want = block_size;
        if (st.harness.chunk != 0 && want > st.harness.chunk) want = st.harness.chunk;
        std::memcpy(st.buf, st.harness.input.data() + st.fed, want);
        st.fed += want;
        got = want;
    } else {
        for (;;) {
            const ssize_t r = ::read(0, st.buf, block_size);
            if (r >= 0) {
                got = static_cast<std::size_t>(r);
                break;
            }
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd pf{0, POLLIN, 0};
                if (::poll(&pf, 1, -1) >= 0 || errno == EINTR) continue;
            }
            io_failure("read standard input", errno);
        }
    }
    st.begin = st.pos = st.buf;
    st.end = st.buf + got;
    st.buf[got] = 0;
    if (got == 0) st.eof = true;
    return got != 0;
}

inline void reset() {
    if (st.map != nullptr) ::munmap(st.map, st.map_len);
    st.map = nullptr;
    st.map_len = 0;
    st.begin = st.pos = st.end = no_input;
    st.opened = st.eof = false;
    st.fed = 0;
    st.base = st.lines = st.line_start = 0;
    st.last = st.previous = -1;
    st.kept[0] = st.kept[1] = Place{};
    st.out_len = 0;
    st.out_failed = false;
}

inline void set_program(const programs::Program& p) {
    st.program = p.name;
    st.online = p.answering == programs::Answering::online;
}

}  // namespace detail

// Collects output bytes; written out when full, when an online program's
// reader is about to wait, before a message, and at the end.
class Output {
public:
    Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    // A program that ends by std::exit on its own still hands over its answers.
    // Nothing is reported from here: the process is already ending.
    ~Output() {
        detail::State& s = detail::st;
        if (s.out_len != 0 && !s.attached && !s.out_failed) detail::write_all(1, s.out, s.out_len, false);
        s.out_len = 0;
    }

    void put(char c) {
        if (detail::st.out_len == detail::out_size) detail::flush_out();
        detail::st.out[detail::st.out_len++] = c;
    }
    void str(std::string_view s) {
        for (char c : s) put(c);
    }
    void num(std::int64_t v) {
        if (detail::out_size - detail::st.out_len < 32) detail::flush_out();
        char* p = detail::st.out + detail::st.out_len;
        std::uint64_t u = static_cast<std::uint64_t>(v);
        if (v < 0) {
            *p++ = '-';
            u = 0 - u;
        }
        detail::st.out_len = static_cast<std::size_t>(digits(p, u) - detail::st.out);
    }
    void flush() { detail::flush_out(); }

private:
    static void store8(char* p, std::uint64_t w) { std::memcpy(p, &w, 8); }

    // Digits of x < 10^8, at least 1.
    static int length8(std::uint64_t x) {
        static constexpr std::uint32_t tens[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        // floor(log10(x)) + 1 from the bit length, one comparison to correct it.
        const int guess = static_cast<int>((std::bit_width(x | 1) * 1233) >> 12);
        return guess + ((x | 1) >= tens[guess]);
    }

    // The eight decimal digits of x < 10^8 (leading zeros included) as
    // ASCII, the first in the lowest byte: the halves, quarters and digits
    // are split in parallel lanes with multiplications instead of a loop
    // of divisions.
    [[gnu::always_inline]] static std::uint64_t ascii8(std::uint64_t x) {
        std::uint64_t m = x / 10000 | (x % 10000) << 32;
        std::uint64_t h = ((m * 10486) >> 20) & 0x0000007F0000007FULL;  // lane / 100, lanes < 10^4
        m = h | (m - h * 100) << 16;
        h = ((m * 103) >> 10) & 0x000F000F000F000FULL;  // lane / 10, lanes < 100
        m = h | (m - h * 10) << 8;
        return m | 0x3030303030303030ULL;
    }

    // Writes u in decimal at p (8-byte stores, up to 8 bytes past the end);
    // returns the end.
    static char* digits(char* p, std::uint64_t u) {
        if constexpr (std::endian::native != std::endian::little) {
            char t[20];
            int n = 0;
            do t[n++] = static_cast<char>('0' + u % 10);
            while ((u /= 10) != 0);
            while (n > 0) *p++ = t[--n];
            return p;
        }
        constexpr std::uint64_t e8 = 100000000;
        if (u < e8) {
            const int len = length8(u);
            store8(p, ascii8(u) >> (8 * (8 - len)));
            return p + len;
        }
        if (u < e8 * e8) {
            const std::uint64_t hi = u / e8;
            const int len = length8(hi);
            store8(p, ascii8(hi) >> (8 * (8 - len)));
            store8(p + len, ascii8(u % e8));
            return p + len + 8;
        }
        const std::uint64_t top = u / (e8 * e8), rest = u % (e8 * e8);
        const int len = length8(top);
        store8(p, ascii8(top) >> (8 * (8 - len)));
        store8(p + len, ascii8(rest / e8));
        store8(p + len + 8, ascii8(rest % e8));
        return p + len + 16;
    }
};

inline Output& out() {
    static Output o;
    return o;
}

[[noreturn]] inline void fail(std::string_view program, std::string_view what) {
    if (!detail::st.out_failed) detail::flush_out();
    std::string line(program);
    line += ": bad input: ";
    line += what;
    line += '\n';
    detail::say(line);
    detail::end(2);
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

// Reads a range gcd-sum instance under one program's limits.
class TaskReader {
public:
    explicit TaskReader(const programs::Program& p) : program_(p), in_(p.name) {}

    std::int64_t read_n() { return n_ = in_.number({"n"}, 1, program_.n_max); }
    std::int64_t read_q() { return in_.number({"q"}, 0, program_.q_max); }

    // Value i, 0-based. Also refuses an array whose products gcd × sum could
    // leave the signed 64-bit range (possible from 256204 values on).
    [[gnu::always_inline]] std::int64_t read_value(std::int64_t i) {
        const std::int64_t v = in_.number({"value", i + 1}, programs::value_min, programs::value_max);
        sum_ += v;
        if (v > max_) {
            max_ = v;
            sum_limit_ = std::numeric_limits<std::int64_t>::max() / max_;
        }
        if (sum_ > sum_limit_) too_large(i);
        return v;
    }

    // Query k, 0-based; positions come back 1-based as read.
    [[gnu::always_inline]] std::pair<std::int64_t, std::int64_t> read_query(std::int64_t k) {
        const std::int64_t l = in_.number({"query", k + 1, "left end"}, 1, n_);
        const std::int64_t r = in_.number({"query", k + 1, "right end"}, 1, n_);
        if (l > r && program_.order == programs::QueryOrder::ordered) reversed(k, l, r);
        return {l, r};
    }

    // A query peeked, and where it lies in the input.
    struct Peeked {
        std::pair<std::int64_t, std::int64_t> query;
        const char* left;   // the first bytes of its two ends
        const char* right;
        const char* after;  // the byte after it
        std::int64_t base;  // the input's offset at the start of the block both lie in
    };

    // Up to max of the queries after those it gave before, as read_query
    // will return them, without reading them and without waiting for input
    // (see Reader::peek); stops before the first one read_query would refuse.
    // For looking ahead; a caller asks for no more than the instance has.
    int peek_queries(Peeked* out, int max) {
        const detail::State& s = detail::st;
        std::int64_t ends[2 * max_peek];
        const char* start[2 * max_peek];
        const char* after[2 * max_peek];
        if (max > max_peek) max = max_peek;
        // The place after the last query peeked holds while its block does
        // and the reader has not gone past it.
        const char* from = peeked_ != nullptr && peeked_base_ == s.base && s.pos <= peeked_ ? peeked_ : s.pos;
        int got = Reader::peek(from, ends, start, after, 2 * max) / 2;
        for (int k = 0; k < got; ++k) {
            const std::int64_t l = ends[2 * k], r = ends[2 * k + 1];
            if (l < 1 || l > n_ || r < 1 || r > n_ || (l > r && program_.order == programs::QueryOrder::ordered)) {
                got = k;
                break;
            }
            out[k] = {{l, r}, start[2 * k], start[2 * k + 1], after[2 * k + 1], s.base};
        }
        if (got != 0) {
            peeked_ = after[2 * got - 1];
            peeked_base_ = s.base;
        }
        return got;
    }

    // Reads query k as read_query(k) would, taking it from p, its peek,
    // when the reader has not gone past it and its block is still in memory:
    // only blanks lie between the reader and a query peeked since.
    std::pair<std::int64_t, std::int64_t> read_query(std::int64_t k, const Peeked& p) {
        detail::State& s = detail::st;
        if (p.base != s.base || s.pos > p.left) return read_query(k);
        // As number() leaves them after the right end.
        s.previous = s.base + (p.left - s.begin);
        s.last = s.base + (p.right - s.begin);
        s.pos = p.after;
        return p.query;
    }
    static constexpr int max_peek = 64;

    Reader& reader() { return in_; }

private:
    [[noreturn, gnu::noinline, gnu::cold]] void too_large(std::int64_t i) {
        in_.fail(Item{"value", i + 1}.text() + ": the values so far let gcd x sum exceed the 64-bit answer range");
    }
    [[noreturn, gnu::noinline, gnu::cold]] void reversed(std::int64_t k, std::int64_t l, std::int64_t r) {
        const auto [line, column] = in_.previous_place();
        in_.fail(Item{"query", k + 1}.text() + ": left end " + std::to_string(l) + " is greater than right end " +
                 std::to_string(r) + " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")");
    }

    const programs::Program& program_;
    Reader in_;
    std::int64_t n_ = 0;
    std::int64_t sum_ = 0;
    std::int64_t max_ = 0;
    std::int64_t sum_limit_ = 0;  // the largest sum whose product with max_ fits
    const char* peeked_ = nullptr;
    std::int64_t peeked_base_ = -1;
};

// The queries from the next one on that have already arrived, up to
// `ahead` of them, for an online program to fetch what their answers will
// read while it answers strictly in order; read(k) then reads query k. It never waits: over a pipe fed
// one query at a time it sees nothing ahead, and the program answers as
// without it. `ahead` is a power of two up to TaskReader::max_peek.
template <int ahead>
class Lookahead {
    static_assert(ahead > 0 && (ahead & (ahead - 1)) == 0 && ahead <= TaskReader::max_peek);

public:
    Lookahead(TaskReader& in, std::int64_t q) : in_(in), q_(q) {}

    // Called before query k is read: takes in what has arrived of k … k + ahead − 1.
    void advance(std::int64_t k) {
        if (known_ < k) known_ = k;
        while (known_ < q_ && known_ < k + ahead) {
            const std::int64_t slot = known_ & (ahead - 1);
            const std::int64_t want = std::min({k + ahead - known_, q_ - known_, ahead - slot});
            const int got = in_.peek_queries(ring_ + slot, static_cast<int>(want));
            known_ += got;
            if (got < want) break;
        }
    }
    // Query j (k ≤ j < k + ahead after advance(k)), or null if it has not arrived.
    const std::pair<std::int64_t, std::int64_t>* at(std::int64_t j) const {
        return j < known_ ? &ring_[j & (ahead - 1)].query : nullptr;
    }
    // Query k, after advance(k): read_query(k), parsed once if it was peeked.
    std::pair<std::int64_t, std::int64_t> read(std::int64_t k) {
        return k < known_ ? in_.read_query(k, ring_[k & (ahead - 1)]) : in_.read_query(k);
    }

private:
    TaskReader& in_;
    std::int64_t q_;
    std::int64_t known_ = 0;
    TaskReader::Peeked ring_[ahead];
};

// ---------------------------------------------------------------- endings

// The final flush; status 4 if standard output could not take everything.
inline int finish(int status) {
    if (!detail::st.out_failed) detail::flush_out();
    return status;
}

// For a harness: resets the layer and routes input, output and endings as h says.
inline void attach(const Harness& h) {
    const bool first = !detail::st.attached;
    detail::reset();
    detail::st.harness = h;
    detail::st.attached = true;
    if (h.program != nullptr)
        detail::set_program(*h.program);
    else
        detail::st.program = "?", detail::st.online = false;
    std::new_handler previous = std::set_new_handler(detail::new_handler);
    if (first) detail::st.saved_handler = previous;
}

inline void detach() {
    detail::reset();
    detail::st.attached = false;
    detail::st.harness = Harness{};
    std::set_new_handler(detail::st.saved_handler);
    detail::st.saved_handler = nullptr;
}

// Runs a program's entry and its final flush.
inline int call(int (*entry)()) { return finish(entry()); }

// Out of memory outside a standard allocation (a mapping that failed).
[[noreturn]] inline void out_of_memory() { detail::out_of_memory(); }

namespace detail {

inline std::string usage(const programs::Program& p) { return "usage: " + std::string(p.name) + " < INPUT"; }

inline std::string help(const programs::Program& p) {
    auto num = [](std::int64_t v) { return std::to_string(v); };
    std::string s = usage(p) + "\n\n";
    if (p.name == "sumdiff") {
        s += "Reads three signed 32-bit integers from standard input and writes the first\n"
             "plus the second minus the third, wrapped to signed 32 bits, and a line feed.\n";
    } else if (p.name == "cyclewalk") {
        s += "Reads n, k and positions p_1 ... p_n from standard input: 1 <= n <= " + num(p.n_max) +
             ",\n"
             "k signed 32-bit, each p_j in 1 ... n. Writes, for every start i = 1 ... n,\n"
             "floor(k / n) x n(n + 1)/2 plus the positions reached by the k mod n moves\n"
             "i -> q(i) -> q(q(i)) ..., q the inverse of p; each number followed by a\n"
             "blank, then one line feed.\n";
    } else {
        s += "Reads a range gcd-sum instance from standard input: n and q, the n values,\n"
             "then q queries l r, decimal integers separated by whitespace. Writes one line\n"
             "per query, in input order: ";
        s += p.kind == programs::Kind::exact
                 ? "the largest gcd x sum over the sub-ranges of l ... r.\n"
                 : "the largest gcd x sum over a restricted family of\n"
                   "the sub-ranges of l ... r, which can be less than the largest over all.\n";
        if (p.answering == programs::Answering::online)
            s += "Each answer is written before the next query is read.\n";
        if (p.trailer == programs::Trailer::line_feed) s += "One more line feed follows the answers.\n";
        s += "\nLimits: n in 1 ... " + num(p.n_max) + ", q in 0 ... " + num(p.q_max) + ", values in " +
             num(programs::value_min) + " ... " + num(programs::value_max) + ",\nqueries " +
             (p.order == programs::QueryOrder::ordered ? "1 <= l <= r <= n" : "1 <= l, r <= n (l > r answers 0)") +
             ";\n"
             "the sum of the values times the largest of them within signed 64 bits.\n";
    }
    s += "\n"
         "Exit status:\n"
         "  0  done\n"
         "  2  bad input (one line on standard error says what and where), or an\n"
         "     argument other than --help\n"
         "  3  out of memory\n"
         "  4  standard input cannot be read or standard output cannot be written\n";
    return s;
}

}  // namespace detail

// A program's entry: int main(int argc, char** argv) { return input::run(programs::get("x"), argc, argv, x::main); }
inline int run(const programs::Program& p, int argc, char** argv, int (*entry)()) {
    detail::set_program(p);
    std::set_new_handler(detail::new_handler);
    if (argc > 1) {
        if (argc == 2 && std::string_view(argv[1]) == "--help") {
            out().str(detail::help(p));
            return finish(0);
        }
        detail::say(std::string(p.name) + ": unknown argument \"" + argv[1] + "\"; " + detail::usage(p) + " (" +
                    std::string(p.name) + " --help says more)\n");
        return 2;
    }
    return call(entry);
}

}  // namespace input
