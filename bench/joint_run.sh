#!/usr/bin/env bash
# The joint fit at the size of a growth run: 8 unsmeared samples (x = 0.22)
# x 10 temperatures, 2 own values each and 2 shared (dedis, dpmth), data made
# with the model and 2 % noise (examples/joint/make-data.sh), starts a factor
# of 2-3 away: 4 n-type samples fit Ds (2.5 high) and As (2.5 low), 4 p-type
# samples fit As (2.5 high) and xc (0.225 against 0.22); dedis and dpmth start
# a factor of 2 high. Measures the model runs per Jacobian, the wall time on 1
# and on 2 threads (ROUNDS pairs, taken in turn, medians), and the 8 separate
# one-sample fits of the same data (each varying its 2 own values and the 2
# shared ones, on 2 threads). Wall and CPU time of every run (on a machine that
# others share, CPU time / wall time tells how much of two cores a run had).
# Not a test: run it on demand.
#
#   bash bench/joint_run.sh            # BUILD (default build-bench) is built first
#   ROUNDS=5 BUILD=build bash bench/joint_run.sh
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
set_dir="$tmp/set"
temps_n="300 250 200 150 120 100 90 77 65 50"
temps_p="300 250 200 160 130 110 100 90 77 65"
cat > "$tmp/samples.list" <<LIST
n1 ZONFINP_true.txt 5e15 1e15 0.02 101 0 $temps_n
n2 ZONFINP_true.txt 2e15 4e14 0.02 102 0 $temps_n
n3 ZONFINP_true.txt 1e16 2e15 0.02 103 0 $temps_n
n4 ZONFINP_true.txt 3e15 1.5e15 0.02 104 0 $temps_n
p1 ZONFINP_p_true.txt 1e15 1e16 0.02 105 0 $temps_p
p2 ZONFINP_p_true.txt 5e14 4e15 0.02 106 0 $temps_p
p3 ZONFINP_p_true.txt 2e15 2e16 0.02 107 0 $temps_p
p4 ZONFINP_p_true.txt 1e15 6e15 0.02 108 0 $temps_p
LIST
bash examples/joint/make-data.sh "$build" "$set_dir" "$tmp/samples.list" >/dev/null
{
  echo "[shared]"
  echo "dedis = { start = 3.2, bounds = [0.2, 20.0] }"
  echo "dpmth = { start = 7.0, bounds = [0.5, 30.0] }"
  for s in n1 n2 n3 n4 p1 p2 p3 p4; do
    case $s in n*) vary='"Ds", "As"' ;; p*) vary='"As", "xc"' ;; esac
    printf '[[sample]]\nname = "%s"\ndir = "%s"\nmeasured = "%s/measured.txt"\nvary = [%s]\nuncertainty = 0.02\n' \
      "$s" "$s" "$s" "$vary"
  done
} > "$set_dir/samples.toml"
# The p-type samples start at xc = 0.225 (line 3, the first value).
for s in p1 p2 p3 p4; do
  awk 'NR == 3 { $1 = "0.225000" } { print }' "$set_dir/$s/ZONFINP.txt" > "$tmp/z" && mv "$tmp/z" "$set_dir/$s/ZONFINP.txt"
done

json_value() { grep -o "\"$2\": [0-9.e+-]*" "$1" | head -1 | grep -o '[0-9.e+-]*$'; }
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

rounds="${ROUNDS:-3}"
w1=() w2=() ratios=() sep=()
for round in $(seq "$rounds"); do
  declare -A wall
  for threads in 1 2; do
    /usr/bin/time -f '%e %U %S' -o "$tmp/time$threads" \
      "$build/hallfit" --samples "$set_dir/samples.toml" --threads "$threads" --out "$tmp/fit$threads" \
      > "$tmp/log$threads" || true
    read -r wall[$threads] user sys < "$tmp/time$threads"
    printf 'round %d, joint fit on %d thread(s): %s iterations, %s model runs (%s per Jacobian), wall %.1f s, CPU %.1f s\n' \
      "$round" "$threads" "$(json_value "$tmp/fit$threads/fit.json" iterations)" \
      "$(json_value "$tmp/fit$threads/fit.json" evaluations)" \
      "$(json_value "$tmp/fit$threads/fit.json" runs_per_jacobian)" "${wall[$threads]}" \
      "$(echo "$user + $sys" | bc -l)"
  done
  if ! cmp -s "$tmp/fit1/fit.json" "$tmp/fit2/fit.json"; then
    echo "fit.json: DIFFERS between 1 and 2 threads"
    exit 1
  fi
  w1+=("${wall[1]}")
  w2+=("${wall[2]}")
  ratios+=("$(echo "${wall[1]} / ${wall[2]}" | bc -l)")
  # The 8 separate fits, each of its own values and the two shared ones.
  start=$(date +%s.%N)
  runs=0
  for s in n1 n2 n3 n4 p1 p2 p3 p4; do
    case $s in n*) vary=Ds,As ;; p*) vary=As,xc ;; esac
    mkdir -p "$tmp/one/$s"
    cp "$set_dir/$s/ZONFINP.txt" "$tmp/one/$s/"
    # The shared values start where the joint fit starts them (line 2: dpct dpmt dpcth dpmth dedis ...).
    awk 'NR == 2 { $4 = "7.00"; $5 = "3.20" } { print }' \
      "$set_dir/$s/relspesial.txt" > "$tmp/one/$s/relspesial.txt"
    "$build/hallfit" "$tmp/one/$s" "$set_dir/$s/measured.txt" --vary "$vary,dedis,dpmth" \
      --bounds dedis=0.2:20,dpmth=0.5:30 --threads 2 > "$tmp/one_$s.log" || true
    runs=$((runs + $(json_value "$tmp/one/$s/fit/fit.json" evaluations)))
  done
  end=$(date +%s.%N)
  sep+=("$(echo "$end - $start" | bc -l)")
  printf 'round %d, 8 separate fits on 2 threads: %d model runs, wall %.1f s\n' "$round" "$runs" "${sep[-1]}"
done
echo "fit.json: the same bytes on 1 and 2 threads in every round"
printf 'median wall: joint on 1 thread %.1f s, on 2 threads %.1f s; median ratio %.2f; 8 separate fits %.1f s\n' \
  "$(median "${w1[@]}")" "$(median "${w2[@]}")" "$(median "${ratios[@]}")" "$(median "${sep[@]}")"
echo "the joint fit's result:"
sed -n '/^Shared values/,/^Correlations/p' "$tmp/fit2/fit.txt" | head -n -1
