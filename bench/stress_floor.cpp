// The least a stress round must do, the floor of bench/stress_bench.py:
// make the round in process (tools/engine/round.h, as the engine does),
// write its input to a file (in memory, as the engine does), spawn the
// solution once on it (posix_spawn), read its output and compare the
// bytes. No limits, no containment, no judging beyond equality, no Python.
//
//   stress_floor START STOP STEP SOLUTION [ARG...] < campaign
//
// plays rounds START, START + STEP, ... below STOP of the campaign that
// tools/wb/stress.py's campaign_text writes, and prints "rounds R differ D".
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bare_spawn.h"
#include "tools/engine/memfile.h"
#include "tools/engine/round.h"

namespace {

[[noreturn]] void die(const std::string& what) {
    std::fprintf(stderr, "stress_floor: %s\n", what.c_str());
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) die("usage: stress_floor START STOP STEP SOLUTION [ARG...] < campaign");
    const long long start = std::atoll(argv[1]), stop = std::atoll(argv[2]), step = std::atoll(argv[3]);
    if (step < 1) die("STEP must be at least 1");
    engine::Plan plan;
    for (std::string line; std::getline(std::cin, line) && line != "go";) {
        std::istringstream in(line);
        std::string key, w;
        in >> key;
        std::vector<std::string> rest;
        while (in >> w) rest.push_back(w);
        try {
            if (!key.empty() && !engine::read_plan_line(plan, key, rest)) continue;  // the engine's own lines
        } catch (const std::exception&) {
            die("bad campaign line \"" + line + "\"");
        }
    }
    if (const std::string gap = engine::plan_gap(plan); !gap.empty()) die(gap);

    const int out = engine::memory_file("floor-output");
    if (out < 0) die("cannot make a file in memory");
    std::string got;
    long long rounds = 0, differ = 0;
    for (long long k = start; k < stop; k += step) {
        const engine::Round r = engine::make_round(plan, k);
        if (!r.broken.empty()) die("round " + std::to_string(k) + ": " + r.broken);
        const int in = engine::sealed_file("floor-input", r.input);
        if (in < 0 || !engine::empty_file(out)) die("cannot write the input");
        if (bench::bare_run(argv + 4, in, out) < 0) die("cannot start the solution");
        close(in);
        engine::read_file(out, got);
        differ += got != r.expected;
        ++rounds;
    }
    std::printf("rounds %lld differ %lld\n", rounds, differ);
    return 0;
}
