#!/usr/bin/env bash
# Draws the plots of the example run and checks them.
#
# The example road (quorin, zonfer) gives a real all-data file; the kinetic
# summary rzulplot0.txt is a fixture written by hand in the kinetic program's
# format: a p-type sample (As = 1e16 cm^-3, xc = 0.22) of heavy and light holes
# and intrinsic electrons, whose Hall coefficient changes sign between 110 and
# 100 K. Each plot is drawn once more as gnuplot's table of the plotted points,
# and the points are compared with the columns of the files, read here
# independently of the gnuplot scripts.
#
# Then the pictures of a small joint fit (scripts/plot-joint.sh).
#
# Usage: plot_results_test.sh BUILD_DIR   (with quorin, zonfer and hallfit built)
set -uo pipefail
# The checks read their expected points from a pipe: they must count their
# failures in this shell, not in a subshell of the pipe.
shopt -s lastpipe
export LC_ALL=C.UTF-8

src="$(cd "$(dirname "$0")/../.." && pwd)"
bin="$1"
fix="$src/tests/plots/fixtures"
plot="$src/scripts/plot-results.sh"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Points of one curve of a gnuplot table, "x y" per line; points that are
# not drawn (type u: NaN, or not positive on a log axis) are left out.
curve() {
  awk -v want="# Curve title: \"$2\"" '
    index($0, want) == 1 && length($0) == length(want) { on = 1; next }
    /^# Curve title:/ { on = 0 }
    on && $3 == "i" { print $1, $2 }' "$1"
}

# same_points WHAT EXPECTED ACTUAL RELTOL: the same points, in any order.
same_points() {
  local what="$1" msg
  msg="$(awk -v tol="$4" '
    function rel(a, b) { d = a - b; if (d < 0) d = -d; m = (a < 0 ? -a : a); if ((b < 0 ? -b : b) > m) m = (b < 0 ? -b : b); return m == 0 ? d : d / m }
    FILENAME == ARGV[1] { ex[++ne] = $1; ey[ne] = $2; next }
    { ax[++na] = $1; ay[na] = $2 }
    END {
      if (ne != na) { print "expected " ne " points, drawn " na; exit }
      for (i = 1; i <= ne; i++) {
        found = 0
        for (j = 1; j <= na; j++)
          if (!used[j] && rel(ex[i], ax[j]) <= tol && rel(ey[i], ay[j]) <= tol) { used[j] = 1; found = 1; break }
        if (!found) { print "expected point (" ex[i] ", " ey[i] ") is not drawn"; exit }
      }
    }' "$2" "$3")"
  [ -z "$msg" ] || fail "$what: $msg"
}

# check_curve WHAT TABLE TITLE RELTOL, the expected points on stdin.
check_curve() {
  cat > "$tmp/expected"
  curve "$2" "$3" > "$tmp/actual"
  same_points "$1: \"$3\"" "$tmp/expected" "$tmp/actual" "$4"
}

# hall_expected SIGN < table1: the Hall concentration 1/(e|R_H|) as drawn
# against 1000/T (from the file's 1/T column): rows of R_H of SIGN (-1 n,
# 1 p) whose neighbours have the same sign; no R_H (0 or a mark) no point.
hall_expected() {
  awk -F';' -v want="$1" -v OFMT=%.10g '
    { r = $3 + 0; a = r < 0 ? -r : r
      if (r == 0 || a >= 1e15) next
      n++; x[n] = 1000 * $2; R[n] = r }
    END {
      for (i = 1; i <= n; i++) {
        s = R[i] > 0 ? 1 : -1
        if (s != want) continue
        if (i > 1 && (R[i - 1] > 0 ? 1 : -1) != s) continue
        if (i < n && (R[i + 1] > 0 ? 1 : -1) != s) continue
        print x[i], 6.2415093e18 / (R[i] < 0 ? -R[i] : R[i])
      }
    }'
}

# PNG: the signature, then width and height in the IHDR chunk.
png_size() {
  local b
  b=($(od -An -tu1 -N24 "$1"))
  [ "${#b[@]}" -eq 24 ] && [ "${b[*]:0:8}" = "137 80 78 71 13 10 26 10" ] || { echo "not a PNG"; return; }
  echo "$(( (b[16] << 24) + (b[17] << 16) + (b[18] << 8) + b[19] ))x$(( (b[20] << 24) + (b[21] << 16) + (b[22] << 8) + b[23] ))"
}

