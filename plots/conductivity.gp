# Conductivity without and with the magnetic field against 1000/T, from the
# kinetic program's summary file rzulplot0.txt (first table, columns sigm0
# and sigmB in 1/(Ohm cm)).
#
# Variables (set with -e before the script; the caller chooses the terminal):
#   rzul        the summary file                 (default "rzulplot0.txt")
#   measured    "T;R_H[;sigma]" points, or ""     (default ""); sigma is drawn
#   title_text  the title                        (default "")
# Example:
#   gnuplot -e "set terminal pngcairo size 960,640; set output 'sigma.png'" \
#           -e "rzul='run/example/rzulplot0.txt'" plots/conductivity.gp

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
set ylabel "σ, (Ω·cm)^{-1}"
set logscale y
set format y "10^{%L}"
set mytics 10
set grid xtics ytics mytics lc rgb "#dddddd"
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

# Rows without a third column carry no conductivity and drop out of this plot.
measured_curves = !has_measured ? "" : \
  ", measured using (1000/$1):(valid(3) ? pos($3) : NaN) with points pt 5 ps 1.2 lc rgb '#c0392b' title 'measured σ'"

plot rzul index 0 using (1000/$1):(pos($4)) with linespoints pt 7 ps 1.2 lw 1.5 lc rgb "#1f4e9c" title "σ_0 (B = 0)", \
     rzul index 0 using (1000/$1):(pos($5)) with linespoints pt 6 ps 1.2 lw 1.5 dt 2 lc rgb "#2a9d8f" title "σ_B (in field B)" \
     @measured_curves
