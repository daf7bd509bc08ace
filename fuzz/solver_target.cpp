// Coverage-guided differential target of one range gcd-sum solver, named by
// GCDSUM_FUZZ_PROGRAM (its namespace) and GCDSUM_FUZZ_SOURCE (its source
// unit): every input decodes to a small instance, the solver's main runs on
// it in this process, and its output must equal expected_output's. A
// disagreement prints the instance in the input format and aborts, which
// libFuzzer records as a crash; the saved input replays with
// `TARGET crash-FILE`.
#define NO_PROGRAM_ENTRY
#include GCDSUM_FUZZ_SOURCE

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/programs.h"
#include "fuzz/expected.h"
#include "harness/in_process.h"
#include "fuzz/instance_bytes.h"

#define GCDSUM_FUZZ_STR(x) GCDSUM_FUZZ_STR1(x)
#define GCDSUM_FUZZ_STR1(x) #x

namespace {

constexpr const programs::Program& row = programs::get(GCDSUM_FUZZ_STR(GCDSUM_FUZZ_PROGRAM));

// What a program run once per process may leave in static storage for the
// next run in process, put back as a fresh process has it.
void fresh_start() {
#if defined(GCDSUM_FUZZ_CLEAR_NODES)
    // The persistent tree's node pool only grows: by about 10^5 nodes a run.
    gcdsum_lists::nodes.clear();
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const gen::Instance in = fuzz::decode(data, size, row.order == programs::QueryOrder::any);
    const std::string text = in.text();
    // Input handed over in pieces of 1 to 16 bytes now and then, so that
    // tokens also straddle the reader's block edges.
    const std::size_t chunk = size > 0 && data[size - 1] % 8 == 7 ? 1 + data[size - 1] / 8 % 16 : 0;
    fresh_start();
    const harness::InProcessRun got = harness::run_in_process(row, GCDSUM_FUZZ_PROGRAM::main, text, chunk);
    const std::string want = fuzz::expected_output(row, in);
    if (got.status == 0 && got.out == want && got.err.empty()) return 0;
    std::fprintf(stderr, "%s: disagreement (status %d) on this instance:\n%s--- expected\n%s--- got\n%s--- messages\n%s",
                 GCDSUM_FUZZ_STR(GCDSUM_FUZZ_PROGRAM), got.status, text.c_str(), want.c_str(), got.out.c_str(),
                 got.err.c_str());
    std::abort();
}
