# Conductivity without and with the magnetic field against 1000/T, from the
# kinetic program's summary file rzulplot0.txt (first table, columns sigm0
# and sigmB in 1/(Ohm cm)).
#
# In a weak field the two differ by (mu_H B)^2, often far less than the width
# of a line: the legend then says that they coincide, instead of one curve
# hiding the other without a word.
#
# Variables (set with -e before the script; the caller chooses the terminal):
#   rzul        the summary file                 (default "rzulplot0.txt")
#   measured    "T;R_H[;sigma]" points, or ""     (default ""); sigma is drawn
#               where a point has it (a file of R_H alone draws the curves)
#   title_text  the title                        (default "")
#   B_T         the magnetic induction of the run, T, for the legend (default "")
# Example:
#   gnuplot -e "set terminal pngcairo size 960,640; set output 'sigma.png'" \
#           -e "rzul='run/example/rzulplot0.txt'" plots/conductivity.gp

if (!exists("rzul")) rzul = "rzulplot0.txt"
if (!exists("measured")) measured = ""
if (!exists("title_text")) title_text = ""
if (!exists("B_T")) B_T = ""
has_measured = (measured ne "") ? 1 : 0

# The helper scripts lie beside this one.
slash = 0
do for [i = 1:strlen(ARG0)] { if (ARG0[i:i] eq "/") { slash = i } }
plotdir = (slash > 0) ? ARG0[1:slash - 1] : "."

set datafile separator ";"
set title title_text noenhanced
set xlabel "1000/T, K^{-1}"
set ylabel "σ, (Ω·cm)^{-1}"
set logscale y
set format y "10^{%L}"
set mytics 10
set grid xtics ytics mytics lc rgb "#dddddd"
pos(v) = (v > 0) ? v : NaN
has(v) = (v > 0) ? 1 : 0

stats rzul index 0 using (1000/$1) nooutput
xlo = STATS_min
xhi = STATS_max
# Points of each curve, and the widest gap between sigma_B and sigma_0 in
# decades, against the span of the axis.
stats rzul index 0 using (has($4)):(has($5)) nooutput
n_s0 = STATS_sum_x
n_sB = STATS_sum_y
same = 0
if (n_s0 > 0 && n_sB > 0) {
  stats rzul index 0 using (($4 > 0 && $5 > 0) ? abs(log10($5 / $4)) : 0) nooutput
  gap = STATS_max
  stats rzul index 0 using (log10(pos($4))) nooutput
  span = STATS_max - STATS_min
  # A line of 2 pixels on a plot about 450 pixels high.
  same = (gap <= 2.0 / 450 * (span > 1 ? span : 1)) ? 1 : 0
}
m_s = 0
if (has_measured) {
  stats measured using (1000/$1) nooutput
  xlo = (STATS_min < xlo) ? STATS_min : xlo
  xhi = (STATS_max > xhi) ? STATS_max : xhi
  # column(3), not $3: gnuplot drops every point of a file without a third
  # column when the expression names $3, even in the branch that is not
  # taken, and stats then defines no STATS_sum (a file of R_H alone).
  stats measured using (valid(3) ? has(column(3)) : 0) nooutput
  m_s = STATS_sum
}
load plotdir."/temperature-axis.gp"
set key outside right top box spacing 1.3

field = (B_T ne "") ? "B = ".B_T." T" : "in field B"
sB_title = same ? "σ_B (".field.") ≈ σ_0" : "σ_B (".field.")"
if (same) set label 1 "σ_B and σ_0 differ by less\nthan the width of a line" at screen 0.985, screen 0.62 right front
curves = ""
if (n_s0 > 0) curves = "rzul index 0 using (1000/$1):(pos($4)) with linespoints pt 7 ps 1.2 lw 1.5 lc rgb '#1f4e9c' title 'σ_0 (B = 0)'"
if (n_sB > 0) curves = curves . (curves eq "" ? "" : ", ") . "rzul index 0 using (1000/$1):(pos($5)) with linespoints pt 6 ps 1.2 lw 1.5 dt 2 lc rgb '#2a9d8f' title '" . sB_title . "'"
# Rows without a third column carry no conductivity and drop out of this plot.
if (m_s > 0) curves = curves . (curves eq "" ? "" : ", ") . "measured using (1000/$1):(valid(3) ? pos(column(3)) : NaN) with points pt 5 ps 1.2 lc rgb '#c0392b' title 'measured σ'"
if (curves eq "") curves = "NaN title 'no conductivity in the file'"

plot @curves
