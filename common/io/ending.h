// How a program ends on its own: a line on standard error and a status of
// common/io/status.h, through the harness's hook when one is attached.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/io/descriptor.h"
#include "common/io/state.h"
#include "common/io/status.h"

namespace input::detail {

// One line on standard error.
inline void say(std::string_view line) {
    if (st.attached && st.harness.errors != nullptr) {
        st.harness.errors->append(line);
        return;
    }
    write_all(2, line.data(), line.size());
}

// Every ending the layer causes goes through here; status is one of status.h.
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
    end(status::io_failure);
}

}  // namespace input::detail
