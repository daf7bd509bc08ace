#!/bin/bash
# cyclewalk against the literal walk with hyperfine: a single-cycle
# permutation and one of cycles of 3, k = n - 1.
#   bash bench/literal_cyclewalk/run.sh BUILD_DIR [N_FAST] [N_LITERAL...]
# The literal walk takes n × (n - 1) steps: hours at n = 200000, so it is
# timed at the smaller N_LITERAL sizes (default 20000 50000), the program at
# N_FAST (default 200000) and at those sizes too.
set -euo pipefail
build=${1:?build directory}
fast_n=${2:-200000}
shift $(( $# > 2 ? 2 : $# ))
literal_ns=("${@:-20000 50000}")
read -r -a literal_ns <<< "${literal_ns[*]}"
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

g++ -std=c++20 -O2 -I"$root" "$here/literal_cyclewalk.cpp" -o "$work/literal_cyclewalk"

# SHAPE N: a random permutation, one cycle or cycles of 3, and k = N - 1.
instance() {
    python3 - "$1" "$2" <<'PY'
import random, sys
shape, n = sys.argv[1], int(sys.argv[2])
random.seed(20261220)
order = list(range(n))
random.shuffle(order)
length = n if shape == "single" else 3
p = [0] * n
for start in range(0, n, length):
    group = order[start:start + length]
    for t, x in enumerate(group):
        p[x] = group[(t + 1) % len(group)] + 1
print(n, n - 1)
print(" ".join(map(str, p)))
PY
}

for shape in single short; do
    for n in "$fast_n" "${literal_ns[@]}"; do instance "$shape" "$n" > "$work/$shape-$n.txt"; done
    cmp <("$build/bin/cyclewalk" < "$work/$shape-${literal_ns[0]}.txt") \
        <("$work/literal_cyclewalk" < "$work/$shape-${literal_ns[0]}.txt")
    hyperfine --warmup 2 --output null --export-json "$work/$shape-fast.json" \
        -n "cyclewalk $shape n=$fast_n" "$build/bin/cyclewalk < $work/$shape-$fast_n.txt"
    for n in "${literal_ns[@]}"; do
        hyperfine --runs 3 --output null --export-json "$work/$shape-$n.json" \
            -n "cyclewalk $shape n=$n" "$build/bin/cyclewalk < $work/$shape-$n.txt" \
            -n "literal $shape n=$n" "$work/literal_cyclewalk < $work/$shape-$n.txt"
    done
done

# Medians of every command, and the literal walk's time extrapolated to
# N_FAST by the square of the size (it walks n × (n - 1) steps).
python3 - "$work" "$fast_n" <<'PY'
import glob, json, sys
work, fast_n = sys.argv[1], int(sys.argv[2])
for path in sorted(glob.glob(work + "/*.json")):
    for r in json.load(open(path))["results"]:
        name, median = r["command"], r["median"]
        line = f"{name:32} median {median * 1000:12.1f} ms"
        if name.startswith("literal"):
            n = int(name.rsplit("=", 1)[1])
            line += f"   x (n_fast/n)^2 -> {median * (fast_n / n) ** 2:10.1f} s at n={fast_n}"
        print(line)
PY
