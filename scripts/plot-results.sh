#!/usr/bin/env bash
# Draws the results of one run directory (a drive) as PNG and SVG pictures in
# DIR/plots/, with the gnuplot scripts of plots/:
#   hall          |R_H| against 1000/T, its sign shown     (needs rzulplot0.txt)
#   conductivity  sigma0 and sigmaB against 1000/T          (needs rzulplot0.txt)
#   mobility      Hall and drift mobilities against T       (needs rzulplot0.txt)
#   densities     carrier densities against 1000/T          (needs <name>_ALL.txt;
#                 the Hall concentration when rzulplot0.txt is there too)
# A picture whose file is missing is skipped with a line naming the file.
#
# MEASURED (optional) is a text file of measured points, one per line:
# "T;R_H", "T;R_H;sigma" or "T;R_H;sigma;dR_H;dsigma" (K, cm^3/C, 1/(Ohm cm),
# standard deviations), separated by semicolons or blanks, "#" starting a
# comment; a line "# columns: ..." before the points names the columns of
# every line (hallfit's format). They are drawn over the Hall and the
# conductivity plots; a malformed line is reported with its number and left out.
#
# PLOT_FORMATS="png svg table" in the environment also writes DIR/plots/NAME.txt,
# the points of every curve as text.
#
# Exit codes: 0 the pictures whose files are there are drawn; 1 an input is
# unreadable or damaged, gnuplot failed, or there was nothing to draw;
# 2 wrong usage.
set -uo pipefail
# Numbers are read and written with a decimal point whatever the user's locale.
export LC_NUMERIC=C

root="$(cd "$(dirname "$0")/.." && pwd)"
gpdir="$root/plots"
me="plot-results"
width=960
height=640

# PLOT_FORMATS chooses what is written, of "png svg table"; a table is the
# plotted points as text (gnuplot's table output), one block per curve.
formats="${PLOT_FORMATS:-png svg}"
for fmt in $formats; do
  case "$fmt" in
    png | svg | table) ;;
    *) echo "$me: PLOT_FORMATS: unknown format $fmt (png, svg or table)" >&2; exit 2 ;;
  esac
done

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: scripts/plot-results.sh DIR [MEASURED]" >&2
  exit 2
fi
dir="$1"
measured_in="${2:-}"

# Everything is checked before the first picture is written.
if [ ! -d "$dir" ]; then
  echo "$me: $dir is no directory" >&2
  exit 1
fi
if [ -n "$measured_in" ] && { [ ! -f "$measured_in" ] || [ ! -r "$measured_in" ]; }; then
  echo "$me: cannot read the measured points $measured_in" >&2
  exit 1
fi
if ! command -v gnuplot >/dev/null 2>&1; then
  echo "$me: gnuplot is not installed (bash scripts/deps.sh installs it)" >&2
  exit 1
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# A gnuplot string literal for any text: single quotes, a quote doubled.
gp_str() {
  printf "'%s'" "${1//\'/\'\'}"
}

# The suite writes its files in Windows-1251.
from_cp1251() {
  iconv -c -f CP1251 -t UTF-8 "$1"
}

# A measured file may come in either encoding: valid UTF-8 (plain ASCII
# included) is kept as it is, anything else is read as Windows-1251.
to_utf8() {
  if iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1; then
    cat "$1"
  else
    iconv -c -f CP1251 -t UTF-8 "$1"
  fi
}

# "Ds = 1e15, As = 2.5e14 cm⁻³" from the six concentrations (zeros left out).
doping_text() {
  awk -v Ds="$1" -v As="$2" -v Dd="$3" -v Ad="$4" -v Dp1="$5" -v Ap1="$6" 'BEGIN {
    split("Ds As Dd Ad Dp1 Ap1", name, " ")
    v["Ds"] = Ds; v["As"] = As; v["Dd"] = Dd; v["Ad"] = Ad; v["Dp1"] = Dp1; v["Ap1"] = Ap1
    s = ""
    for (i = 1; i <= 6; i++)
      if (v[name[i]] + 0 != 0) {
        x = sprintf("%.3g", v[name[i]])
        sub(/e[+]?0*/, "e", x)
        sub(/e-0*/, "e-", x)
        s = s (s == "" ? "" : ", ") name[i] " = " x
      }
    print (s == "" ? "no impurities" : s " cm⁻³")
  }'
}

