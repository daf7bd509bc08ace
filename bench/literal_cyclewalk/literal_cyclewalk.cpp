// Benchmark only: cyclewalk's numbers by the literal walk, every start's
// k mod n moves one at a time (n × (k mod n) steps), with the same input and
// output layer, for timing against the program.
#define NO_PROGRAM_ENTRY
#include "cyclewalk/cyclewalk.cpp"

int main() {
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    input::Reader in("literal_cyclewalk");
    const int n = static_cast<int>(in.number(input::Item{"n"}, 1, cyclewalk::n_max));
    const int k = static_cast<int>(in.number(input::Item{"k"}, INT32_MIN, INT32_MAX));
    std::vector<int> prev(n, 0);
    for (int j = 0; j < n; ++j) prev[in.number(input::Item{"p", j + 1}, 1, n) - 1] = j;
    const auto ans = cyclewalk::walk_literal(prev, k % n, std::int64_t{k / n} * (std::int64_t{n} * (n + 1) / 2));
    for (const std::int64_t a : ans) {
        input::out().num(a);
        input::out().put(' ');
    }
    input::out().put('\n');
}
