# Hall coefficient against 1000/T from the kinetic program's summary file
# rzulplot0.txt (first table: T;1/T;R_H;...; R_H in cm^3/C), in two panels.
#
# The sign of R_H is the point of this picture: a p-type sample turns from
# R_H > 0 (holes) at low temperature to R_H < 0 at high temperature, where the
# light, fast intrinsic electrons outweigh the holes.
#   upper panel  |R_H| on a log scale: filled markers R_H > 0, open R_H < 0;
#   lower panel  R_H with its sign on an asinh scale (logarithmic for large
#                values of either sign, linear near 0), so the reversal is a
#                crossing of the zero line.
# A kinetic run asked to write negative Hall coefficients with their sign
# changed leaves only positive values in the file, and only filled markers.
#
# Variables (set with -e before the script; the caller chooses the terminal):
#   rzul        the summary file                 (default "rzulplot0.txt")
#   measured    "T;R_H[;sigma]" points, or ""     (default "")
#   title_text  the title                        (default "")
#   table_out   a file: write the plotted points as gnuplot tables there
#               instead of drawing                (default: draw)
# Example:
#   gnuplot -e "set terminal pngcairo size 960,640; set output 'hall.png'" \
#           -e "rzul='run/example/rzulplot0.txt'" plots/hall.gp

if (!exists("rzul")) rzul = "rzulplot0.txt"
if (!exists("measured")) measured = ""
if (!exists("title_text")) title_text = ""
has_measured = (measured ne "") ? 1 : 0

# The helper scripts lie beside this one.
slash = 0
do for [i = 1:strlen(ARG0)] { if (ARG0[i:i] eq "/") { slash = i } }
plotdir = (slash > 0) ? ARG0[1:slash - 1] : "."

set datafile separator ";"
pos(v) = (v > 0) ? v : NaN
neg(v) = (v < 0) ? -v : NaN
nz(v) = (v == v && v != 0) ? abs(v) : NaN

# The x range covers every point; the upper axis shows the temperature.
stats rzul index 0 using (1000/$1) nooutput
xlo = STATS_min
xhi = STATS_max
if (has_measured) {
  stats measured using (1000/$1) nooutput
  xlo = (STATS_min < xlo) ? STATS_min : xlo
  xhi = (STATS_max > xhi) ? STATS_max : xhi
}
# How many points of each sign (a legend names only curves with points).
stats rzul index 0 using (($3 > 0) ? 1 : 0):(($3 < 0) ? 1 : 0) nooutput
n_pos = STATS_sum_x
n_neg = STATS_sum_y
# The linear part of the asinh scale: the smallest |R_H| drawn.
stats rzul index 0 using (nz($3)) nooutput
rmin = STATS_min
rmax = STATS_max
m_pos = 0
m_neg = 0
if (has_measured) {
  stats measured using (($2 > 0) ? 1 : 0):(($2 < 0) ? 1 : 0) nooutput
  m_pos = STATS_sum_x
  m_neg = STATS_sum_y
  stats measured using (nz($2)) nooutput
  rmin = (STATS_min < rmin) ? STATS_min : rmin
  rmax = (STATS_max > rmax) ? STATS_max : rmax
}

# Curves of the upper panel.
upper = "rzul index 0 using (1000/$1):(abs($3)) with lines lw 1 lc rgb '#999999' title '|R_H|, computed'"
if (n_pos > 0) upper = upper . ", rzul index 0 using (1000/$1):(pos($3)) with points pt 7 ps 1.4 lc rgb '#1f4e9c' title 'R_H > 0 (holes)'"
if (n_neg > 0) upper = upper . ", rzul index 0 using (1000/$1):(neg($3)) with points pt 6 ps 1.4 lc rgb '#1f4e9c' title 'R_H < 0 (electrons)'"
if (m_pos > 0) upper = upper . ", measured using (1000/$1):(pos($2)) with points pt 5 ps 1.2 lc rgb '#c0392b' title 'measured, R_H > 0'"
if (m_neg > 0) upper = upper . ", measured using (1000/$1):(neg($2)) with points pt 4 ps 1.2 lc rgb '#c0392b' title 'measured, R_H < 0'"

# Curves of the lower panel: R_H with its sign.
lower = "rzul index 0 using (1000/$1):3 with linespoints pt 7 ps 1.0 lw 1.5 lc rgb '#1f4e9c' title 'R_H, computed'"
if (has_measured) lower = lower . ", measured using (1000/$1):2 with points pt 5 ps 1.2 lc rgb '#c0392b' title 'R_H, measured'"

set title title_text noenhanced
set xlabel "1000/T, K^{-1}"
set grid xtics ytics lc rgb "#dddddd"
load plotdir."/temperature-axis.gp"
set key outside right top box spacing 1.3

if (exists("table_out")) {
  # The points as numbers: the upper panel, then the lower one.
  set format x '%.10g'
  set format y '%.10g'
  set table table_out
  plot @upper
  set table table_out append
  plot @lower
  unset table
  table_done = 1
} else {
  set multiplot
  set lmargin at screen 0.11
  set rmargin at screen 0.74
  set tmargin at screen 0.86
  set bmargin at screen 0.47
  set logscale y
  set format y "10^{%L}"
  set mytics 10
  set grid mytics
  set ylabel "|R_H|, cm^3/C"
  set format x ""
  unset xlabel
  plot @upper

  # asinh(R/s) is log-like beyond |R| = s and passes 0 linearly.
  unset title
  unset logscale y
  unset x2tics
  set format x "%g"
  set xlabel "1000/T, K^{-1}"
  set tmargin at screen 0.45
  set bmargin at screen 0.09
  s = rmin
  set nonlinear y via asinh(y/s) inverse s*sinh(y)
  kmin = ceil(log10(rmin))
  kmax = ceil(log10(rmax))
  kstep = (kmax - kmin > 6) ? 2 : 1
  set ytics ("0" 0)
  do for [k = kmin:kmax:kstep] {
    set ytics add (sprintf("10^{%d}", k) 10.0**k, sprintf("-10^{%d}", k) -(10.0**k))
  }
  set mytics 1
  # A side without points keeps only a strip beyond the zero line.
  ytop = (n_pos + m_pos > 0) ? 10.0**kmax : 10.0**kmin
  ybot = (n_neg + m_neg > 0) ? -(10.0**kmax) : -(10.0**kmin)
  set yrange [ybot:ytop]
  set ylabel "R_H (asinh scale), cm^3/C"
  set arrow from graph 0, first 0 to graph 1, first 0 nohead lc rgb "#444444" lw 1 back
  plot @lower
  unset multiplot
}
