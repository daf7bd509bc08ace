// Wrong, in Go: each query swept from its left end over the gcd runs of the
// ranges ending at each position, but the product is an int32.
package main

import "fmt"

func gcd(x, y int64) int64 {
	for y != 0 {
		x, y = y, x%y
	}
	return x
}

func main() {
	var n, q int
	fmt.Scan(&n, &q)
	a, pre := make([]int64, n+1), make([]int64, n+1)
	for i := 1; i <= n; i++ {
		fmt.Scan(&a[i])
		pre[i] = pre[i-1] + a[i]
	}
	for ; q > 0; q-- {
		var l, r int
		fmt.Scan(&l, &r)
		best := int64(0)
		var gs []int64
		var ss []int
		for y := l; y <= r; y++ {
			var ng []int64
			var ns []int
			for j, g := range gs {
				if h := gcd(g, a[y]); len(ng) == 0 || ng[len(ng)-1] != h {
					ng, ns = append(ng, h), append(ns, ss[j])
				}
			}
			if len(ng) == 0 || ng[len(ng)-1] != a[y] {
				ng, ns = append(ng, a[y]), append(ns, y)
			}
			gs, ss = ng, ns
			for j, g := range gs {
				if v := int64(int32(g) * int32(pre[y]-pre[ss[j]-1])); v > best {
					best = v
				}
			}
		}
		fmt.Println(best)
	}
}
