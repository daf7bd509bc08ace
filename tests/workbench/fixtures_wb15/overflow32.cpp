// Stand-in: products gcd × sum taken modulo 2^32.
#include "solve.h"
int main() {
    standin::Faults f;
    f.product = [](standin::i64 g, standin::i64 sum) {
        return static_cast<standin::i64>(static_cast<unsigned>(g) * static_cast<unsigned>(sum));
    };
    return standin::solve(f);
}
