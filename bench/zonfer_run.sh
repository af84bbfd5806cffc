#!/usr/bin/env bash
# Full solver run of one sample over 20 temperatures from 300 K down to 20 K, timed.
# Not a test: run it on demand to see what one temperature costs end to end.
#
#   bash bench/zonfer_run.sh                  # the bundled sample examples/ZONFINP.txt
#   SAMPLE=path/ZONFINP.txt bash bench/zonfer_run.sh
#   KEEP=/some/dir bash bench/zonfer_run.sh   # keep m.txt, m_ALL.txt and the console log there
#
# Environment: BUILD (build directory, default build-bench), ZONFER (a solver binary to time
# instead of building one, e.g. an older build for a comparison), NT (number of temperatures,
# default 20), TMAX/TMIN (ends of the array, default 300 and 20 K).
set -euo pipefail
# Paths given in the environment are taken from the caller's directory.
[ -n "${SAMPLE:-}" ] && SAMPLE=$(realpath -m "$SAMPLE")
[ -n "${KEEP:-}" ] && KEEP=$(realpath -m "$KEEP")
[ -n "${ZONFER:-}" ] && ZONFER=$(realpath -m "$ZONFER")
[ -n "${BUILD:-}" ] && BUILD=$(realpath -m "$BUILD")
cd "$(dirname "$0")/.."
root=$PWD
build="${BUILD:-$root/build-bench}"
sample="${SAMPLE:-$root/examples/ZONFINP.txt}"
nt="${NT:-20}"
tmax="${TMAX:-300}"
tmin="${TMIN:-20}"

zonfer="${ZONFER:-}"
if [ -z "$zonfer" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMCT_BENCH=ON >/dev/null
  cmake --build "$build" --target zonfer -j2 >/dev/null
  zonfer="$build/zonfer"
fi

dir="${KEEP:-$(mktemp -d)}"
mkdir -p "$dir"
cp "$sample" "$dir/ZONFINP.txt"
# Equally spaced, strictly decreasing; the layout the keyboard dialog of quorin writes.
awk -v n="$nt" -v a="$tmax" -v b="$tmin" 'BEGIN {
  printf "%d ", n
  for (i = 0; i < n; i++) printf "%.3f ", (n > 1) ? a - i * (a - b) / (n - 1) : a
}' > "$dir/ZULTEMPR.txt"

# Wall and CPU seconds of the solver alone (the machine is shared: CPU time is the steadier figure).
TIMEFORMAT='%R %U %S'
times=$( { time MCT_DRIVE_C="$dir" MCT_DRIVE_E="$dir" "$zonfer" c m n n 0 0 nom \
  </dev/null >"$dir/console.txt" 2>&1; } 2>&1 )

rows=$(grep -c -- '---->> T = ' "$dir/console.txt" || true)
# The smearing is active when the broadening gk exceeds gDEF_gk_limit (line 10 of the sample).
limit=$(sed -n 10p "$dir/ZONFINP.txt" | awk '{print $1}')
gk=$(grep -o 'gk=[0-9.e+-]*' "$dir/console.txt" | sed 's/gk=//' | sort -g | sed -n '1p;$p' | paste -sd' ' -)
awk -v t="$times" -v n="$rows" -v lim="$limit" -v gk="$gk" 'BEGIN {
  split(t, f, " "); cpu = f[2] + f[3]
  printf "temperatures: %d   wall: %.2f s   cpu: %.2f s\n", n, f[1], cpu
  printf "per temperature: wall %.3f s   cpu %.3f s\n", f[1] / n, cpu / n
  printf "gk range over the run: %s   (gDEF_gk_limit %s)\n", gk, lim
}'
if [ -z "${KEEP:-}" ]; then rm -rf "$dir"; else echo "files kept in $dir"; fi
