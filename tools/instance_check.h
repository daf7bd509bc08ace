// The instance checks of the package's validators: gcdsum_tool validate and
// the exported validator (tools/gcdsum_validator.cpp) read an instance file
// through here, so a judge's validator and the workbench refuse the same
// files with the same messages.
//
// read_checked: the task's contract through the programs' own reader, plus
// l <= r and nothing after the last query. canonical_departure: the layout
// published tests are written in (validate --strict).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/input.h"
#include "common/programs.h"

namespace instance_check {

using std::int64_t;
// Instance checks report as "validate: bad input: ...", under the task's own limits.
// l > r is checked here rather than by the reader, so that it too gets its position.
inline constexpr programs::Program checker{"validate", programs::contract.kind, programs::contract.n_max,
                                           programs::contract.q_max, programs::QueryOrder::any,
                                           programs::contract.answering, programs::contract.trailer,
                                           programs::contract.model};

struct Instance {
    std::vector<int64_t> a;
    std::vector<std::pair<int64_t, int64_t>> qs;  // 1-based
};

// All of standard input. A regular file is mapped, not copied: its pages
// are the file's, so a file of any size (a gigabyte of blanks before an
// instance) costs no memory of this process's own.
class StdinText {
public:
    StdinText() {
        struct stat st {};
        if (fstat(0, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            const off_t at = lseek(0, 0, SEEK_CUR);
            const std::size_t len = static_cast<std::size_t>(st.st_size - (at > 0 ? at : 0));
            void* m = len == 0 ? MAP_FAILED : mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, 0, 0);
            if (m != MAP_FAILED) {
                map_ = m;
                map_len_ = static_cast<std::size_t>(st.st_size);
                view_ = std::string_view(static_cast<const char*>(m) + (at > 0 ? at : 0), len);
                return;
            }
        }
        char buf[1 << 16];
        std::size_t got;
        while ((got = std::fread(buf, 1, sizeof buf, stdin)) > 0) owned_.append(buf, got);
        view_ = owned_;
    }
    ~StdinText() {
        if (map_ != nullptr) munmap(map_, map_len_);
    }
    StdinText(const StdinText&) = delete;
    StdinText& operator=(const StdinText&) = delete;
    std::string_view view() const { return view_; }

private:
    std::string owned_;
    void* map_ = nullptr;
    std::size_t map_len_ = 0;
    std::string_view view_;
};

inline bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Where token number `index` (0-based) starts: {offset, line, column}, or
// offset npos when there are fewer tokens.
struct Place {
    std::size_t offset = std::string::npos, end = 0;
    int64_t line = 0, column = 0;
    std::string where() const {
        return " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
    }
};

inline Place token_place(std::string_view data, int64_t index) {
    int64_t tokens = 0, line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < data.size();) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (is_space(c)) {
            if (c == '\n') {
                ++line;
                line_start = i + 1;
            }
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < data.size() && !is_space(static_cast<unsigned char>(data[j]))) ++j;
        if (tokens++ == index) return {i, j, line, static_cast<int64_t>(i - line_start + 1)};
        i = j;
    }
    return {};
}

// How a failed check ends, after its line on standard error: end(2), or
// end(3) when memory runs out (nullptr: std::exit). It must not return.
using End = void (*)(int status);

// Reads and checks an instance through the package's own reader; a
// violation ends the process with its message and exit status 2. Data after
// the last query is refused too: programs ignore it, but in an instance file
// it means n or q is not what its author meant.
inline Instance check_text(const programs::Program& limits, std::string_view data, End end) {
    input::Harness from_data;
    from_data.program = &limits;
    from_data.input = data;
    from_data.end = end;
    input::attach(from_data);
    input::TaskReader in(limits);
    Instance inst;
    const int64_t n = in.read_n(), q = in.read_q();
    inst.a.resize(n);
    for (int64_t i = 0; i < n; ++i) inst.a[i] = in.read_value(i);
    inst.qs.resize(q);
    for (int64_t k = 0; k < q; ++k) {
        inst.qs[k] = in.read_query(k);
        if (inst.qs[k].first > inst.qs[k].second)
            input::fail(limits.name, "query " + std::to_string(k + 1) + ": left end " +
                                         std::to_string(inst.qs[k].first) + " is greater than right end " +
                                         std::to_string(inst.qs[k].second) +
                                         token_place(data, 2 + n + 2 * k).where());
    }

    const Place extra = token_place(data, 2 + n + 2 * q);
    if (extra.offset != std::string::npos) {
        std::string tok(data.substr(extra.offset, std::min<std::size_t>(extra.end - extra.offset, 20)));
        for (char& ch : tok)
            if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7f) ch = '?';
        input::fail(limits.name, "data after the last query: \"" + tok +
                                     (extra.end - extra.offset > 20 ? "...\"" : "\"") + extra.where());
    }
    input::detach();
    return inst;
}

