#!/usr/bin/env bash
# Two solver builds on the same samples, timed in alternation, and their files compared.
# Not a test: run it on demand, for example against a build of an earlier commit.
#
#   OLD=/path/to/older/zonfer bash bench/zonfer_compare.sh
#   OLD=... NEW=build/zonfer ROUNDS=3 NT=12 bash bench/zonfer_compare.sh examples/ZONFINP.txt
#
# Samples: the arguments, or by default the example (n-type, x = 0.22, Ds = 5e15, As = 1e15,
# smeared), bench/ZONFINP_p_smeared.txt (the same with Ds = 1e15, As = 5e15) and the example
# with the smearing off (gDEF_gk_limit 1e6). Each sample runs NT temperatures (default 12)
# from TMAX to TMIN (300 and 20 K), ROUNDS times (default 3) per build, OLD and NEW in turn,
# so that a drift of the shared machine falls on both. Printed per sample: the median CPU
# seconds per temperature of each build and the median of the paired ratios OLD/NEW.
#
# The files of the last round are compared value by value: every number of the all-data and
# the results file of NEW must lie within TOL (default 1e-7) of OLD's, relative to itself or
# to the largest number of its row (a value that is a difference of large terms, such as the
# localized light holes, carries their rounding). Exit 1 when a value is beyond that.
# REF names another build whose files NEW is held to instead (run once per sample, not
# timed): a build of the straightforward algorithm when OLD is an older build whose physics
# differed, for example
#
#   OLD=/path/to/older/zonfer REF=/path/to/literal/zonfer bash bench/zonfer_compare.sh
set -euo pipefail
[ -n "${OLD:-}" ] || { echo "OLD must name the solver binary to compare with" >&2; exit 2; }
OLD=$(realpath -m "$OLD")
[ -n "${NEW:-}" ] && NEW=$(realpath -m "$NEW")
[ -n "${REF:-}" ] && REF=$(realpath -m "$REF")
samples=()
for s in "$@"; do samples+=("$(realpath -m "$s")"); done
cd "$(dirname "$0")/.."
root=$PWD
NEW="${NEW:-$root/build/zonfer}"
rounds="${ROUNDS:-3}"
nt="${NT:-12}"
tmax="${TMAX:-300}"
tmin="${TMIN:-20}"
tol="${TOL:-1e-7}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ ${#samples[@]} -eq 0 ]; then
  sed '10s/^[^ ]* [^ ]*/1000000.000000 1000000.000000/' examples/ZONFINP.txt > "$work/unsmeared.txt"
  samples=("$root/examples/ZONFINP.txt" "$root/bench/ZONFINP_p_smeared.txt" "$work/unsmeared.txt")
fi

# One run in a fresh drive; prints user + system seconds.
run() {
  local bin=$1 sample=$2 dir=$3
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$sample" "$dir/ZONFINP.txt"
  awk -v n="$nt" -v a="$tmax" -v b="$tmin" 'BEGIN {
    printf "%d ", n
    for (i = 0; i < n; i++) printf "%.3f ", (n > 1) ? a - i * (a - b) / (n - 1) : a
  }' > "$dir/ZULTEMPR.txt"
  local TIMEFORMAT='%U %S'
  local t
  t=$( { time MCT_DRIVE_C="$dir" MCT_DRIVE_E="$dir" "$bin" c m n n 0 0 nom \
    </dev/null >"$dir/console.txt" 2>&1; } 2>&1 )
  awk -v t="$t" 'BEGIN { split(t, f, " "); printf "%.3f\n", f[1] + f[2] }'
}

# Every number of file b within tol of a's (relative, or relative to the row's largest).
compare() {
  awk -v tol="$tol" -v A="$1" -v B="$2" '
    function isnum(s) { return s ~ /^[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?$/ }
    function abs(x) { return x < 0 ? -x : x }
    BEGIN {
      bad = 0; worst = 0
      while ((getline la < A) > 0) {
        if ((getline lb < B) <= 0) { print "shorter: " B; exit 1 }
        ++line
        if (la == lb) continue
        na = split(la, ta, /[; \t=]+/); nb = split(lb, tb, /[; \t=]+/)
        if (na != nb) { print "line " line ": different fields"; ++bad; continue }
        rowmax = 0
        for (i = 1; i <= na; i++) if (isnum(ta[i]) && isnum(tb[i])) {
          if (abs(ta[i] + 0) > rowmax) rowmax = abs(ta[i] + 0)
          if (abs(tb[i] + 0) > rowmax) rowmax = abs(tb[i] + 0)
        }
        for (i = 1; i <= na; i++) {
          if (ta[i] == tb[i]) continue
          if (!isnum(ta[i]) || !isnum(tb[i])) { print "line " line ": " ta[i] " vs " tb[i]; ++bad; continue }
          x = ta[i] + 0; y = tb[i] + 0; d = abs(x - y)
          m = abs(x) > abs(y) ? abs(x) : abs(y)
          if (d > tol * m && d > tol * rowmax) { print "line " line ": " ta[i] " vs " tb[i]; ++bad }
          else if (m > 0 && d / m > worst && d <= tol * m) worst = d / m
        }
      }
      if ((getline lb < B) > 0) { print "longer: " B; ++bad }
      printf "  %s: %d values beyond %s; largest relative difference within it %.1e\n", B, bad, tol, worst
      exit bad > 0
    }'
}

status=0
for sample in "${samples[@]}"; do
  old_t=(); new_t=(); ratio=()
  for ((r = 0; r < rounds; r++)); do
    o=$(run "$OLD" "$sample" "$work/old")
    n=$(run "$NEW" "$sample" "$work/new")
    old_t+=("$o"); new_t+=("$n")
    ratio+=("$(awk -v o="$o" -v n="$n" 'BEGIN { printf "%.3f", (n > 0) ? o / n : 0 }')")
  done
  median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
  rows=$(grep -c -- '---->> T = ' "$work/new/console.txt" || true)
  echo "$(basename "$sample") ($rows temperatures):"
  awk -v o="$(median "${old_t[@]}")" -v n="$(median "${new_t[@]}")" -v q="$(median "${ratio[@]}")" \
    -v nt="$nt" 'BEGIN {
      printf "  CPU per temperature: OLD %.3f s, NEW %.3f s; OLD/NEW (median of pairs) %.2f\n",
        o / nt, n / nt, q }'
  ref="$work/old"
  if [ -n "${REF:-}" ]; then
    ref="$work/ref"
    run "$REF" "$sample" "$ref" >/dev/null
  fi
  compare "$ref/m_ALL.txt" "$work/new/m_ALL.txt" || status=1
  compare "$ref/m.txt" "$work/new/m.txt" || status=1
done
exit $status
