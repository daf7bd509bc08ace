// Wrong, in JavaScript: each query swept from its left end over the gcd
// runs of the ranges ending at each position, but a run that merges into
// an equal gcd keeps the later start instead of the leftmost.
const v = require("fs").readFileSync(0, "utf8").split(/\s+/).filter(Boolean).map(Number);
const n = v[0], q = v[1];
const pre = [0];
for (let i = 1; i <= n; i++) pre.push(pre[i - 1] + v[1 + i]);
const gcd = (x, y) => (y ? gcd(y, x % y) : x);
const out = [];
for (let k = 0; k < q; k++) {
  const l = v[2 + n + 2 * k], r = v[3 + n + 2 * k];
  let best = 0n, runs = [];
  for (let y = l; y <= r; y++) {
    const next = [];
    for (const [g, s] of runs) {
      const h = gcd(g, v[1 + y]);
      if (next.length && next[next.length - 1][0] === h) next[next.length - 1][1] = s;
      else next.push([h, s]);
    }
    if (!next.length || next[next.length - 1][0] !== v[1 + y]) next.push([v[1 + y], y]);
    runs = next;
    for (const [g, s] of runs) {
      const p = BigInt(g) * BigInt(pre[y] - pre[s - 1]);
      if (p > best) best = p;
    }
  }
  out.push(best + "\n");
}
process.stdout.write(out.join(""));
