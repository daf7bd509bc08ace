#!/usr/bin/env bash
# Line and region coverage of each solver's source unit (and of the input
# layer by the reader target) from replaying fuzz corpora.
# Usage: fuzz/coverage.sh CORPUS_ROOT [BUILD_DIR]
#   CORPUS_ROOT/<program>/ holds the corpus of fuzz_<program> (reader/ for
#   fuzz_reader); BUILD_DIR (default build-fuzz-coverage) is configured with
#   clang and GCDSUM_FUZZ_COVERAGE=ON and built here. Needs llvm-profdata and
#   llvm-cov (Debian package llvm).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(realpath "$1")
build=${2:-build-fuzz-coverage}
CC=clang CXX=clang++ cmake -S . -B "$build" -DGCDSUM_FUZZ_COVERAGE=ON -DGCDSUM_TESTS=OFF >/dev/null
cmake --build "$build" -j 6 --target $(cd "$root" && for d in */; do echo "fuzz_${d%/}"; done) >/dev/null
printf '%-18s %10s %8s %8s\n' target inputs lines regions
for dir in "$root"/*/; do
  name=$(basename "$dir")
  bin="$build/fuzz/fuzz_$name"
  [ -x "$bin" ] || continue
  case $name in
    reader) sources=(common/io/*.h common/task_reader.h) ;;
    gcdsum_sieve_alt) sources=(gcdsum_sieve/gcdsum_sieve.cpp) ;;  # its own unit only sets names
    *) sources=("$name/$name.cpp") ;;
  esac
  raw=$(mktemp -d)
  LLVM_PROFILE_FILE="$raw/%p.profraw" "$bin" -runs=0 "$dir" >/dev/null 2>&1 || true
  llvm-profdata merge -sparse "$raw"/*.profraw -o "$raw/merged.profdata"
  # TOTAL row of the files: regions, missed, cover, functions, ..., lines, missed, cover.
  read -r regions lines < <(llvm-cov report "$bin" -instr-profile="$raw/merged.profdata" "${sources[@]/#/$PWD/}" |
    awk '/^TOTAL/ {print $4, $10}')
  printf '%-18s %10s %8s %8s\n' "$name" "$(ls "$dir" | wc -l)" "$lines" "$regions"
  rm -rf "$raw"
done