# ---------------------------------------------------------------------------
# The example road in a fresh directory, every drive there.
run="$tmp/run"
mkdir -p "$run"
for d in A B C D E F; do export "MCT_DRIVE_$d=$run"; done
cp "$src/examples/ZULJOB.txt" "$src/examples/ZULTEMPR.txt" "$run/"
if ! (cd "$run" && "$bin/quorin" f c && "$bin/zonfer" c m n n 0 0 nom </dev/null) > "$tmp/road.log" 2>&1; then
  cat "$tmp/road.log"
  echo "FAIL: the example road did not run (are quorin and zonfer built in $bin?)"
  exit 1
fi
cp "$fix/rzulplot0.txt" "$run/"

PLOT_FORMATS="png svg table" bash "$plot" "$run" "$fix/measured.txt" > "$tmp/plot.log" 2>&1
code=$?
[ $code -eq 0 ] || fail "plot-results.sh ended with $code: $(cat "$tmp/plot.log")"

for name in hall conductivity mobility densities; do
  size="$(png_size "$run/plots/$name.png" 2>/dev/null)"
  [ "$size" = "960x640" ] || fail "$name.png: size ${size:-missing}, expected 960x640"
  # A drawn plot is far from an empty canvas, which compresses to a few kB.
  bytes=$(stat -c %s "$run/plots/$name.png" 2>/dev/null || echo 0)
  [ "$bytes" -gt 15000 ] || fail "$name.png: $bytes bytes, too few for a plot"
  grep -q '<svg' "$run/plots/$name.svg" 2>/dev/null || fail "$name.svg missing"
  [ ! -e "$run/plots/.$name.png.part" ] || fail "$name: a temporary file is left behind"
done

# The titles: the sample names in UTF-8, the kinetic file's in Cyrillic.
grep -q 'МКТ-п22,  xc = 0.2200,  B = 0.1 T' "$run/plots/hall.svg" || fail "hall.svg: no title with the Cyrillic sample name"
grep -q 'As = 1e16 cm⁻³' "$run/plots/hall.svg" || fail "hall.svg: no doping in the title"
grep -q 'MCT_x022,  xc = 0.2200' "$run/plots/densities.svg" || fail "densities.svg: no title with the sample name"
grep -q 'Ds = 1e15, As = 2e14, Ad = 5e14, Dp1 = 1e13, Ap1 = 1e13 cm⁻³' "$run/plots/densities.svg" ||
  fail "densities.svg: no doping in the title"

# The measured file: every malformed line named by its number, nothing else.
grep 'left out' "$tmp/plot.log" | sed 's/.*: line \([0-9]*\) left out.*/\1/' | tr '\n' ' ' > "$tmp/bad_lines"
[ "$(cat "$tmp/bad_lines")" = "6 9 10 11 " ] ||
  fail "malformed measured lines reported: $(cat "$tmp/bad_lines")(expected 6 9 10 11): $(cat "$tmp/plot.log")"
grep -q 'measured.txt: line 6 left out: "0,79" is no number: 120;-1.1e4;0,79' "$tmp/plot.log" ||
  fail "the message for line 6 does not name the bad value and show the line"

t1="$tmp/table1"
t2="$tmp/table2"
# split_tables FILE: the two tables of a kinetic summary, as the file has them.
split_tables() {
  iconv -f CP1251 -t UTF-8 "$1" | awk -F';' -v t1="$t1" -v t2="$t2" '
    /^T,K;1\/T,1\/K;R_H/ { t = 1; next }
    /^T,K;1\/T,1\/K;phhmob/ { t = 2; next }
    /^$/ { t = 0 }
    t == 1 { print > t1 }
    t == 2 { print > t2 }'
}
split_tables "$run/rzulplot0.txt"
[ "$(wc -l < "$t1")" -eq 12 ] && [ "$(wc -l < "$t2")" -eq 12 ] || fail "fixture tables not found"
# The fixture's Hall coefficient takes both signs, or the sign checks below
# would compare empty curves.
[ "$(awk -F';' '$3 > 0' "$t1" | wc -l)" -gt 0 ] && [ "$(awk -F';' '$3 < 0' "$t1" | wc -l)" -gt 0 ] ||
  fail "the fixture's Hall coefficient does not change sign"

