// The layer's one state per process: the input in memory, the output
// buffer, the program's name in messages, and the harness that can stand in
// for descriptors 0, 1 and 2 (common/io/harness.h). One run at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "common/programs.h"

namespace input {

// What an in-process run reads, where its output and messages go, and how
// it ends (common/io/harness.h).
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

inline void set_program(const programs::Program& p) {
    st.program = p.name;
    st.online = p.answering == programs::Answering::online;
}

}  // namespace detail
}  // namespace input
