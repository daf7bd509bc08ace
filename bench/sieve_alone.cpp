// gcdsum_sieve's smallest-prime-factor sieve and nothing else, with the same
// static tables: the yardstick of the sieve pair's fixed cost.
#define NO_PROGRAM_ENTRY
#include "gcdsum_sieve/gcdsum_sieve.cpp"

int main() {
    gcdsum_sieve::sieve();
    return gcdsum_sieve::smallest_prime(gcdsum_sieve::sieve_max) == 2 ? 0 : 1;  // 6000010 is even
}
