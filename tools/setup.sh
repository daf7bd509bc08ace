#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks for building and testing the
# package; does nothing when everything is there. With --ci, also what only
# .ci/run uses: clang for the second compiler's tree, its runtime
# (libFuzzer, sanitizers) for the fuzz targets, and Debian's mypy for the
# workbench's type hints.
set -euo pipefail
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v make >/dev/null || need+=(make)
command -v python3 >/dev/null || need+=(python3)
if [ "${1:-}" = --ci ]; then
  command -v clang++ >/dev/null || need+=(clang)
  compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a' >/dev/null || need+=(libclang-rt-dev)
  /usr/bin/python3 -c 'import mypy' 2>/dev/null || need+=(python3-mypy)
  # the compilers and interpreters the workbench's language tests judge stand-ins in
  command -v gcc >/dev/null || need+=(gcc)
  command -v javac >/dev/null || need+=(openjdk-17-jdk-headless)
  command -v rustc >/dev/null || need+=(rustc)
  command -v go >/dev/null || need+=(golang-go)
  command -v node >/dev/null || need+=(nodejs)
  command -v pypy3 >/dev/null || need+=(pypy3)
fi
[ -e /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
# the workbench's scale plots, and the sharded stress campaign its tests run
command -v gnuplot >/dev/null || need+=(gnuplot-nox)
command -v parallel >/dev/null || need+=(parallel)
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing ${need[*]}; run as root or install them" >&2
    exit 1
  fi
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${need[@]}"
fi
