// Conversations over pipes: an online program answers each query before it
// sees the next one; an offline program says nothing before it has read and
// checked all of its input; pipes left non-blocking by a parent make a
// program wait, not fail.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/programs.h"
#include "tests/streams/child.h"

namespace {

using namespace std::chrono_literals;

const std::string head = "6 5\n4 6 2 8 12 3\n";
const std::vector<std::string> queries = {"1 6\n", "2 2\n", "3 5\n", "1 6\n", "4 6\n"};

bool built(const programs::Program& p) { return access(streams::program_path(std::string(p.name)).c_str(), X_OK) == 0; }

std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> v;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

// The parameter: whether the program's ends of the pipes are non-blocking.
class Pipes : public testing::TestWithParam<bool> {};

TEST_P(Pipes, OnlineAnswersBeforeTheNextQuery) {
    streams::Plan plan;
    plan.nonblocking = GetParam();
    int ran = 0;
    for (const programs::Program& p : programs::table) {
        if (p.answering != programs::Answering::online || !built(p)) continue;
        ++ran;
        const std::string name(p.name), path = streams::program_path(name);
        SCOPED_TRACE(name);
        std::string all = head;
        for (const auto& q : queries) all += q;
        const auto batch = streams::run(path, streams::Plan{}, all);
        ASSERT_EQ(batch.exit_code, 0) << batch.err;
        const auto expected = lines(batch.out);
        ASSERT_EQ(expected.size(), queries.size());

        // The input stays open: the program can only go on by answering.
        streams::Child c(path, plan);
        c.send(head);
        for (std::size_t k = 0; k < queries.size(); ++k) {
            c.send(queries[k]);
            const auto answer = c.line(20s);
            ASSERT_TRUE(answer.has_value()) << "no answer to query " << k + 1 << " while it waited for the next";
            EXPECT_EQ(*answer, expected[k]) << "query " << k + 1;
        }
        const auto end = c.finish();
        EXPECT_EQ(end.exit_code, 0) << end.err;
        EXPECT_EQ(end.out, "");
        EXPECT_EQ(end.err, "");
    }
    EXPECT_GT(ran, 0);
}

// Output many times a pipe's capacity: with a non-blocking pipe most
// writes find it full and must wait, not fail.
TEST_P(Pipes, LongOutputThroughAPipe) {
    const programs::Program& p = programs::get("cyclewalk");
    if (!built(p)) GTEST_SKIP() << "cyclewalk not built";
    const int n = 300000;
    std::string in = std::to_string(n) + " 1\n";
    for (int i = 0; i < n; ++i) in += std::to_string(i + 1) + ' ';
    streams::Plan plan;
    plan.nonblocking = GetParam();
    const auto r = streams::run(streams::program_path("cyclewalk"), plan, in + "\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The identity: one move from i stays at i.
    std::string want;
    for (int i = 0; i < n; ++i) want += std::to_string(i + 1) + ' ';
    EXPECT_EQ(r.out, want + "\n");
}

INSTANTIATE_TEST_SUITE_P(Streams, Pipes, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "NonBlocking" : "Blocking"; });

TEST(Interactive, OfflineSilentUntilTheInputIsChecked) {
    for (const programs::Program& p : programs::table) {
        if (p.answering != programs::Answering::offline || p.kind == programs::Kind::side || !built(p)) continue;
        const std::string name(p.name);
        SCOPED_TRACE(name);
        streams::Child c(streams::program_path(name), streams::Plan{});
        c.send(head);
        for (std::size_t k = 0; k + 1 < queries.size(); ++k) c.send(queries[k]);
        c.send("4 ");
        EXPECT_FALSE(c.output_within(300ms)) << "wrote before its last query";
        // The last query turns out bad: still nothing on standard output.
        c.send("x\n");
        const auto end = c.finish();
        EXPECT_EQ(end.exit_code, 2) << end.err;
        EXPECT_EQ(end.out, "");
        EXPECT_EQ(end.err, name + ": bad input: query 5: right end \"x\" is not an integer (line 7, column 3)\n");
    }
}

}  // namespace
