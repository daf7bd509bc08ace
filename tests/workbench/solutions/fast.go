// Right, in Go: offline by right end with a Fenwick tree of suffix maxima
// over the leftmost starts of the gcd runs, then by left end over the runs
// starting there. O((n + q) K log n).
package main

import (
	"bufio"
	"os"
	"strconv"
)

func gcd(x, y int64) int64 {
	for y != 0 {
		x, y = y, x%y
	}
	return x
}

type run struct {
	g   int64
	pos int
}

func main() {
	in := bufio.NewReaderSize(os.Stdin, 1<<16)
	read := func() int64 {
		x, c := int64(0), byte(' ')
		for c == ' ' || c == '\n' || c == '\r' || c == '\t' {
			c, _ = in.ReadByte()
		}
		for c >= '0' && c <= '9' {
			x = x*10 + int64(c-'0')
			c, _ = in.ReadByte()
		}
		return x
	}
	n, q := int(read()), int(read())
	a, pre := make([]int64, n+1), make([]int64, n+1)
	for i := 1; i <= n; i++ {
		a[i] = read()
		pre[i] = pre[i-1] + a[i]
	}
	ql, qr := make([]int, q), make([]int, q)
	byR, byL := make([][]int, n+1), make([][]int, n+1)
	for k := 0; k < q; k++ {
		ql[k], qr[k] = int(read()), int(read())
		byR[qr[k]] = append(byR[qr[k]], k)
		byL[ql[k]] = append(byL[ql[k]], k)
	}
	ans, fen := make([]int64, q), make([]int64, n+1)
	var runs, next []run
	for y := 1; y <= n; y++ {
		next = next[:0]
		for _, p := range runs {
			h := gcd(p.g, a[y])
			if len(next) == 0 || next[len(next)-1].g != h {
				next = append(next, run{h, p.pos})
			}
		}
		if len(next) == 0 || next[len(next)-1].g != a[y] {
			next = append(next, run{a[y], y})
		}
		runs, next = next, runs
		for _, p := range runs {
			v := p.g * (pre[y] - pre[p.pos-1])
			for x := n + 1 - p.pos; x <= n; x += x & -x {
				if fen[x] < v {
					fen[x] = v
				}
			}
		}
		for _, k := range byR[y] {
			for x := n + 1 - ql[k]; x > 0; x -= x & -x {
				if ans[k] < fen[x] {
					ans[k] = fen[x]
				}
			}
		}
	}
	runs = runs[:0]
	for l := n; l >= 1; l-- {
		next = append(next[:0], run{a[l], l})
		for _, p := range runs {
			h := gcd(p.g, a[l])
			if next[len(next)-1].g == h {
				next[len(next)-1].pos = p.pos
			} else {
				next = append(next, run{h, p.pos})
			}
		}
		runs, next = next, runs
		for _, k := range byL[l] {
			for _, p := range runs {
				y := p.pos
				if y > qr[k] {
					y = qr[k]
				}
				if v := p.g * (pre[y] - pre[l-1]); ans[k] < v {
					ans[k] = v
				}
				if p.pos >= qr[k] {
					break
				}
			}
		}
	}
	out := bufio.NewWriterSize(os.Stdout, 1<<16)
	defer out.Flush()
	for _, v := range ans {
		out.WriteString(strconv.FormatInt(v, 10))
		out.WriteByte('\n')
	}
}
