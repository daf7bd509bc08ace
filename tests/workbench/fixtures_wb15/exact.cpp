// Stand-in: the shared core with no fault (a correct outside solution).
#include "solve.h"
int main() { return standin::solve({}); }
