#!/usr/bin/env bash
# A two-parameter fit (Ds, As) of the n-type example sample over its 12 measured
# temperatures (examples/hallfit/measured_n.txt), from a start a factor of 3 away, on
# 1 and on 2 threads: model runs, wall time of each, their ratio, and where the
# time of one model run goes (the solver and the kinetic program timed alone).
# Not a test: run it on demand.
#
#   bash bench/hallfit_run.sh            # BUILD (default build-bench) is built first
set -euo pipefail
[ -n "${BUILD:-}" ] && BUILD=$(realpath -m "$BUILD")
cd "$(dirname "$0")/.."
root=$PWD
build="${BUILD:-$root/build-bench}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target hallfit zonfer kostamu -j2 >/dev/null
export LC_NUMERIC=C

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
measured="$root/examples/hallfit/measured_n.txt"

declare -A wall
for threads in 1 2; do
  run="$tmp/run$threads"
  mkdir -p "$run"
  cp examples/hallfit/ZONFINP.txt examples/hallfit/relspesial.txt "$run/"
  start=$(date +%s.%N)
  "$build/hallfit" "$run" "$measured" --vary Ds,As --threads "$threads" >"$tmp/log$threads" || true
  end=$(date +%s.%N)
  wall[$threads]=$(echo "$end - $start" | bc -l)
  runs=$(grep -o '"evaluations": [0-9]*' "$run/fit/fit.json" | grep -o '[0-9]*$')
  iters=$(grep -o '"iterations": [0-9]*' "$run/fit/fit.json" | grep -o '[0-9]*$')
  printf 'threads %d: %s iterations, %s model runs, wall %.2f s\n' "$threads" "$iters" "$runs" "${wall[$threads]}"
done
# The two runs differ only in the name of their directory.
if cmp -s <(grep -v '"dir"' "$tmp/run1/fit/fit.json") <(grep -v '"dir"' "$tmp/run2/fit/fit.json"); then
  echo "fit.json: the same bytes on 1 and 2 threads (the directory name aside)"
else
  echo "fit.json: DIFFERS between 1 and 2 threads"
fi
printf 'ratio wall(1)/wall(2) = %.2f\n' "$(echo "${wall[1]} / ${wall[2]}" | bc -l)"

# One model run, its two halves timed alone in the fitted directory (20 repetitions).
fit="$tmp/run1/fit"
export MCT_DRIVE_C="$fit"
t0=$(date +%s.%N)
for i in $(seq 20); do "$build/zonfer" c m n n 0 0 nom </dev/null >/dev/null; done
t1=$(date +%s.%N)
for i in $(seq 20); do "$build/kostamu" c y --accurate </dev/null >/dev/null; done
t2=$(date +%s.%N)
printf 'one model run: solver %.1f ms, kinetics %.1f ms (process start and files included)\n' \
  "$(echo "($t1 - $t0) * 50" | bc -l)" "$(echo "($t2 - $t1) * 50" | bc -l)"
