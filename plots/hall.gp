# Hall coefficient |R_H| against 1000/T from the kinetic program's summary
# file rzulplot0.txt (first table: T;1/T;R_H;...; R_H in cm^3/C).
#
# The sign of R_H is the point of this picture: a p-type sample turns from
# R_H > 0 (holes) at low temperature to R_H < 0 at high temperature, where the
# light, fast intrinsic electrons outweigh the holes. Filled markers are
# positive values, open markers negative ones; the thin line joins |R_H|.
# A kinetic run asked to write negative Hall coefficients with their sign
# changed leaves only positive values in the file, and only filled markers.
#
# Variables (set with -e before the script; the caller chooses the terminal):
#   rzul        the summary file                 (default "rzulplot0.txt")
#   measured    "T;R_H[;sigma]" points, or ""     (default "")
#   title_text  the title                        (default "")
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
set title title_text noenhanced
set xlabel "1000/T, K^{-1}"
set ylabel "|R_H|, cm^3/C"
set logscale y
set format y "10^{%L}"
set mytics 10
set grid xtics ytics mytics lc rgb "#dddddd"
# The x range covers every point; the upper axis shows the temperature.
stats rzul index 0 using (1000/$1) nooutput
xlo = STATS_min
xhi = STATS_max
if (has_measured) {
  stats measured using (1000/$1) nooutput
  xlo = (STATS_min < xlo) ? STATS_min : xlo
  xhi = (STATS_max > xhi) ? STATS_max : xhi
}
load plotdir."/temperature-axis.gp"
set key outside right top box spacing 1.3

pos(v) = (v > 0) ? v : NaN
neg(v) = (v < 0) ? -v : NaN

# The measured points join the plot only when a file is named.
measured_curves = !has_measured ? "" : \
  ", measured using (1000/$1):(pos($2)) with points pt 5 ps 1.2 lc rgb '#c0392b' title 'measured, R_H > 0'" . \
  ", measured using (1000/$1):(neg($2)) with points pt 4 ps 1.2 lc rgb '#c0392b' title 'measured, R_H < 0'"

plot rzul index 0 using (1000/$1):(abs($3)) with lines lw 1 lc rgb "#999999" title "|R_H|, computed", \
     rzul index 0 using (1000/$1):(pos($3)) with points pt 7 ps 1.4 lc rgb "#1f4e9c" title "R_H > 0 (holes)", \
     rzul index 0 using (1000/$1):(neg($3)) with points pt 6 ps 1.4 lc rgb "#1f4e9c" title "R_H < 0 (electrons)" \
     @measured_curves