# ---------------------------------------------------------------------------
# Measured points: checked line by line into a clean "T;R_H[;sigma]" table.
measured=""
if [ -n "$measured_in" ]; then
  measured="$tmp/measured.txt"
  # Names travel through the environment: awk -v would read backslashes in them.
  to_utf8 "$measured_in" | MEASURED_NAME="$measured_in" MEASURED_OUT="$measured" awk '
    BEGIN { name = ENVIRON["MEASURED_NAME"]; out = ENVIRON["MEASURED_OUT"] }
    function is_number(s) {
      return s ~ /^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?$/
    }
    function bad(why) {
      printf "%s: line %d left out: %s: %s\n", name, NR, why, raw
      skipped++
    }
    # "# columns: T;R_H;sigma;dR_H;dsigma" (any order, any of them): where T,
    # R_H and sigma stand on every following line.
    tolower($0) ~ /^[ \t]*#[ \t]*columns:/ {
      names = $0
      sub(/^[^:]*:/, "", names)
      gsub(/[;,\r]/, " ", names)
      ncols = split(names, c, " ")
      cT = cR = cS = 0
      for (i = 1; i <= ncols; i++) {
        if (c[i] == "T") cT = i
        if (c[i] == "R_H") cR = i
        if (c[i] == "sigma") cS = i
      }
      if (cT == 0 || cR == 0) { raw = $0; bad("a columns line without T and R_H"); ncols = 0 }
      next
    }
    {
      raw = $0
      sub(/\r$/, "", raw)
      line = raw
      sub(/#.*/, "", line)
      gsub(/;/, " ", line)
      n = split(line, f, " ")
      if (n == 0) next
      if (ncols > 0) {
        if (n != ncols) { bad("expected the " ncols " values of the columns line"); next }
        t = cT; r = cR; s = cS
      } else {
        if (n != 2 && n != 3 && n != 5) { bad("expected T;R_H, T;R_H;sigma or T;R_H;sigma;dR_H;dsigma"); next }
        t = 1; r = 2; s = (n >= 3) ? 3 : 0
      }
      for (i = 1; i <= n; i++)
        if (!is_number(f[i]) || f[i] + 0 > 1e300 || f[i] + 0 < -1e300) {
          bad("\"" f[i] "\" is no number"); next
        }
      if (f[t] + 0 <= 0) { bad("T must be above 0 K"); next }
      if (f[r] + 0 == 0) { bad("R_H = 0 has no place on a log scale"); next }
      if (s > 0 && f[s] + 0 <= 0) { bad("sigma must be above 0"); next }
      print f[t] ";" f[r] (s > 0 ? ";" f[s] : "") > out
      kept++
    }
    END {
      if (kept == 0) printf "%s: no measured points\n", name
      close(out)
    }'
  [ -s "$measured" ] || measured=""
fi

# ---------------------------------------------------------------------------
# Titles: sample name, xc and the doping from the header of each file.
rzul="$dir/rzulplot0.txt"
have_rzul=0
rzul_title=""
B_T=""
if [ -f "$rzul" ]; then
  have_rzul=1
  head1="$(from_cp1251 "$rzul" | head -n 1)"
  case "$head1" in
    Sample=*)
      rzul_title="$(printf '%s\n' "$head1" | awk '{
        sample = $0; sub(/^Sample=/, "", sample); sub(/ xc=.*/, "", sample)
        for (i = 2; i <= NF; i++) { k = $i; sub(/=.*/, "", k); v = $i; sub(/^[^=]*=/, "", v); val[k] = v }
        printf "%s,  xc = %.4f,  B = %g T\n", sample, val["xc"], val["B"] + 0
        print val["Ds"], val["As"], val["Dd"], val["Ad"], val["Dp1"], val["Ap1"]
        printf "%g\n", val["B"] + 0
      }')"
      # The header's values are words of a file: read into an array, never
      # expanded unquoted (a value "*" would become the names of files here).
      read -r -a conc <<<"$(printf '%s\n' "$rzul_title" | sed -n 2p)"
      doping="$(doping_text "${conc[0]:-0}" "${conc[1]:-0}" "${conc[2]:-0}" "${conc[3]:-0}" "${conc[4]:-0}" "${conc[5]:-0}")"
      B_T="$(printf '%s\n' "$rzul_title" | sed -n 3p)"
      rzul_title="$(printf '%s\n' "$rzul_title" | head -n 1)"$'\n'"$doping"
      ;;
    *)
      echo "$me: $rzul does not begin with the Sample= line of a results summary" >&2
      have_rzul=2
      ;;
  esac
fi

