#!/usr/bin/env bash
# Draws the pictures of a joint fit (hallfit --samples): the plots of every
# sample's run directory with its measured points (scripts/plot-results.sh
# FITDIR/NAME FITDIR/NAME/measured.txt, pictures in FITDIR/NAME/plots), and one
# overview of all samples' residuals against temperature from
# FITDIR/residuals.txt (plots/joint-residuals.gp), in FITDIR/plots/residuals.png
# and .svg.
#
# PLOT_FORMATS="png svg table" in the environment chooses what is written, as
# for plot-results.sh (table: the plotted points as text, FITDIR/plots/residuals.txt).
#
# Exit codes: 0 every picture drawn; 1 FITDIR is no joint fit, gnuplot failed or a
# sample's pictures could not all be drawn; 2 wrong usage.
set -uo pipefail
export LC_NUMERIC=C

root="$(cd "$(dirname "$0")/.." && pwd)"
me="plot-joint"
formats="${PLOT_FORMATS:-png svg}"
for fmt in $formats; do
  case "$fmt" in
    png | svg | table) ;;
    *) echo "$me: PLOT_FORMATS: unknown format $fmt (png, svg or table)" >&2; exit 2 ;;
  esac
done
if [ $# -ne 1 ]; then
  echo "usage: scripts/plot-joint.sh FITDIR" >&2
  exit 2
fi
fit="$1"
res="$fit/residuals.txt"
if [ ! -f "$res" ] || [ ! -r "$res" ]; then
  echo "$me: $res is missing: FITDIR must be the directory of a joint fit (hallfit --samples)" >&2
  exit 1
fi
if ! command -v gnuplot >/dev/null 2>&1; then
  echo "$me: gnuplot is not installed (bash scripts/deps.sh installs it)" >&2
  exit 1
fi
# The sample names, as hallfit wrote them (letters, digits, '_', '-', '.', '+').
names=()
while IFS= read -r line; do
  name="${line#\# sample }"
  if ! [[ "$name" =~ ^[A-Za-z0-9_.+-]+$ ]]; then
    echo "$me: $res: \"$line\" names no sample" >&2
    exit 1
  fi
  names+=("$name")
done < <(grep '^# sample ' "$res")
if [ ${#names[@]} -eq 0 ]; then
  echo "$me: $res holds no sample" >&2
  exit 1
fi

failed=0
for name in "${names[@]}"; do
  echo "== $name"
  PLOT_FORMATS="$formats" bash "$root/scripts/plot-results.sh" "$fit/$name" "$fit/$name/measured.txt" ||
    failed=1
done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
out="$fit/plots"
mkdir -p "$out" || { echo "$me: cannot create $out" >&2; exit 1; }
gp_str() { printf "'%s'" "${1//\'/\'\'}"; }
settings="res=$(gp_str "$res"); names=$(gp_str "${names[*]}"); title_text=$(gp_str "Joint fit $(basename "$fit"): the residuals of every sample as fitted (R_H filled, sigma open)")"
shown=""
for fmt in $formats; do
  part="$out/.residuals.$fmt.part"
  case "$fmt" in
    png) ext=png; term="set terminal pngcairo size 960,640 font 'DejaVu Sans,12' background rgb 'white'; set output $(gp_str "$part")" ;;
    svg) ext=svg; term="set terminal svg size 960,640 font 'DejaVu Sans,14' background rgb 'white'; set output $(gp_str "$part")" ;;
    table) ext=txt; term="set terminal unknown; table_out=$(gp_str "$part")" ;;
  esac
  if ! gnuplot -e "$term; $settings" "$root/plots/joint-residuals.gp" 2>"$tmp/gnuplot.log"; then
    echo "$me: residuals: gnuplot failed:" >&2
    cat "$tmp/gnuplot.log" >&2
    rm -f "$part"
    exit 1
  fi
  grep -v -e "'unknown' terminal" -e 'No output will be generated' -e '^ *$' "$tmp/gnuplot.log" >&2
  mv -f "$part" "$out/residuals.$ext"
  shown="$shown${shown:+, }$out/residuals.$ext"
done
echo "residuals: $shown"
exit $failed
