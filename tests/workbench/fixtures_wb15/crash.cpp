// Stand-in: one sparse-table level too few; the checked access aborts.
#include "solve.h"
int main() {
    standin::Faults f;
    f.levels = [](int n) { return 31 - __builtin_clz(static_cast<unsigned>(n)); };
    return standin::solve(f);
}