# x is 1000/T: the file's own 1/T column times 1000.
hall="$run/plots/hall.txt"
awk -F';' -v OFMT=%.10g '{ print 1000 * $2, ($3 < 0 ? -$3 : $3) }' "$t1" | check_curve hall "$hall" "|R_H|, computed" 1e-6
awk -F';' -v OFMT=%.10g '$3 > 0 { print 1000 * $2, $3 }' "$t1" | check_curve hall "$hall" "R_H > 0 (holes)" 1e-6
awk -F';' -v OFMT=%.10g '$3 < 0 { print 1000 * $2, -$3 }' "$t1" | check_curve hall "$hall" "R_H < 0 (electrons)" 1e-6
printf '10 930\n12.987013 1900\n' | check_curve hall "$hall" "measured, R_H > 0" 1e-6
printf '3.3333333 310\n5 3500\n6.6666667 14000\n' | check_curve hall "$hall" "measured, R_H < 0" 1e-6
# The lower panel: R_H with its sign, so the reversal is a crossing of 0.
awk -F';' -v OFMT=%.10g '{ print 1000 * $2, $3 }' "$t1" | check_curve hall "$hall" "R_H, computed" 1e-6
printf '3.3333333 -310\n5 -3500\n6.6666667 -14000\n10 930\n12.987013 1900\n' |
  check_curve hall "$hall" "R_H, measured" 1e-6

cond="$run/plots/conductivity.txt"
awk -F';' -v OFMT=%.10g '{ print 1000 * $2, $4 }' "$t1" | check_curve conductivity "$cond" "σ_0 (B = 0)" 1e-6
awk -F';' -v OFMT=%.10g '{ print 1000 * $2, $5 }' "$t1" | check_curve conductivity "$cond" "σ_B (B = 0.1 T) ≈ σ_0" 1e-6
printf '3.3333333 26.5\n5 5.1\n10 0.8\n12.987013 1.0\n' | check_curve conductivity "$cond" "measured σ" 1e-6

mob="$run/plots/mobility.txt"
awk -F';' -v OFMT=%.10g '$5 > 0 { print $1, $5 }' "$t2" | check_curve mobility "$mob" "μ_H > 0 (Hall)" 1e-6
awk -F';' -v OFMT=%.10g '$5 < 0 { print $1, -$5 }' "$t2" | check_curve mobility "$mob" "μ_H < 0 (Hall)" 1e-6
awk -F';' -v OFMT=%.10g '{ print $1, ($7 < 0 ? -$7 : $7) }' "$t2" | check_curve mobility "$mob" "electrons (drift)" 1e-6
awk -F';' -v OFMT=%.10g '{ print $1, $8 }' "$t2" | check_curve mobility "$mob" "heavy holes (drift)" 1e-6
awk -F';' -v OFMT=%.10g '{ print $1, $9 }' "$t2" | check_curve mobility "$mob" "light holes (drift)" 1e-6
# Measured Hall mobility |R_H| sigma, where a point has both.
printf '100 744\n77 1900\n' | check_curve mobility "$mob" "measured μ_H = R_H σ > 0" 1e-6
printf '300 8215\n200 17850\n' | check_curve mobility "$mob" "measured μ_H = R_H σ < 0" 1e-6

# Densities against the solver's own table of the same run (m.txt, the npme
# table: T;nmob;nloc;phhmob;phhloc;plhmob;plhloc;...), which the solver
# prints with one digit more than the all-data file holds.
dens="$run/plots/densities.txt"
iconv -f CP1251 -t UTF-8 "$run/m.txt" | awk -F';' '/^  T,K; nmob/ { on = 1; next } on && NF > 7' > "$tmp/npme"
[ "$(wc -l < "$tmp/npme")" -eq 6 ] || fail "m.txt: the npme table has not 6 rows"
col=2
for title in "n, mobile electrons" "n, localized electrons" "p, mobile heavy holes" \
             "p, localized heavy holes" "p, mobile light holes" "p, localized light holes"; do
  awk -F';' -v OFMT=%.10g -v c=$col '$c > 0 { print 1000 / $1, $c }' "$tmp/npme" | check_curve densities "$dens" "$title" 6e-4
  col=$((col + 1))
done
# The Hall concentration, n or p by sign, without the points next to the
# reversal (110 K and 100 K of the fixture), computed and measured (120 K is
# a malformed line; 150 K and 100 K lie next to the reversal).
hall_expected -1 < "$t1" > "$tmp/hall_n"
hall_expected 1 < "$t1" > "$tmp/hall_p"
[ "$(wc -l < "$tmp/hall_n")" -eq 6 ] && [ "$(wc -l < "$tmp/hall_p")" -eq 4 ] ||
  fail "the fixture's Hall rows next to the reversal are not what this test expects"
