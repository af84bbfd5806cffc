#!/usr/bin/env bash
# Draws the pictures of a mobility spectrum (mobspec's output directory DIR)
# with the gnuplot scripts of plots/, as PNG and SVG in DIR/plots/:
#   spectrum  electrons left, holes right: the spectrum, the Beck-Anderson
#             envelope, the model's bands if drawn, the unresolved mobilities
#             (mu B_max < 1) shaded                        (spectrum.csv)
#   fit       sigma_xx and sigma_xy against B: data, spectrum, carrier fit
#                                                           (tensor.csv)
# PLOT_FORMATS="png svg" in the environment chooses the formats.
#
# Exit codes: 0 drawn; 1 DIR holds no spectrum or gnuplot failed; 2 wrong usage.
set -uo pipefail
export LC_NUMERIC=C

root="$(cd "$(dirname "$0")/.." && pwd)"
me="plot-mobspec"
formats="${PLOT_FORMATS:-png svg}"
for fmt in $formats; do
  case "$fmt" in
    png | svg) ;;
    *) echo "$me: PLOT_FORMATS: unknown format $fmt (png or svg)" >&2; exit 2 ;;
  esac
done
if [ $# -ne 1 ]; then
  echo "usage: scripts/plot-mobspec.sh DIR" >&2
  exit 2
fi
dir="$1"
for f in spectrum.csv tensor.csv mobspec.txt; do
  if [ ! -f "$dir/$f" ] || [ ! -r "$dir/$f" ]; then
    echo "$me: $dir/$f is missing: DIR must be an output directory of mobspec" >&2
    exit 1
  fi
done
if ! command -v gnuplot >/dev/null 2>&1; then
  echo "$me: gnuplot is not installed (bash scripts/deps.sh installs it)" >&2
  exit 1
fi
gp_str() {
  printf "'%s'" "${1//\'/\'\'}"
}
# The edge of sight and the temperature, as mobspec.txt states them.
mu_visible="$(sed -n 's/^edge of sight: mu = 1 \/ B_max = \([^ ]*\) .*/\1/p' "$dir/mobspec.txt")"
T="$(sed -n 's/^T = \([^ ]*\) K.*/\1/p' "$dir/mobspec.txt")"
mkdir -p "$dir/plots" || exit 1
failed=0
for fmt in $formats; do
  case "$fmt" in
    png) term="set terminal pngcairo size 1200,560 font ',11'" ;;
    svg) term="set terminal svg size 1200,560 font 'sans,11'" ;;
  esac
  gnuplot -e "$term; set output $(gp_str "$dir/plots/spectrum.$fmt")" \
    -e "spectrum=$(gp_str "$dir/spectrum.csv"); mu_visible=${mu_visible:-0}" \
    -e "title_text=$(gp_str "mobility spectrum, T = ${T} K")" \
    "$root/plots/mobspec-spectrum.gp" || failed=1
  gnuplot -e "$term; set output $(gp_str "$dir/plots/fit.$fmt")" \
    -e "tensor=$(gp_str "$dir/tensor.csv")" \
    -e "title_text=$(gp_str "sweep at T = ${T} K: data, spectrum and carrier fit")" \
    "$root/plots/mobspec-fit.gp" || failed=1
done
if [ "$failed" -ne 0 ]; then
  echo "$me: gnuplot failed" >&2
  exit 1
fi
echo "$me: pictures in $dir/plots"
