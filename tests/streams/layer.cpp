// The input/output layer in-process: numbers written and read back at every
// width, the same values and messages whatever the size of the reads, and
// the endings a harness gets back.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/input.h"
#include "harness/in_process.h"
#include "tests/streams/sanitizer.h"

namespace {

struct Result {
    int status = -1;
    std::string out, err;
    bool operator==(const Result&) const = default;
};

// The fuzzers' in-process run, without its note of who ended the run.
Result run(int (*entry)(), const std::string& in, std::size_t chunk = 0,
           const programs::Program& p = programs::contract) {
    harness::InProcessRun r = harness::run_in_process(p, entry, in, chunk);
    return {r.status, std::move(r.out), std::move(r.err)};
}

// n, q and the values, their sum written; returns q.
std::int64_t read_head(input::TaskReader& in) {
    const std::int64_t n = in.read_n(), q = in.read_q();
    std::int64_t sum = 0;
    for (std::int64_t i = 0; i < n; ++i) sum += in.read_value(i);
    input::out().num(sum);
    input::out().put('\n');
    return q;
}

// A task reader's whole path: every value and query checked, l + r written per query.
int task() {
    input::TaskReader in(programs::contract);
    const std::int64_t q = read_head(in);
    for (std::int64_t k = 0; k < q; ++k) {
        const auto [l, r] = in.read_query(k);
        input::out().num(l + r);
        input::out().put('\n');
    }
    return 0;
}

// task() looking ahead as the online solvers do: each query peeked before it
// is read must be the one read, and nothing else may change.
int task_looking_ahead() {
    input::TaskReader in(programs::contract);
    const std::int64_t q = read_head(in);
    input::Lookahead<8> look(in, q);
    std::vector<std::pair<std::int64_t, std::int64_t>> seen(static_cast<std::size_t>(q), {-1, -1});
    for (std::int64_t k = 0; k < q; ++k) {
        look.advance(k);
        for (std::int64_t j = k; j < k + 8 && j < q; ++j)
            if (const auto* f = look.at(j)) seen[static_cast<std::size_t>(j)] = *f;
        const auto got = k % 2 == 0 ? look.read(k) : in.read_query(k);
        if (seen[static_cast<std::size_t>(k)] != got && seen[static_cast<std::size_t>(k)].first != -1)
            input::out().str("peeked another query\n");
        input::out().num(got.first + got.second);
        input::out().put('\n');
    }
    return 0;
}

std::vector<std::int64_t> edge_numbers() {
    using limits = std::numeric_limits<std::int64_t>;
    std::vector<std::int64_t> v = {0, limits::max(), limits::min()};
    for (std::int64_t t = 1;; t *= 10) {
        for (const std::int64_t x : {t - 1, t, t + 1}) {
            v.push_back(x);
            v.push_back(-x);
        }
        if (t > std::numeric_limits<std::int64_t>::max() / 10) break;
    }
    std::uint64_t x = 88172645463325252ULL;
    for (int i = 0; i < 200000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        v.push_back(static_cast<std::int64_t>(x >> (x % 64)));  // every width
    }
    return v;
}

std::vector<std::int64_t> numbers;

int write_numbers() {
    for (const std::int64_t v : numbers) {
        input::out().num(v);
        input::out().put('\n');
    }
    return 0;
}

int read_numbers() {
    input::Reader in("numbers");
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        input::out().num(in.number({"x", static_cast<std::int64_t>(i) + 1}, std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max()));
        input::out().put('\n');
    }
    return 0;
}

TEST(Layer, NumbersAtEveryWidth) {
    numbers = edge_numbers();
    std::string want;
    for (const std::int64_t v : numbers) {
        char b[24];
        want.append(b, std::to_chars(b, b + sizeof b, v).ptr);
        want += '\n';
    }
    const Result written = run(write_numbers, "");
    ASSERT_EQ(written.status, 0);
    ASSERT_EQ(written.out, want);
    // Read back, also with reads that end inside the numbers.
    std::string in = want;
    for (std::size_t i = 0; i < in.size(); i += 7)
        if (in[i] == '\n') in[i] = " \t\r\v\f"[i % 5];
    for (const std::size_t chunk : {0, 1, 5, 8, 9}) {
        const Result r = run(read_numbers, in, chunk);
        EXPECT_EQ(r.status, 0) << "reads of " << chunk << ": " << r.err;
        EXPECT_EQ(r.out, want) << "reads of " << chunk;
    }
}

