// Wrong, in Rust: each query swept from its left end over the gcd runs of
// the ranges ending at each position, but the sweep stops one short of r.
use std::io::{self, Read};

fn gcd(x: i64, y: i64) -> i64 {
    if y == 0 { x } else { gcd(y, x % y) }
}

fn main() {
    let mut text = String::new();
    io::stdin().read_to_string(&mut text).unwrap();
    let v: Vec<i64> = text.split_ascii_whitespace().map(|w| w.parse().unwrap()).collect();
    let (n, q) = (v[0] as usize, v[1] as usize);
    let mut pre = vec![0i64; n + 1];
    for i in 1..=n {
        pre[i] = pre[i - 1] + v[1 + i];
    }
    for k in 0..q {
        let (l, r) = (v[2 + n + 2 * k] as usize, v[3 + n + 2 * k] as usize);
        let mut best = 0i64;
        let mut runs: Vec<(i64, usize)> = Vec::new();
        for y in l..r.max(l + 1) {
            let mut next: Vec<(i64, usize)> = Vec::new();
            for &(g, s) in &runs {
                let h = gcd(g, v[1 + y]);
                if next.last().map_or(true, |p| p.0 != h) {
                    next.push((h, s));
                }
            }
            if next.last().map_or(true, |p| p.0 != v[1 + y]) {
                next.push((v[1 + y], y));
            }
            runs = next;
            for &(g, s) in &runs {
                best = best.max(g * (pre[y] - pre[s - 1]));
            }
        }
        println!("{}", best);
    }
}
