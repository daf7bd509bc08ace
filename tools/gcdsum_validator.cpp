// The task's input validator for a judge: exit 42 when standard input is a
// valid instance in the canonical layout, 43 otherwise with the reason on
// standard error. The same checks as gcdsum_tool validate --strict.
#include <cstdlib>

#include "tools/instance_check.h"

namespace {

[[noreturn]] void invalid(int) { std::exit(43); }

}  // namespace

int main() {
    instance_check::read_valid(true, nullptr, invalid);
    return 42;
}
