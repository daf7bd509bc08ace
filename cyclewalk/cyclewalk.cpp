// For every start i prints k / n (truncated) × n(n + 1)/2 plus the positions
// reached by the k mod n moves i → q(i) → …, q(v) the last position holding v
// (1 if none), each followed by a blank, then a line feed. Summed, not walked:
// a window sliding along each cycle of a permutation, else one depth-first
// pass over the trees that lead into the cycles. O(n) time and memory, any k.
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "common/io/entry.h"
#include "common/io/reader.h"
#include "common/io/writer.h"

namespace cyclewalk {

// For --help.
inline std::string about(const programs::Program& p) {
    return "Reads n, k and positions p_1 ... p_n from standard input: 1 <= n <= " + std::to_string(p.n_max) +
           ",\n"
           "k signed 32-bit, each p_j in 1 ... n. Writes, for every start i = 1 ... n,\n"
           "floor(k / n) x n(n + 1)/2 plus the positions reached by the k mod n moves\n"
           "i -> q(i) -> q(q(i)) ..., q the inverse of p; each number followed by a\n"
           "blank, then one line feed.\n";
}

using std::int64_t;

inline constexpr int64_t n_max = programs::get("cyclewalk").n_max;

// |base| ≤ 2^31 × (n + 1)/2 and the moves add less than n × n: the answers
// fit in signed 64 bits.
static_assert((int64_t{1} << 31) * ((n_max + 1) / 2 + 1) + n_max * n_max < INT64_MAX);

// Walks this short are walked one by one: about the cost of the one pass
// along the cycles that summing them takes, and no extra memory.
inline constexpr int literal_max_moves = 4;

// The number a move to 0-based position x adds.
inline int64_t weight(int x) { return int64_t{x} + 1; }

// Every start's r moves, one at a time: n × r steps.
inline std::vector<int64_t> walk_literal(const std::vector<int>& prev, int r, int64_t base) {
    const int n = static_cast<int>(prev.size());
    std::vector<int64_t> ans(n);
    for (int i = 0; i < n; ++i) {
        int64_t answer = base;
        int cur = prev[i];
        for (int t = 0; t < r; ++t) {
            answer += weight(cur);
            cur = prev[cur];
        }
        ans[i] = answer;
    }
    return ans;
}

// prev a permutation, r ≥ 0. On a cycle c_0 … c_(L-1) (c_(t+1) = prev[c_t])
// the r moves from c_t are r / L whole turns and the window c_(t+1) …
// c_(t+m), m = r mod L, which slides one step from each start to the next.
// The cycle is copied out in walk order first so that only that one pass
// chases pointers.
inline std::vector<int64_t> walk_cycles(const std::vector<int>& prev, int r, int64_t base) {
    const int n = static_cast<int>(prev.size());
    std::vector<int64_t> ans(n);
    std::vector<bool> seen(n, false);
    std::vector<int> cyc(n);
    for (int s = 0; s < n; ++s) {
        if (seen[s]) continue;
        int64_t length = 0, total = 0;
        int x = s;
        do {
            seen[x] = true;
            cyc[length++] = x;
            total += weight(x);
            x = prev[x];
        } while (x != s);
        const int64_t turns = r / length * total;  // < r × n
        const int64_t m = r % length;
        int64_t window = 0;
        for (int64_t j = 1; j <= m; ++j) window += weight(cyc[j]);
        for (int64_t t = 0; t < length; ++t) {
            ans[cyc[t]] = base + turns + window;
            const int64_t out = t + 1 == length ? 0 : t + 1;
            int64_t in = t + m + 1;
            if (in >= length) in -= length;
            window += weight(cyc[in]) - weight(cyc[out]);
        }
    }
    return ans;
}

// Any prev with entries in 0 … n - 1, r ≥ 0: every start's path runs down a
// tree into a cycle. A depth-first pass from each cycle node over the tree
// nodes that lead into it keeps the path back to the cycle on a stack with
// its prefix sums, so the first min(r, depth) moves are a difference of two
// of them and the rest a walk on the cycle, from cycle prefix sums.
inline std::vector<int64_t> walk_graph(const std::vector<int>& prev, int r, int64_t base) {
    const int n = static_cast<int>(prev.size());
    std::vector<int64_t> ans(n);

    // A walk from each start not yet reached stops at the first node reached
    // before; when that node was first reached by this same walk, it is on a
    // new cycle.
    std::vector<char> on_cycle(n, 0);
    std::vector<int> from(n, -1);
    for (int s = 0; s < n; ++s) {
        int x = s;
        while (from[x] < 0) {
            from[x] = s;
            x = prev[x];
        }
        if (from[x] != s) continue;
        int y = x;
        do {
            on_cycle[y] = 1;
            y = prev[y];
        } while (y != x);
    }

    // The tree nodes that move to v: head[v], next[head[v]], … (-1 ends).
    std::vector<int> next = std::move(from);
    std::vector<int> head(n, -1);
    for (int j = 0; j < n; ++j) {
        if (on_cycle[j]) continue;
        next[j] = head[prev[j]];
        head[prev[j]] = j;
    }

    // One buffer for a cycle's prefix sums (L + 1) and the stack's (at most
    // n - L + 2): the trees of a cycle hold at most n - L nodes.
    std::vector<int64_t> sums(static_cast<std::size_t>(n) + 3);
    std::vector<int> path(n);
    for (int s = 0; s < n; ++s) {
        if (on_cycle[s] != 1) continue;
        // cyc[t]: sum of the weights of c_0 … c_(t-1), c_0 = s.
        int64_t* const cyc = sums.data();
        int64_t length = 0;
        int x = s;
        do {
            on_cycle[x] = 2;
            cyc[length + 1] = cyc[length] + weight(x);
            ++length;
            x = prev[x];
        } while (x != s);
        const int64_t total = cyc[length];
        // The m moves from c_p: whole turns, then c_(p+1) … c_(p+m mod L).
        auto walk = [&](int64_t p, int64_t m) {
            const int64_t first = p + 1, last = first + m % length;  // last: one past, unreduced
            const int64_t part =
                last <= length ? cyc[last] - cyc[first] : total - cyc[first] + cyc[last - length];
            return m / length * total + part;
        };

        // stack[j]: sum of the weights of path[0] … path[j-1].
        int64_t* const stack = sums.data() + length + 1;
        int c = s;
        for (int64_t p = 0; p < length; ++p, c = prev[c]) {
            ans[c] = base + walk(p, r);
            path[0] = c;
            stack[0] = 0;
            stack[1] = weight(c);
            int64_t top = 0;
            while (top >= 0) {
                const int v = path[top];
                const int child = head[v];
                if (child < 0) {
                    --top;
                    continue;
                }
                head[v] = next[child];
                // child's moves go up the path: path[d-1], …, path[0] = c, then on.
                const int64_t d = top + 1;
                path[d] = child;
                stack[d + 1] = stack[d] + weight(child);
                ans[child] = base + (r <= d ? stack[d] - stack[d - r] : stack[d] + walk(p, r - d));
                top = d;
            }
        }
    }
    return ans;
}

inline void solve(int) {
    input::Reader in("cyclewalk");
    const int n = static_cast<int>(in.number(input::Item{"n"}, 1, n_max));
    const int k = static_cast<int>(in.number(input::Item{"k"}, INT32_MIN, INT32_MAX));
    std::vector<int> perm(n);
    for (int j = 0; j < n; ++j) perm[j] = static_cast<int>(in.number(input::Item{"p", j + 1}, 1, n)) - 1;
    std::vector<int> prev(n, 0);
    const int r = k % n;
    for (int j = 0; j < n; ++j) prev[perm[j]] = j;
    const int64_t base = int64_t{k / n} * (int64_t{n} * (n + 1) / 2);

    // Every value was written iff p is a permutation.
    bool permutation = true;
    for (int v = 0; v < n && permutation; ++v) permutation = perm[prev[v]] == v;
    std::vector<int>().swap(perm);

    const std::vector<int64_t> ans = r <= literal_max_moves ? walk_literal(prev, r, base)
                                     : permutation           ? walk_cycles(prev, r, base)
                                                             : walk_graph(prev, r, base);
    input::Output& out = input::out();
    for (int i = 0; i < n; ++i) {
        out.num(ans[i]);
        out.put(' ');
    }
    out.put('\n');
}

inline int main() {
    solve(1);
    return 0;
}

}  // namespace cyclewalk

#ifndef NO_PROGRAM_ENTRY
int main(int argc, char** argv) {
    return input::run(programs::get("cyclewalk"), argc, argv, cyclewalk::main, cyclewalk::about);
}
#endif
