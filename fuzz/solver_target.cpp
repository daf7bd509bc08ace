// Coverage-guided differential target of one range gcd-sum solver, named by
// GCDSUM_FUZZ_PROGRAM (its namespace) and GCDSUM_FUZZ_SOURCE (its source
// unit): every input decodes to a small instance, the solver's main runs on
// it in this process, and its output must equal expected_output's. A
// disagreement prints the instance in the input format and aborts, which
// libFuzzer records as a crash; the saved input replays with
// `TARGET crash-FILE`.
#define NO_PROGRAM_ENTRY
#include GCDSUM_FUZZ_SOURCE

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "common/programs.h"
#include "fuzz/expected.h"
#include "fuzz/in_process.h"
#include "fuzz/instance_bytes.h"

#define GCDSUM_FUZZ_STR(x) GCDSUM_FUZZ_STR1(x)
#define GCDSUM_FUZZ_STR1(x) #x

namespace {

constexpr const programs::Program& row = programs::get(GCDSUM_FUZZ_STR(GCDSUM_FUZZ_PROGRAM));

// A program run once per process may keep state in static storage that its
// start-up zero-initialisation provides; a run in process must get it back.
void restore_static_state() {
#if defined(GCDSUM_FUZZ_STATIC_ANSWERS)
    // The sieve solvers raise ans[k] from the zero it starts at.
    std::fill(std::begin(GCDSUM_FUZZ_PROGRAM::ans), std::end(GCDSUM_FUZZ_PROGRAM::ans), 0);
#endif
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::prepare_streams();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const gen::Instance in = fuzz::decode(data, size, row.order == programs::QueryOrder::any);
    const std::string text = in.text();
    restore_static_state();
    const fuzz::InProcessRun got = fuzz::run_in_process(GCDSUM_FUZZ_PROGRAM::main, text);
    const std::string want = fuzz::expected_output(row, in);
    if (got.status == 0 && got.out == want) return 0;
    std::fprintf(stderr, "%s: disagreement (status %d) on this instance:\n%s--- expected\n%s--- got\n%s",
                 GCDSUM_FUZZ_STR(GCDSUM_FUZZ_PROGRAM), got.status, text.c_str(), want.c_str(), got.out.c_str());
    std::abort();
}
