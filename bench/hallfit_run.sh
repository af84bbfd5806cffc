#!/usr/bin/env bash
# A two-parameter fit (Ds, As) of the n-type example sample over its 12 measured
# temperatures (examples/hallfit/measured_n.txt), from a start a factor of 3 away, on
# 1 and on 2 threads: model runs, wall time of each, their ratio, and where the
# time of one model run goes (the solver and the kinetic program timed alone).
# Not a test: run it on demand.
#
#   bash bench/hallfit_run.sh            # BUILD (default build-bench) is built first
#   ROUNDS=5 BUILD=build bash bench/hallfit_run.sh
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

# ROUNDS pairs (default 3), 1 and 2 threads in turn, so that a drift of the shared machine
# falls on both; the median of each and of the paired ratios.
rounds="${ROUNDS:-3}"
ratios=()
w1=()
w2=()
for round in $(seq "$rounds"); do
  declare -A wall
  for threads in 1 2; do
    run="$tmp/run$threads"
    rm -rf "$run"
    mkdir -p "$run"
    cp examples/hallfit/ZONFINP.txt examples/hallfit/relspesial.txt "$run/"
    start=$(date +%s.%N)
    "$build/hallfit" "$run" "$measured" --vary Ds,As --threads "$threads" >"$tmp/log$threads" || true
    end=$(date +%s.%N)
    wall[$threads]=$(echo "$end - $start" | bc -l)
    runs=$(grep -o '"evaluations": [0-9]*' "$run/fit/fit.json" | grep -o '[0-9]*$')
    iters=$(grep -o '"iterations": [0-9]*' "$run/fit/fit.json" | grep -o '[0-9]*$')
    printf 'round %d, threads %d: %s iterations, %s model runs, wall %.2f s\n' \
      "$round" "$threads" "$iters" "$runs" "${wall[$threads]}"
  done
  w1+=("${wall[1]}")
  w2+=("${wall[2]}")
  ratios+=("$(echo "${wall[1]} / ${wall[2]}" | bc -l)")
  # The two runs differ only in the name of their directory.
  if ! cmp -s <(grep -v '"dir"' "$tmp/run1/fit/fit.json") <(grep -v '"dir"' "$tmp/run2/fit/fit.json"); then
    echo "fit.json: DIFFERS between 1 and 2 threads"
    exit 1
  fi
done
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
echo "fit.json: the same bytes on 1 and 2 threads in every round (the directory name aside)"
printf 'median wall: 1 thread %.2f s, 2 threads %.2f s; median ratio wall(1)/wall(2) = %.2f\n' \
  "$(median "${w1[@]}")" "$(median "${w2[@]}")" "$(median "${ratios[@]}")"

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