TEST(Layer, ReadSizeChangesNothing) {
    const std::string gap(1500000, '\n');
    const std::string inputs[] = {
        "3 2\n1 2 3\n1 3\n2 2\n",
        "3 2\n1 2 3\n1 3\n2 2",  // no final line feed
        "3 2\n1 2 3\n1 3\n3 1\n",
        "3 1\n1 2 3\n1 3\n2 2x\n",
        "3 1\n-1 2 3\n",
        "3 1\n+1 2 3\n1 1\n",
        "3 1\n1 2 99999999999999999999\n",
        "3 1\n1 2 0000000000000000000000000000000003\n1 1\n",
        "3 1\n1 2\x00" "3\n1 1\n",
        "3 2\n1 2 3\n1 3\n",
        "",
        "\t\r\n",
        "2 0\n1\xff\n",
        // Places and tokens past the first block of a read.
        "3 1\n1 2 3\n3" + gap + "1\n",
        "3 1\n1 2 3\n1" + gap + "x\n",
        "1 1\n" + std::string(1500000, '0') + "7\n1 1\n",
        "1 1\n" + std::string(1500000, '0') + "x\n1 1\n",
    };
    std::string many = "9 300\n1 2 3 4 5 6 7 8 9\n";
    for (int k = 0; k < 300; ++k) many += std::to_string(1 + k % 9) + " " + std::to_string(9 - k % (9 - k % 9)) + "\n";
    const std::string looked_at[] = {many, many.substr(0, many.size() - 5), many.substr(0, 900) + "x" + many.substr(901),
                                     many.substr(0, 700) + "99 " + many.substr(700),
                                     many.substr(0, 1100) + "\n9 1\n" + many.substr(1100)};
    for (const std::string& in : looked_at) {
        const Result whole = run(task, in);
        for (const std::size_t chunk : {0, 1, 3, 7, 64, 4096})
            EXPECT_EQ(run(task_looking_ahead, in, chunk), whole) << "reads of " << chunk << ": " << whole.err;
    }
    for (const std::string& in : inputs) {
        const Result whole = run(task, in);
        EXPECT_EQ(run(task_looking_ahead, in), whole);
        for (const std::size_t chunk : {1, 2, 3, 5, 8, 13, 4096}) {
            // One byte a read is slow on the megabyte inputs; they get the larger reads.
            if (in.size() > 100000 && chunk < 5) continue;
            EXPECT_EQ(run(task, in, chunk), whole) << "reads of " << chunk << " bytes, input of " << in.size()
                                                   << " bytes: " << whole.err;
        }
    }
    // Those places, counted from the start of the input.
    EXPECT_EQ(run(task, inputs[13]).err,
              "contract: bad input: query 1: left end 3 is greater than right end 1 (line 3, column 1)\n");
    EXPECT_EQ(run(task, inputs[14]).err,
              "contract: bad input: query 1: right end \"x\" is not an integer (line 1500003, column 1)\n");
    EXPECT_EQ(run(task, inputs[15]), (Result{0, "7\n2\n", ""}));
    EXPECT_EQ(run(task, inputs[16]).err,
              "contract: bad input: value 1: \"000000000000000000000000...\" is not an integer (line 2, column 1)\n");
}

// An online reader's loop (values left out: n alone bounds the positions)
// that answers until a query is bad.
int two_answers_then_bad() {
    input::TaskReader in(programs::get("gcdsum_lists"));
    in.read_n();
    in.read_q();
    for (int k = 0;; ++k) {
        in.read_query(k);
        input::out().num(k);
        input::out().put('\n');
    }
}

std::vector<char*> leak;

int allocate_too_much() {
    input::out().put('a');
    // Far more than any machine has: the allocation fails at once. Known
    // only at run time, so no compiler refuses the expression.
    static volatile std::size_t too_much = std::numeric_limits<std::ptrdiff_t>::max() / 2;
    leak.push_back(new char[too_much]);
    return 0;
}

TEST(Layer, EndingsComeBackToTheHarness) {
    // Bad input: the answers before it, then the message.
    const Result bad = run(two_answers_then_bad, "2 3\n1 1\n2 2\n0 1\n", 3, programs::get("gcdsum_lists"));
    EXPECT_EQ(bad, (Result{2, "0\n1\n",
                           "gcdsum_lists: bad input: query 3: left end 0 is outside 1..2 (line 4, column 1)\n"}));
    // The next run starts afresh: nothing read or written carries over.
    EXPECT_EQ(run(task, "1 1\n5\n1 1\n", 2), (Result{0, "5\n2\n", ""}));
}

TEST(Layer, OutOfMemoryComesBackToTheHarness) {
    if (STREAMS_ADDRESS_SANITIZER) GTEST_SKIP() << "the sanitizer's allocator reports a failed allocation itself";
    // The answers so far, then the line.
    EXPECT_EQ(run(allocate_too_much, ""), (Result{3, "a", "contract: out of memory\n"}));
}

}  // namespace
