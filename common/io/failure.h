// The endings that first hand over the answers given so far: bad input
// (status 2, "PROGRAM: bad input: WHAT") and out of memory (status 3), the
// latter also as the new-handler, without allocating.
#pragma once

#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "common/io/descriptor.h"
#include "common/io/ending.h"
#include "common/io/state.h"
#include "common/io/status.h"
#include "common/io/writer.h"

namespace input {
namespace detail {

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
        write_all(2, line, name.size() + 16);
    end(status::out_of_memory);
}

inline void new_handler() { out_of_memory(); }

}  // namespace detail

[[noreturn]] inline void fail(std::string_view program, std::string_view what) {
    if (!detail::st.out_failed) detail::flush_out();
    std::string line(program);
    line += ": bad input: ";
    line += what;
    line += '\n';
    detail::say(line);
    detail::end(status::bad_input);
}

// Out of memory outside a standard allocation (a mapping that failed).
[[noreturn]] inline void out_of_memory() { detail::out_of_memory(); }

}  // namespace input