check_curve densities "$dens" "n_{Hall} = 1/(e|R_H|), R_H < 0" 1e-6 < "$tmp/hall_n"
check_curve densities "$dens" "p_{Hall} = 1/(eR_H), R_H > 0" 1e-6 < "$tmp/hall_p"
printf '3.3333333 2.013390097e16\n5 1.783288371e15\n' | check_curve densities "$dens" "measured n_{Hall}" 1e-6
printf '12.987013 3.285004895e15\n' | check_curve densities "$dens" "measured p_{Hall}" 1e-6

# With the kinetic program built, its own summary of the example run is drawn
# as well: the plots read the file as the program writes it.
if [ -x "$bin/kostamu" ]; then
  kin="$tmp/kinetic"
  mkdir -p "$kin"
  cp "$run/m_ALL.txt" "$kin/"
  # Settings: no saved ones; input m, output k; jibc 0; impurity bands and
  # deformation potentials as they are; Debye temperatures, B = 0.1 T,
  # clusters; B+PH; k12B0_; neutral-center factors; all mechanisms; impurity
  # band factor; sign change in impurity bands; no integrand or mh graphs;
  # Hall coefficients written with their sign.
  printf 'n\nm\nk\n0\nn\nn\n244.6\n198.5\n0.1\n1e-6\nB+PH\n0.001\n1\n1\ntotl\n1.0\n1\nn\nn\nn\n' |
    (cd "$kin" && MCT_DRIVE_C="$kin" "$bin/kostamu" c n) > "$tmp/kin.log" 2>&1
  if [ ! -f "$kin/rzulplot0.txt" ]; then
    fail "kostamu wrote no rzulplot0.txt: $(tail -n 5 "$tmp/kin.log")"
  else
    PLOT_FORMATS=table bash "$plot" "$kin" > "$tmp/kplot.log" 2>&1 || fail "kinetic run: $(cat "$tmp/kplot.log")"
    split_tables "$kin/rzulplot0.txt"
    [ "$(wc -l < "$t1")" -eq 6 ] || fail "kostamu's summary: $(wc -l < "$t1") rows, expected 6"
    awk -F';' -v OFMT=%.10g '{ print 1000 * $2, ($3 < 0 ? -$3 : $3) }' "$t1" |
      check_curve "kinetic hall" "$kin/plots/hall.txt" "|R_H|, computed" 1e-6
    awk -F';' -v OFMT=%.10g '$5 > 0 { print $1, $5 }' "$t2" |
      check_curve "kinetic mobility" "$kin/plots/mobility.txt" "μ_H > 0 (Hall)" 1e-6
    awk -F';' -v OFMT=%.10g '$5 < 0 { print $1, -$5 }' "$t2" |
      check_curve "kinetic mobility" "$kin/plots/mobility.txt" "μ_H < 0 (Hall)" 1e-6
    hall_expected -1 < "$t1" |
      check_curve "kinetic densities" "$kin/plots/densities.txt" "n_{Hall} = 1/(e|R_H|), R_H < 0" 1e-6
  fi
fi

# The all-data file's sample name is Windows-1251 too. "Рё-5" is chosen
# because its bytes happen to be valid UTF-8 as well (they read "и-5" there):
# the name must still come out as the suite wrote it.
cyr="$tmp/cyrillic"
mkdir -p "$cyr"
name1251="$(printf 'Рё-5' | iconv -f UTF-8 -t CP1251)"
awk -v s="$name1251" 'NR == 3 { $1 = s } { print }' "$run/m_ALL.txt" > "$cyr/m_ALL.txt"
PLOT_FORMATS=svg bash "$plot" "$cyr" > "$tmp/cyr.log" 2>&1 || fail "Cyrillic sample: $(cat "$tmp/cyr.log")"
grep -q 'Рё-5,  xc = 0.2200' "$cyr/plots/densities.svg" 2>/dev/null ||
  fail "densities.svg: the Windows-1251 sample name is not read right"

# ---------------------------------------------------------------------------
# A missing file skips its plots with one line naming it; a damaged one is an
# error that leaves the other plots drawn. Cases: files in the directory,
# expected exit code, a line the output must hold, plots that must be there.
mk_case() {
  local dir="$tmp/case$1"
  mkdir -p "$dir"
  echo "$dir"
}
cut_alldata() { head -n "$1" "$run/m_ALL.txt"; }
damaged_alldata() { awk 'NR == 17 { $3 = "1.2.3" } { print }' "$run/m_ALL.txt"; }

