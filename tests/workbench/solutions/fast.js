// Right, in JavaScript: offline by right end with a Fenwick tree of suffix
// maxima over the leftmost starts of the gcd runs, then by left end over
// the runs starting there; products past 2^53 in BigInt. O((n + q) K log n).
const data = require("fs").readFileSync(0);
let at = 0;
function read() {
  while (data[at] < 48) at++;
  let x = 0;
  while (at < data.length && data[at] >= 48) x = x * 10 + data[at++] - 48;
  return x;
}
function gcd(x, y) {
  while (y) [x, y] = [y, x % y];
  return x;
}
const n = read(), q = read();
const a = new Float64Array(n + 1), pre = new Float64Array(n + 1); // sums stay below 2^53
for (let i = 1; i <= n; i++) { a[i] = read(); pre[i] = pre[i - 1] + a[i]; }
const ql = new Int32Array(q), qr = new Int32Array(q);
const headR = new Int32Array(n + 2).fill(-1), headL = new Int32Array(n + 2).fill(-1);
const nextR = new Int32Array(q), nextL = new Int32Array(q);
for (let k = 0; k < q; k++) {
  ql[k] = read(); qr[k] = read();
  nextR[k] = headR[qr[k]]; headR[qr[k]] = k;
  nextL[k] = headL[ql[k]]; headL[ql[k]] = k;
}
const ans = new BigInt64Array(q), fen = new BigInt64Array(n + 1);
let g = [], s = [];
for (let y = 1; y <= n; y++) {
  const ng = [], ns = [];
  for (let j = 0; j < g.length; j++) {
    const h = gcd(g[j], a[y]);
    if (!ng.length || ng[ng.length - 1] !== h) { ng.push(h); ns.push(s[j]); }
  }
  if (!ng.length || ng[ng.length - 1] !== a[y]) { ng.push(a[y]); ns.push(y); }
  g = ng; s = ns;
  for (let j = 0; j < g.length; j++) {
    const v = BigInt(g[j]) * BigInt(pre[y] - pre[s[j] - 1]);
    for (let x = n + 1 - s[j]; x <= n; x += x & -x) if (fen[x] < v) fen[x] = v;
  }
  for (let k = headR[y]; k !== -1; k = nextR[k]) {
    let b = 0n;
    for (let x = n + 1 - ql[k]; x > 0; x -= x & -x) if (b < fen[x]) b = fen[x];
    ans[k] = b;
  }
}
let e = [];
g = [];
for (let l = n; l >= 1; l--) {
  const ng = [a[l]], ne = [l];
  for (let j = 0; j < g.length; j++) {
    const h = gcd(g[j], a[l]);
    if (ng[ng.length - 1] === h) ne[ne.length - 1] = e[j];
    else { ng.push(h); ne.push(e[j]); }
  }
  g = ng; e = ne;
  for (let k = headL[l]; k !== -1; k = nextL[k]) {
    for (let j = 0; j < g.length; j++) {
      const v = BigInt(g[j]) * BigInt(pre[Math.min(e[j], qr[k])] - pre[l - 1]);
      if (ans[k] < v) ans[k] = v;
      if (e[j] >= qr[k]) break;
    }
  }
}
process.stdout.write(ans.join("\n") + (q ? "\n" : ""));
