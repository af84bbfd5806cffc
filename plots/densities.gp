# Carrier densities against 1000/T: mobile and localized electrons, heavy and
# light holes from the solver's all-data file, and the Hall concentration
# 1/(e|R_H|) from the kinetic program's summary file rzulplot0.txt.
#
# The all-data file is a stream of numbers; plots/alldata-densities.awk picks
# out the columns this plot draws:
#   awk -f plots/alldata-densities.awk run/example/m_ALL.txt > densities.txt
# gives "T;nmob;nloc;phhmob;phhloc;plhmob;plhloc" rows (cm^-3).
#
# Variables (set with -e before the script; the caller chooses the terminal):
#   dens        the table made by the awk script  (default "densities.txt")
#   rzul        the summary file, or ""           (default ""): adds n_Hall
#   title_text  the title                         (default "")
# Example:
#   gnuplot -e "set terminal pngcairo size 960,640; set output 'n.png'" \
#           -e "dens='densities.txt'" plots/densities.gp

if (!exists("dens")) dens = "densities.txt"
if (!exists("rzul")) rzul = ""
if (!exists("title_text")) title_text = ""
has_hall = (rzul ne "") ? 1 : 0

# The helper scripts lie beside this one.
slash = 0
do for [i = 1:strlen(ARG0)] { if (ARG0[i:i] eq "/") { slash = i } }
plotdir = (slash > 0) ? ARG0[1:slash - 1] : "."

set datafile separator ";"
set title title_text noenhanced
set xlabel "1000/T, K^{-1}"
set ylabel "n, p, cm^{-3}"
set logscale y
set format y "10^{%L}"
set mytics 10
set grid xtics ytics mytics lc rgb "#dddddd"
stats dens using (1000/$1) nooutput
xlo = STATS_min
xhi = STATS_max
if (has_hall) {
  stats rzul index 0 using (1000/$1) nooutput
  xlo = (STATS_min < xlo) ? STATS_min : xlo
  xhi = (STATS_max > xhi) ? STATS_max : xhi
}
load plotdir."/temperature-axis.gp"
set key outside right top box spacing 1.3

# A density of zero (a band without carriers) has no place on a log axis.
pos(v) = (v > 0) ? v : NaN

hall_curve = !has_hall ? "" : \
  ", rzul index 0 using (1000/$1):(pos($6)) with linespoints pt 5 ps 1.2 lw 2 lc rgb '#000000' title 'n_{Hall} = 1/(e|R_H|)'"

plot dens using (1000/$1):(pos($2)) with linespoints pt 7 ps 1.1 lw 1.5 lc rgb "#1f4e9c" title "n, mobile electrons", \
     dens using (1000/$1):(pos($3)) with linespoints pt 6 ps 1.1 lw 1.5 dt 2 lc rgb "#1f4e9c" title "n, localized electrons", \
     dens using (1000/$1):(pos($4)) with linespoints pt 9 ps 1.1 lw 1.5 lc rgb "#e76f51" title "p, mobile heavy holes", \
     dens using (1000/$1):(pos($5)) with linespoints pt 8 ps 1.1 lw 1.5 dt 2 lc rgb "#e76f51" title "p, localized heavy holes", \
     dens using (1000/$1):(pos($6)) with linespoints pt 13 ps 1.1 lw 1.5 lc rgb "#8e44ad" title "p, mobile light holes", \
     dens using (1000/$1):(pos($7)) with linespoints pt 12 ps 1.1 lw 1.5 dt 2 lc rgb "#8e44ad" title "p, localized light holes" \
     @hall_curve
