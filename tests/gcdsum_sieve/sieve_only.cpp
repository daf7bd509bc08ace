// The sieve of a gcdsum_sieve run and nothing else: the floor a run on a tiny
// instance is measured against.
#include "gcdsum_sieve/gcdsum_sieve.cpp"

int main() {
    gcdsum_sieve::sieve();
    return gcdsum_sieve::smallest_prime(gcdsum_sieve::sieve_max) == 2 ? 0 : 1;
}
