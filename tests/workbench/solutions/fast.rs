// Right, in Rust: offline by right end with a Fenwick tree of suffix maxima
// over the leftmost starts of the gcd runs, then by left end over the runs
// starting there. O((n + q) K log n).
use std::io::{self, Read, Write};

fn gcd(mut x: i64, mut y: i64) -> i64 {
    while y != 0 {
        let t = x % y;
        x = y;
        y = t;
    }
    x
}

fn main() {
    let mut text = String::new();
    io::stdin().read_to_string(&mut text).unwrap();
    let mut it = text.split_ascii_whitespace().map(|w| w.parse::<i64>().unwrap());
    let n = it.next().unwrap() as usize;
    let q = it.next().unwrap() as usize;
    let mut a = vec![0i64; n + 1];
    let mut pre = vec![0i64; n + 1];
    for i in 1..=n {
        a[i] = it.next().unwrap();
        pre[i] = pre[i - 1] + a[i];
    }
    let mut qs = Vec::with_capacity(q);
    let mut by_r = vec![Vec::new(); n + 1];
    let mut by_l = vec![Vec::new(); n + 1];
    for k in 0..q {
        let l = it.next().unwrap() as usize;
        let r = it.next().unwrap() as usize;
        qs.push((l, r));
        by_r[r].push(k);
        by_l[l].push(k);
    }
    let mut ans = vec![0i64; q];
    let mut fen = vec![0i64; n + 1];
    let mut runs: Vec<(i64, usize)> = Vec::new(); // (gcd, leftmost start) of the ranges ending at y
    for y in 1..=n {
        let mut next: Vec<(i64, usize)> = Vec::with_capacity(runs.len() + 1);
        for &(g, s) in &runs {
            let h = gcd(g, a[y]);
            if next.last().map_or(true, |p| p.0 != h) {
                next.push((h, s));
            }
        }
        if next.last().map_or(true, |p| p.0 != a[y]) {
            next.push((a[y], y));
        }
        runs = next;
        for &(g, s) in &runs {
            let v = g * (pre[y] - pre[s - 1]);
            let mut x = n + 1 - s;
            while x <= n {
                fen[x] = fen[x].max(v);
                x += x & x.wrapping_neg();
            }
        }
        for &k in &by_r[y] {
            let mut x = n + 1 - qs[k].0;
            while x > 0 {
                ans[k] = ans[k].max(fen[x]);
                x -= x & x.wrapping_neg();
            }
        }
    }
    let mut fwd: Vec<(i64, usize)> = Vec::new(); // (gcd, farthest end) of the ranges starting at l
    for l in (1..=n).rev() {
        let mut next: Vec<(i64, usize)> = vec![(a[l], l)];
        for &(g, e) in &fwd {
            let h = gcd(g, a[l]);
            let last = next.last_mut().unwrap();
            if last.0 == h {
                last.1 = e;
            } else {
                next.push((h, e));
            }
        }
        fwd = next;
        for &k in &by_l[l] {
            let r = qs[k].1;
            for &(g, e) in &fwd {
                ans[k] = ans[k].max(g * (pre[e.min(r)] - pre[l - 1]));
                if e >= r {
                    break;
                }
            }
        }
    }
    let mut out = String::with_capacity(q * 12);
    for v in ans {
        out.push_str(&v.to_string());
        out.push('\n');
    }
    io::stdout().write_all(out.as_bytes()).unwrap();
}
