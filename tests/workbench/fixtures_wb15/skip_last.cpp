// Stand-in: right answers, but the last one is never printed.
#include "solve.h"
int main() {
    standin::Faults f;
    f.skip_last = true;
    return standin::solve(f);
}
