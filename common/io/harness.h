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

#include <new>

#include "common/io/failure.h"
#include "common/io/source.h"
#include "common/io/state.h"
#include "common/io/writer.h"

namespace input {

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

}  // namespace input
