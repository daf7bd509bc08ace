// What containment costs a run: the same program on the same input, run
// contained as the stress engine runs it (one contain::Session, a run of
// it each time) and spawned bare (posix_spawn and waitpid), taking turns,
// so that both meet the same machine.
//
//   spawn_cost RUNS PROGRAM [ARG...] < input
//
// prints the containment that ran, the median wall time a run of each, the
// median of the paired differences (the containment's own cost a run) and
// the mean CPU time a run of each (the program's, and for the contained run
// the containment's work in this process and the run's init), in
// microseconds.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/bare_spawn.h"
#include "tools/contain/contain.h"

namespace {

[[noreturn]] void die(const char* what) {
    std::fprintf(stderr, "spawn_cost: %s\n", what);
    std::exit(2);
}

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds of this process and of every process it waited for.
double cpu_now() {
    double s = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage ru{};
        getrusage(who, &ru);
        s += static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
             static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
    }
    return s;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) die("usage: spawn_cost RUNS PROGRAM [ARG...] < input");
    const int runs = std::atoi(argv[1]);
    if (runs < 1) die("RUNS must be at least 1");
    char out_path[] = "/tmp/spawn_cost.XXXXXX";
    const int out = mkstemp(out_path);
    const int err = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (out < 0 || err < 0) die("cannot open the output files");
    unlink(out_path);
    contain::Session session;
    contain::Command cmd;
    cmd.argv = argv + 2;
    cmd.in = 0;
    cmd.out = out;
    cmd.err = err;
    cmd.limits = {10, 5, 1024, 4096, 8, 64 << 20};  // the workbench's defaults
    std::vector<double> contained, bare, extra;
    double cpu[2] = {0, 0};  // contained, bare
    for (int k = 0; k < runs; ++k) {
        double t[2] = {0, 0};
        for (int turn = 0; turn < 2; ++turn) {
            const bool contain = (turn == 0) == (k % 2 == 0);
            lseek(0, 0, SEEK_SET);
            lseek(out, 0, SEEK_SET);
            if (ftruncate(out, 0) != 0) die("cannot empty the output");
            const double start = now(), cpu_start = cpu_now();
            if (contain) {
                const contain::Result r = session.run(cmd);
                if (r.end != contain::End::exit || r.code != 0) die("the contained run failed");
            } else {
                const int status = bench::bare_run(argv + 2, -1, out, err);
                if (status < 0) die("cannot spawn");
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) die("the bare run failed");
            }
            t[contain ? 0 : 1] = now() - start;
            cpu[contain ? 0 : 1] += cpu_now() - cpu_start;
        }
        contained.push_back(t[0] * 1e6);
        bare.push_back(t[1] * 1e6);
        extra.push_back((t[0] - t[1]) * 1e6);
    }
    std::printf("containment %s runs %d contained_us %.0f bare_us %.0f cost_us %.0f contained_cpu_us %.0f "
                "bare_cpu_us %.0f\n",
                session.containment().c_str(), runs, median(contained), median(bare), median(extra), cpu[0] / runs * 1e6,
                cpu[1] / runs * 1e6);
    return 0;
}
