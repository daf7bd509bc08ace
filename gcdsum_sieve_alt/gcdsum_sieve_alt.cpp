// The range gcd-sum task: for each query (l, r) on a[1 … n], the largest
// gcd(a[i … j]) × (a[i] + … + a[j]) over l ≤ i ≤ j ≤ r.
// Range gcd-sum over a restricted family: gcdsum_sieve's forward pass alone,
// so each query gets the best of its whole range and of the maximal gcd runs
// inside it. Below the task's answer when every best sub-range starts after l
// and ends at r < n with its gcd dividing a[r + 1]; smallest such instance:
// a = [1, 2, 2], query (1, 2) prints 3, not 4. Cost: gcdsum_sieve's, one pass.
namespace gcdsum_sieve_alt {
inline constexpr char unit_file[] = __FILE__;
}

#define GCDSUM_SIEVE_NAME gcdsum_sieve_alt
#define GCDSUM_SIEVE_PASSES 1
#include "gcdsum_sieve/gcdsum_sieve.cpp"

#ifndef NO_PROGRAM_ENTRY
int main(int argc, char** argv) {
    return input::run(programs::get("gcdsum_sieve_alt"), argc, argv, gcdsum_sieve_alt::main, task::about);
}
#endif