# The two tables of the summary, checked row by row into a clean copy: a row
# of the wrong width, a value that is no finite number or a line of text
# inside a table is named with its line number and left out (and the run
# ends with exit 1 after drawing the rest). The programs' marks for a value
# that could not be formed (1.11111111e11 and its multiples by powers of ten,
# 1e100 and more) become NaN, so no plot draws them as numbers.
rzul_clean="$tmp/rzulplot0.txt"
rzul_damaged=0
if [ $have_rzul -eq 1 ]; then
  from_cp1251 "$rzul" | RZUL_NAME="$rzul" awk '
    BEGIN { name = ENVIRON["RZUL_NAME"]; t = 0 }
    function is_number(s) {
      return s ~ /^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?$/
    }
    function mark(v, a, m) {
      a = v < 0 ? -v : v
      if (a >= 1e100) return 1
      if (a < 1e5) return 0
      m = a / 10 ^ int(log(a) / log(10) + 1e-12)
      return (m - 1.11111111 < 1e-6 && 1.11111111 - m < 1e-6)
    }
    function bad(why) {
      printf "%s: line %d left out: %s: %s\n", name, NR, why, raw > "/dev/stderr"
      damaged = 1
    }
    {
      raw = $0
      sub(/\r$/, "", raw)
    }
    /^T,K;1\/T,1\/K;R_H/ { t = 1; width = 13; next }
    /^T,K;1\/T,1\/K;phhmob/ { if (t == 1) print "\n"; t = 2; width = 15; next }
    t == 0 || raw ~ /^[ \t]*$/ { next }
    {
      n = split(raw, f, ";")
      if (n != width) { bad("expected " width " values, found " n); next }
      line = ""
      for (i = 1; i <= n; i++) {
        gsub(/^[ ]+|[ ]+$/, "", f[i])
        if (!is_number(f[i]) || f[i] + 0 > 1e300 || f[i] + 0 < -1e300) {
          bad("\"" f[i] "\" is no number"); next
        }
        line = line (i > 1 ? ";" : "") (mark(f[i] + 0) ? "NaN" : f[i])
      }
      if (f[1] + 0 <= 0) { bad("T must be above 0 K"); next }
      print line
      rows[t]++
    }
    END {
      if (rows[1] + 0 == 0) printf "%s: no row of the Hall table\n", name > "/dev/stderr"
      exit damaged ? 3 : 0
    }' > "$rzul_clean"
  case $? in
    0) ;;
    3) rzul_damaged=1 ;;
    *) echo "$me: $rzul cannot be read" >&2; have_rzul=2 ;;
  esac
  if [ $have_rzul -eq 1 ] && ! grep -q '^[0-9.]' "$rzul_clean"; then
    echo "$me: $rzul holds no row to draw" >&2
    have_rzul=2
  fi
fi

# Hall concentrations, n or p by the sign of R_H, without the points next to
# a sign change (plots/hall-concentration.awk), computed and measured.
hallconc=""
if [ $have_rzul -eq 1 ]; then
  hallconc="$tmp/hall-concentration.txt"
  awk 'NF == 0 { exit } { print }' "$rzul_clean" | awk -v col=3 -f "$gpdir/hall-concentration.awk" > "$hallconc"
fi
mhallconc=""
if [ -n "$measured" ]; then
  mhallconc="$tmp/measured-hall-concentration.txt"
  sort -t';' -k1,1gr "$measured" | awk -v col=2 -f "$gpdir/hall-concentration.awk" > "$mhallconc"
fi