while IFS='|' read -r id files code line plots; do
  dir="$(mk_case "$id")"
  for f in $files; do
    case "$f" in
      rzul) cp "$fix/rzulplot0.txt" "$dir/" ;;
      all) cp "$run/m_ALL.txt" "$dir/" ;;
      cut) cut_alldata 25 > "$dir/m_ALL.txt" ;;
      damaged) damaged_alldata > "$dir/m_ALL.txt" ;;
      foreign) printf 'T;R_H\n77;1\n' > "$dir/rzulplot0.txt" ;;
      # A nan row, a line of garbage, a short row and a row of marks.
      hurt) iconv -f CP1251 -t UTF-8 "$fix/rzulplot0.txt" | awk '
              /^250.0000;/ { sub(/;-8.211519e\+02;/, ";nan;") }
              /^170.0000;5.882353e-03;-9/ { print "garbage here" }
              /^150.0000;6.666667e-03;-1.459/ { $0 = "150.0000;6.666667e-03;1.0" }
              /^60.0000;1.666667e-02;1.866182/ { $0 = "60.0000;1.666667e-02;1.111111e+17;1.280294e+00;1.280280e+00;0;0;0;0;0;0;1.111111e+11;17.7" }
              { print }' | iconv -f UTF-8 -t CP1251 > "$dir/rzulplot0.txt" ;;
      # Header values are words, never file-name patterns.
      glob) sed '1s/Ds=0.0000e+00/Ds=*/' "$fix/rzulplot0.txt" > "$dir/rzulplot0.txt"
            touch "$dir/zz_not_a_title" ;;
    esac
  done
  PLOT_FORMATS="png table" bash "$plot" "$dir" > "$tmp/case.log" 2>&1
  got=$?
  [ "$got" -eq "$code" ] || fail "case $id: exit $got, expected $code: $(cat "$tmp/case.log")"
  grep -qF -- "$line" "$tmp/case.log" || fail "case $id: no line \"$line\" in: $(cat "$tmp/case.log")"
  for p in $plots; do
    [ -f "$dir/plots/$p.png" ] || fail "case $id: $p.png not drawn"
  done
  if [ "$id" = 7 ]; then
    grep 'rzulplot0.txt: line' "$tmp/case.log" | sed 's/.*: line \([0-9]*\) left out.*/\1/' | tr '\n' ' ' > "$tmp/bad_lines"
    [ "$(cat "$tmp/bad_lines")" = "12 14 16 " ] ||
      fail "case 7: damaged summary lines reported: $(cat "$tmp/bad_lines")(expected 12 14 16)"
    grep -qF 'line 14 left out: expected 13 values, found 1: garbage here' "$tmp/case.log" ||
      fail "case 7: the garbage line is not shown"
    # The row of marks keeps T but draws no R_H; the left-out rows draw nothing.
    n=$(curve "$dir/plots/hall.txt" "|R_H|, computed" | wc -l)
    [ "$n" -eq 9 ] || fail "case 7: $n points of |R_H| drawn, expected 9"
  fi
  if [ "$id" = 8 ]; then
    grep -q zz_not_a_title "$dir/plots/hall.txt" "$dir/plots/hall.png" 2>/dev/null &&
      fail "case 8: a file name of the directory reached the plot"
    [ -f "$dir/zz_not_a_title" ] || fail "case 8: the file is gone"
  fi
  if [ "$id" = 4 ]; then
    n=$(curve "$dir/plots/densities.txt" "n, mobile electrons" | wc -l)
    [ "$n" -eq 2 ] || fail "case 4: $n temperatures drawn from a file with 2 complete blocks"
  fi
done <<'CASES'
1|all|0|hall: skipped, it needs rzulplot0.txt (written by kostamu)|densities
2|rzul|0|densities: skipped, it needs an all-data file <name>_ALL.txt|hall conductivity mobility
3||1|plot-results: nothing to draw|
4|rzul cut|0|m_ALL.txt: 2 of 6 temperatures are complete|hall densities
5|rzul damaged|1|temperature block 2, value 21: "1.2.3" is no number|hall conductivity mobility
6|foreign all|1|does not begin with the Sample= line|densities
7|hurt|1|line 12 left out: "nan" is no number: 250.0000;4.000000e-03;nan;|hall conductivity mobility
8|glob|0|hall: |hall conductivity mobility
CASES

