#!/usr/bin/env bash
# Installs what one command of the suite needs, and no more (Debian 12 and
# its derivatives; apt). Usage: scripts/deps.sh [build|test|fuzz|bench]
#   build  the example road: C++ compiler, CMake, gnuplot, and the libraries
#          the programs link: toml++, CLI11, nlohmann-json, Ceres   (default)
#   test   build + GoogleTest, python3 (the CSV files are read back with it) and
#          what the Python package mct, its tests and example need: the
#          Python headers, pybind11, NumPy, pandas, Dask, matplotlib, pytest
#   fuzz   build + clang 14 with its libFuzzer runtime
#   bench  build + Google Benchmark
# Only what is missing is installed, and the script says what and why first.
# Another install running at the same time is waited for, not failed on.
# Without root rights it asks through sudo.
set -euo pipefail
level="${1:-build}"
# Headers are looked up under this root (a test points it at an empty tree).
sysroot="${DEPS_SYSROOT:-}"
case "$level" in
  build | test | fuzz | bench) ;;
  *) echo "usage: scripts/deps.sh [build|test|fuzz|bench]" >&2; exit 2 ;;
esac

need=()
why=()
want() {  # want PACKAGE REASON: queued when its test (the rest) fails
  local pkg="$1" reason="$2"
  shift 2
  if ! "$@" >/dev/null 2>&1; then
    need+=("$pkg")
    why+=("  $pkg: $reason")
  fi
}
has() { command -v "$1"; }
header() { [ -f "$sysroot$1" ]; }
# A package of the system's Python (/usr/bin/python3, Debian's python3-*).
pymodule() { [ -f "$sysroot/usr/lib/python3/dist-packages/$1/__init__.py" ]; }

want g++ "C++17 compiler" has g++
want cmake "build system" has cmake
want make "build tool CMake drives" has make
want libtomlplusplus-dev "toml++, settings files" header /usr/include/toml++/toml.h
want libcli11-dev "CLI11, command lines" header /usr/include/CLI/CLI.hpp
want nlohmann-json3-dev "nlohmann-json, JSON outputs" header /usr/include/nlohmann/json.hpp
want libceres-dev "Ceres Solver, the fit" header /usr/include/ceres/ceres.h
want gnuplot-nox "gnuplot, the plots of a run" has gnuplot
case "$level" in
  test)
    want libgtest-dev "GoogleTest, the tests" header /usr/include/gtest/gtest.h
    want python3 "python3, reads the CSV files back in a test" header /usr/bin/python3
    want python3-dev "Python headers, the Python package mct" \
      compgen -G "$sysroot/usr/include/python3*/Python.h"
    want pybind11-dev "pybind11, the Python package mct" header /usr/include/pybind11/pybind11.h
    want python3-numpy "NumPy, the arrays of mct" pymodule numpy
    want python3-pandas "pandas, the tables of mct" pymodule pandas
    want python3-distributed "Dask, mct.fit_many and hallfit-batch" pymodule distributed
    want python3-matplotlib "matplotlib, the Python example's plot" pymodule matplotlib
    want python3-pytest "pytest, the tests of mct" pymodule pytest
    ;;
  fuzz)
    want clang-14 "clang, builds the fuzz targets" has clang++-14
    want libclang-rt-14-dev "libFuzzer and sanitizer runtimes" \
      compgen -G "$sysroot/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a"
    ;;
  bench)
    want libbenchmark-dev "Google Benchmark, the benchmarks" header /usr/include/benchmark/benchmark.h
    ;;
esac

if [ ${#need[@]} -eq 0 ]; then
  echo "deps.sh ($level): everything needed is installed"
  exit 0
fi
echo "deps.sh ($level): installing ${#need[@]} package(s) with apt-get:"
printf '%s\n' "${why[@]}"

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "deps.sh: not root and no sudo; install the packages above as root" >&2
    exit 1
  fi
  sudo=(sudo)
fi
# Another apt or dpkg run holds its lock: wait up to ten minutes for it.
lock_wait=(-o DPkg::Lock::Timeout=600)
for attempt in $(seq 1 120); do
  if out="$("${sudo[@]}" apt-get "${lock_wait[@]}" update -qq 2>&1)"; then break; fi
  if ! grep -q -i "lock" <<<"$out" || [ "$attempt" -eq 120 ]; then
    echo "$out" >&2
    exit 1
  fi
  [ "$attempt" -gt 1 ] || echo "deps.sh: another package manager run holds the lock, waiting"
  sleep 5
done
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock_wait[@]}" install -y -qq \
  --no-install-recommends "${need[@]}"