alldata=""
count=0
for f in "$dir"/*_ALL.txt; do
  [ -f "$f" ] || continue
  count=$((count + 1))
  if [ -z "$alldata" ] || [ "$f" -nt "$alldata" ]; then alldata="$f"; fi
done

# ---------------------------------------------------------------------------
out="$dir/plots"
mkdir -p "$out" || { echo "$me: cannot create $out" >&2; exit 1; }
drawn=0
failed=0

# render NAME SCRIPT SETTINGS: both pictures through temporary files renamed
# into place, so a failed drawing leaves no half-written picture behind.
render() {
  local name="$1" script="$2" settings="$3" fmt part term ext then_table shown=""
  for fmt in $formats; do
    part="$out/.$name.$fmt.part"
    case "$fmt" in
      png) ext=png; term="set terminal pngcairo size $width,$height font 'DejaVu Sans,12' background rgb 'white'; set output $(gp_str "$part")" ;;
      svg) ext=svg; term="set terminal svg size $width,$height font 'DejaVu Sans,14' background rgb 'white'; set output $(gp_str "$part")" ;;
      table) ext=txt; term="set terminal unknown; table_out=$(gp_str "$part")" ;;
    esac
    # The table is the same plot once more, its numbers in full instead of
    # the tic format of the axes.
    then_table="print ''"
    # A script of several panels writes its own table (it sets table_done).
    [ "$fmt" != table ] ||
      then_table="if (!exists('table_done')) { set format x '%.10g'; set format y '%.10g'; set table $(gp_str "$part"); replot; unset table }"
    if ! gnuplot -e "$term; $settings" "$gpdir/$script" -e "$then_table" 2>"$tmp/gnuplot.log"; then
      echo "$me: $name: gnuplot failed:" >&2
      cat "$tmp/gnuplot.log" >&2
      rm -f "$part"
      failed=1
      return 1
    fi
    # A curve with no point on a log axis (a band without carriers, no
    # negative R_H) is expected, and so is a statistic of a single point (a
    # sample measured at one temperature); every other warning is shown.
    grep -v -e 'no valid points' -e "'unknown' terminal" -e 'No output will be generated' \
      -e "Can't compute errors of slope and intercept" -e '^ *$' "$tmp/gnuplot.log" >&2
    mv -f "$part" "$out/$name.$ext"
    shown="$shown${shown:+, }$out/$name.$ext"
  done
  echo "$name: $shown"
  drawn=$((drawn + 1))
}

measured_setting="measured=$(gp_str "$measured")"
if [ $have_rzul -eq 1 ]; then
  title="title_text=$(gp_str "$(printf '%s\n' "$rzul_title" | head -n 1)").\"\\n\".$(gp_str "$(printf '%s\n' "$rzul_title" | sed -n 2p)")"
  common="rzul=$(gp_str "$rzul_clean"); $title"
  render hall hall.gp "$common; $measured_setting"
  render conductivity conductivity.gp "$common; $measured_setting; B_T=$(gp_str "$B_T")"
  render mobility mobility.gp "$common; $measured_setting"
elif [ $have_rzul -eq 0 ]; then
  for name in hall conductivity mobility; do
    echo "$name: skipped, it needs rzulplot0.txt (written by kostamu) in $dir"
  done
  [ -z "$measured" ] || echo "$me: the measured points are drawn over the hall, conductivity and mobility plots only"
else
  failed=1
fi
[ $rzul_damaged -eq 0 ] || failed=1

if [ -z "$alldata" ]; then
  echo "densities: skipped, it needs an all-data file <name>_ALL.txt (written by zonfer) in $dir"
else
  [ "$count" -eq 1 ] || echo "densities: $count all-data files in $dir, drawing the newest, $(basename "$alldata")"
  from_cp1251 "$alldata" > "$tmp/alldata.txt"
  extract=(awk -v name="$(basename "$alldata")" -f "$gpdir/alldata-densities.awk")
  if "${extract[@]}" "$tmp/alldata.txt" > "$tmp/densities.txt" 2>"$tmp/awk.log" &&
     read -r sample xc Ds As Dd Ad Dp1 Ap1 < <("${extract[@]}" -v mode=title "$tmp/alldata.txt"); then
    cat "$tmp/awk.log"
    if [ "$(grep -c -v '^#' "$tmp/densities.txt")" -eq 0 ]; then
      echo "$me: densities: $alldata holds no complete temperature" >&2
      failed=1
    else
      line1="$(printf '%s,  xc = %.4f' "$sample" "$xc")"
      title="title_text=$(gp_str "$line1").\"\\n\".$(gp_str "$(doping_text "$Ds" "$As" "$Dd" "$Ad" "$Dp1" "$Ap1")")"
      hall_setting="hall=$(gp_str "$hallconc"); measured_hall=$(gp_str "$mhallconc")"
      [ $have_rzul -eq 1 ] || echo "densities: drawn without the Hall concentration, it needs rzulplot0.txt"
      render densities densities.gp "dens=$(gp_str "$tmp/densities.txt"); $hall_setting; $title"
    fi
  else
    cat "$tmp/awk.log" >&2
    echo "$me: densities: $alldata is damaged, not drawn" >&2
    failed=1
  fi
fi

if [ $failed -ne 0 ]; then exit 1; fi
if [ $drawn -eq 0 ]; then
  echo "$me: nothing to draw in $dir" >&2
  exit 1
fi
echo "Pictures in $out"
