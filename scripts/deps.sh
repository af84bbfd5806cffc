#!/usr/bin/env bash
# Installs what the build needs when it is missing (a fresh machine has it all;
# this keeps the project self-sufficient on a leaner one).
set -euo pipefail
need=()
command -v cmake >/dev/null 2>&1 || need+=(cmake)
command -v g++ >/dev/null 2>&1 || need+=(g++)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
# Not for the build: the tests and the example road draw their plots with it.
command -v gnuplot >/dev/null 2>&1 || need+=(gnuplot-nox)
if [ "${1:-}" = "--bench" ]; then
  [ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
fi
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
fi