# A measured file of R_H alone (no conductivity, in both of its forms) still
# draws every picture: the measured Hall points where they are, and no
# measured conductivity made up from nothing.
rh="$tmp/rh-only"
mkdir -p "$rh"
cp "$fix/rzulplot0.txt" "$rh/"
for form in plain columns; do
  if [ $form = plain ]; then
    printf '300;-3.1e2\n200 -3.5e3\n100;9.3e2\n' > "$tmp/rh-only.txt"
  else
    printf '# columns: R_H;T\n-3.1e2;300\n-3.5e3;200\n9.3e2;100\n' > "$tmp/rh-only.txt"
  fi
  rm -rf "$rh/plots"
  PLOT_FORMATS="png table" bash "$plot" "$rh" "$tmp/rh-only.txt" > "$tmp/rh.log" 2>&1 ||
    fail "R_H alone ($form): exit $?: $(cat "$tmp/rh.log")"
  for p in hall conductivity mobility; do
    [ -f "$rh/plots/$p.png" ] || fail "R_H alone ($form): $p.png not drawn"
  done
  printf '3.3333333 310\n5 3500\n' | check_curve "R_H alone ($form)" "$rh/plots/hall.txt" "measured, R_H < 0" 1e-6
  printf '10 930\n' | check_curve "R_H alone ($form)" "$rh/plots/hall.txt" "measured, R_H > 0" 1e-6
  ! grep -q 'measured σ' "$rh/plots/conductivity.txt" ||
    fail "R_H alone ($form): a measured conductivity drawn from no data"
done

# ---------------------------------------------------------------------------
# The pictures of a joint fit (scripts/plot-joint.sh): two samples of the joint
# example, one of them measured in the five-value form under a columns line
# in another order, fitted by hallfit --samples.
joint="$tmp/joint"
mkdir -p "$joint"
cp -r "$src/examples/joint/n1" "$src/examples/joint/p2" "$joint/"
printf '%s\n' '# columns: dsigma;T;dR_H;R_H;sigma' '1.1;300;7.7;-3.84122e+02;5.54584e+01' \
  '0.5;150;52;-2.59076e+03;2.15754e+01' '1;77;59;-2.94498e+03;5.07899e+01' > "$joint/n1/measured.txt"
printf '%s\n' '[shared]' 'dedis = { start = 2.0 }' '[[sample]]' 'name = "n1"' 'dir = "n1"' \
  'measured = "n1/measured.txt"' 'vary = ["Ds"]' '[[sample]]' 'name = "p2"' 'dir = "p2"' \
  'measured = "p2/measured.txt"' 'vary = ["As"]' > "$joint/samples.toml"
"$bin/hallfit" --samples "$joint/samples.toml" --threads 2 > "$tmp/joint.log" 2>&1
code=$?
jfit="$joint/samples_fit"
# The hand-written points carry standard deviations the model does not meet:
# the fit may end with the misfit verdict (4); FITDIR is written as for 0 and 3.
if [ $code -ne 0 ] && [ $code -ne 3 ] && [ $code -ne 4 ]; then
  fail "hallfit --samples ended with $code: $(tail -5 "$tmp/joint.log")"
else
  PLOT_FORMATS="png table" bash "$src/scripts/plot-joint.sh" "$jfit" > "$tmp/plot-joint.log" 2>&1 ||
    fail "plot-joint.sh ended with $?: $(cat "$tmp/plot-joint.log")"
  [ "$(png_size "$jfit/plots/residuals.png" 2>/dev/null)" = "960x640" ] || fail "residuals.png not drawn"
  for s in n1 p2; do
    [ -f "$jfit/$s/plots/hall.png" ] || fail "joint: $s/plots/hall.png not drawn"
    # The overview shows the residuals of residuals.txt, block by block.
    awk -F';' -v want="# sample $s" '$0 == want { on = 1; next } /^# sample/ { on = 0 }
      on && !/^#/ && NF == 3 { print $1, $2 }' "$jfit/residuals.txt" |
      check_curve joint "$jfit/plots/residuals.txt" "$s, R_H" 1e-6
  done
  # n1's measured points read in their own columns: 1000/T and |R_H|.
  printf '3.3333333 384.122\n6.6666667 2590.76\n12.987013 2944.98\n' |
    check_curve joint-hall "$jfit/n1/plots/hall.txt" "measured, R_H < 0" 1e-6
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "plots: all checks passed"
