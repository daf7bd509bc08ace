// Touches MIB mebibytes over THREADS threads, then exits while they all
// still run: the reaping of such a process can be reported before its
// memory is freed.
//
//   threads_at_exit THREADS MIB
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <unistd.h>

int main(int argc, char** argv) {
    const int threads = argc == 3 ? std::atoi(argv[1]) : 0;
    const long mib = argc == 3 ? std::atol(argv[2]) : 0;
    if (threads < 1 || threads > 64 || mib < 1 || mib > 4096) {
        std::fputs("threads_at_exit: usage: threads_at_exit THREADS(1-64) MIB(1-4096)\n", stderr);
        return 2;
    }
    static std::atomic<int> touched{0};
    for (int t = 0; t < threads; ++t)
        std::thread([=] {
            const size_t n = static_cast<size_t>(mib) * 1048576 / static_cast<size_t>(threads);
            volatile char* p = static_cast<char*>(std::malloc(n));
            if (p == nullptr) std::abort();
            for (size_t i = 0; i < n; i += 4096) p[i] = 1;
            touched.fetch_add(1);
            for (;;) pause();
        }).detach();
    while (touched.load() < threads) usleep(100);
    std::exit(0);
}