inline Instance read_checked(const programs::Program& limits, std::string* keep = nullptr, End end = nullptr) {
    const StdinText text;
    Instance inst = check_text(limits, text.view(), end);
    if (keep != nullptr) *keep = std::string(text.view());
    return inst;
}

// The canonical layout of a valid instance, as published tests are written:
// "n q", the n values, then one "l r" per line; one blank between numbers,
// no leading zeros or signs, no carriage returns, one line feed at the end.
// Returns the first departure with its place, or "".
inline std::string canonical_departure(std::string_view data, int64_t n, int64_t q) {
    std::vector<int64_t> per_line{2, n};
    for (int64_t k = 0; k < q; ++k) per_line.push_back(2);
    auto at = [](std::size_t line, std::size_t column) {
        return " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
    };
    std::size_t i = 0;
    for (std::size_t line = 1; line <= per_line.size(); ++line) {
        const std::size_t start = i;
        int64_t numbers = 0;
        for (;;) {
            const std::size_t col = i - start + 1;
            if (i == data.size()) return "no line feed at the end of the last line" + at(line, col);
            const char c = data[i];
            if (c == '\n') {
                if (i == start) return "an empty line" + at(line, 1);
                if (data[i - 1] == ' ') return "a blank at the end of the line" + at(line, col - 1);
                break;
            }
            if (c == '\r') return "a carriage return" + at(line, col);
            if (c == ' ') {
                if (i == start) return "a blank at the start of the line" + at(line, col);
                if (data[i - 1] == ' ') return "two blanks between numbers" + at(line, col);
                ++i;
                continue;
            }
            if (c != '\n' && is_space(static_cast<unsigned char>(c))) return "a tab or other space than one blank" + at(line, col);
            if (i == start || data[i - 1] == ' ') {
                ++numbers;
                if (c == '+') return "a plus sign" + at(line, col);
                if (c == '0' && i + 1 < data.size() && data[i + 1] >= '0' && data[i + 1] <= '9')
                    return "a leading zero" + at(line, col);
            }
            ++i;
        }
        const int64_t want = per_line[line - 1];
        if (numbers != want) {
            const char* what = line == 1 ? "n and q" : line == 2 ? "the n values" : "one query";
            return "line " + std::to_string(line) + " holds " + std::to_string(numbers) + " numbers, not " +
                   std::to_string(want) + " (" + what + ")" + at(line, 1);
        }
        ++i;
    }
    if (i != data.size()) return "more after the last line (only one line feed ends the input)" + at(per_line.size() + 1, 1);
    return "";
}

// validate [--strict]: the contract, and with strict the canonical layout too.
inline Instance read_valid(bool strict, std::string* keep = nullptr, End end = nullptr) {
    const StdinText text;
    const std::string_view data = text.view();
    Instance inst = check_text(checker, data, end);
    if (strict) {
        const std::string why =
            canonical_departure(data, static_cast<int64_t>(inst.a.size()), static_cast<int64_t>(inst.qs.size()));
        if (!why.empty()) {
            const std::string line = "validate: not canonical: " + why + '\n';
            std::fwrite(line.data(), 1, line.size(), stderr);
            if (end != nullptr) end(2);
            std::exit(2);
        }
    }
    if (keep != nullptr) *keep = std::string(data);
    return inst;
}

}  // namespace instance_check
