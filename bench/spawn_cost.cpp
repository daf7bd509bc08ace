// What containment costs a run: the same program on the same input, run
// contained as the stress engine runs it (tools/engine/contain.h) and
// spawned bare (posix_spawn and waitpid), taking turns, so that both meet
// the same machine.
//
//   spawn_cost RUNS PROGRAM [ARG...] < input
//
// prints the median wall time a run of each, and the median of the paired
// differences (the containment's own cost a run), in microseconds.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/engine/contain.h"

extern char** environ;

namespace {

[[noreturn]] void die(const char* what) {
    std::fprintf(stderr, "spawn_cost: %s\n", what);
    std::exit(2);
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
    engine::Runner runner;
    engine::Limits limits;
    limits.wall_s = 10;
    limits.cpu_s = 5;
    limits.mem_mib = 1024;
    limits.space_mib = 4096;
    limits.stack_mib = 8;
    limits.output_bytes = 64 << 20;
    std::vector<double> contained, bare, extra;
    for (int k = 0; k < runs; ++k) {
        double t[2] = {0, 0};
        for (int turn = 0; turn < 2; ++turn) {
            const bool contain = (turn == 0) == (k % 2 == 0);
            lseek(0, 0, SEEK_SET);
            lseek(out, 0, SEEK_SET);
            if (ftruncate(out, 0) != 0) die("cannot empty the output");
            const double start = engine::monotonic();
            if (contain) {
                const engine::Outcome o = runner.run(argv + 2, 0, out, err, limits);
                if (o.status != engine::Status::exit || o.code != 0) die("the contained run failed");
            } else {
                posix_spawn_file_actions_t fa;
                posix_spawn_file_actions_init(&fa);
                posix_spawn_file_actions_adddup2(&fa, out, 1);
                posix_spawn_file_actions_adddup2(&fa, err, 2);
                pid_t pid = 0;
                if (posix_spawnp(&pid, argv[2], &fa, nullptr, argv + 2, environ) != 0) die("cannot spawn");
                posix_spawn_file_actions_destroy(&fa);
                int status = 0;
                waitpid(pid, &status, 0);
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) die("the bare run failed");
            }
            t[contain ? 0 : 1] = engine::monotonic() - start;
        }
        contained.push_back(t[0] * 1e6);
        bare.push_back(t[1] * 1e6);
        extra.push_back((t[0] - t[1]) * 1e6);
    }
    std::printf("runs %d contained_us %.0f bare_us %.0f cost_us %.0f\n", runs, median(contained), median(bare),
                median(extra));
    return 0;
}
