#!/usr/bin/env bash
# Makes the synthetic measurements of the joint-fit example: four unsmeared
# samples of x = 0.22 from one imagined growth run, computed with the suite's
# own model (zonfer, kostamu --accurate) with the kinetic settings of
# examples/hallfit/relspesial.txt, whose alloy-disorder potential dedis = 2.75 eV
# and HgTe valence-band deformation potential dpmth = 3.5 eV are the "true"
# shared values; then every R_H and sigma multiplied by (1 + a g), g a standard
# Gaussian number (Park-Miller generator and Box-Muller, seeded per sample, so
# the files come out the same on every machine):
#   n1  Ds = 5e15, As = 1e15 cm^-3   6 temperatures   a = 2 %
#   n2  Ds = 1.5e15, As = 3e14       4 temperatures   a = 2 %
#   p1  As = 1e16, Ds = 1e15         6 temperatures   a = 2 %  (R_H changes sign)
#   p2  As = 4e15, Ds = 5e14         77 K only        a = 5 %, with its standard
#                                                     deviations (a value from a table)
# Also writes each sample's starting ZONFINP.txt: an n-type sample with Ds a
# factor of 2.5 high and As a factor of 2.5 low, a p-type one with As a factor
# of 2.5 high and its true Ds (the fit takes it as known, samples.toml).
#
# Usage: examples/joint/make-data.sh BUILD_DIR [OUT_DIR SAMPLE_LIST]
#   (zonfer and kostamu built in BUILD_DIR). With OUT_DIR and SAMPLE_LIST the
#   samples of SAMPLE_LIST are made in OUT_DIR instead, one per line:
#   NAME SOURCE DS AS NOISE SEED WITH_SD T... (SOURCE a sample file of
#   examples/hallfit, WITH_SD 1 for standard deviations in the file).
set -euo pipefail
export LC_ALL=C
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="$(cd "${1:?usage: make-data.sh BUILD_DIR [OUT_DIR SAMPLE_LIST]}" && pwd)"
here="${2:-$root/examples/joint}"
list="${3:-}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# zonfinp SOURCE DS AS [NAME]: the sample file with Ds and As (line 6, values 2 and
# 4) replaced, and its sample name (line 1, the third word) when NAME is given.
zonfinp() {
  awk -v ds="$2" -v as="$3" -v name="${4:-}" '
    NR == 1 && name != "" { $3 = name }
    NR == 6 { $2 = sprintf("%.6e", ds); $4 = sprintf("%.6e", as) }
    { print }' "$1"
}

# sample NAME SOURCE DS AS NOISE SEED WITH_SD T...
sample() {
  local name="$1" src="$2" ds="$3" as="$4" noise="$5" seed="$6" with_sd="$7"
  shift 7
  local run="$tmp/$name"
  mkdir -p "$run" "$here/$name"
  zonfinp "$root/examples/hallfit/$src" "$ds" "$as" "JOINT_$name" > "$run/ZONFINP.txt"
  echo "$# $*" > "$run/ZULTEMPR.txt"
  cp "$root/examples/hallfit/relspesial.txt" "$run/"
  if ! (cd "$run" && MCT_DRIVE_C="$run" "$bin/zonfer" c m n n 0 0 nom </dev/null >/dev/null &&
          MCT_DRIVE_C="$run" "$bin/kostamu" c y --accurate </dev/null >/dev/null); then
    echo "make-data.sh: sample $name: zonfer or kostamu failed in $run" >&2
    exit 1
  fi
  local major_ds
  major_ds=$(awk -v ds="$ds" -v as="$as" 'BEGIN { print (ds > as) ? 1 : 0 }')
  if [ "$major_ds" = 1 ]; then
    zonfinp "$run/ZONFINP.txt" "$(awk -v v="$ds" 'BEGIN { print v * 2.5 }')" "$(awk -v v="$as" 'BEGIN { print v / 2.5 }')"
  else
    zonfinp "$run/ZONFINP.txt" "$ds" "$(awk -v v="$as" 'BEGIN { print v * 2.5 }')"
  fi > "$here/$name/ZONFINP.txt"
  cp "$root/examples/hallfit/relspesial.txt" "$here/$name/"
  iconv -f CP1251 -t UTF-8 "$run/rzulplot0.txt" | awk -v name="$name" -v ds="$ds" -v as="$as" \
      -v noise="$noise" -v seed="$seed" -v with_sd="$with_sd" '
    function uniform() { x = (x * 16807) % 2147483647; return x / 2147483647 }
    function gauss(  u1, u2) { u1 = uniform(); u2 = uniform(); return sqrt(-2 * log(u1)) * cos(6.283185307179586 * u2) }
    BEGIN {
      # A small seed gives small first numbers: the generator runs a while first.
      x = seed
      for (k = 0; k < 20; k++) uniform()
      printf "# Measured points of the joint-fit example sample %s: NOT a measurement.\n", name
      printf "# Computed by zonfer and kostamu --accurate for x = 0.22, Ds = %g, As = %g cm^-3\n", ds, as
      printf "# (Dd = 1e14, Ad = 2e14, Dp1 = Ap1 = 1e14, no band-edge smearing) with dedis = 2.75 eV,\n"
      printf "# dpmth = 3.5 eV (examples/hallfit/relspesial.txt), then %g %% Gaussian noise\n", 100 * noise
      printf "# (examples/joint/make-data.sh).\n"
      if (with_sd) print "# columns: T;R_H;sigma;dR_H;dsigma"
      else print "# T, K; R_H, cm^3/C; sigma, 1/(Ohm cm)"
    }
    /^T,K;1\/T,1\/K;R_H/ { on = 1; next }
    on && NF == 0 { exit }
    on {
      split($0, f, ";")
      rh = f[3] * (1 + noise * gauss()); sg = f[4] * (1 + noise * gauss())
      if (with_sd) printf "%s;%.5e;%.5e;%.2e;%.2e\n", f[1] + 0, rh, sg, noise * (rh < 0 ? -rh : rh), noise * sg
      else printf "%s;%.5e;%.5e\n", f[1] + 0, rh, sg
    }' > "$here/$name/measured.txt"
}

if [ -n "$list" ]; then
  while read -r -a words; do
    [ ${#words[@]} -eq 0 ] || [ "${words[0]:0:1}" = "#" ] || sample "${words[@]}"
  done < "$list"
  echo "written: the samples of $list in $here"
  exit 0
fi
sample n1 ZONFINP_true.txt 5e15 1e15 0.02 11 0 300 200 150 100 77 50
sample n2 ZONFINP_true.txt 1.5e15 3e14 0.02 23 0 300 150 77 40
sample p1 ZONFINP_p_true.txt 1e15 1e16 0.02 37 0 300 200 130 110 100 77
sample p2 ZONFINP_p_true.txt 5e14 4e15 0.05 41 1 77
echo "written: $here/{n1,n2,p1,p2}/{ZONFINP.txt,relspesial.txt,measured.txt}"
