# Carrier densities against 1000/T: mobile and localized electrons, heavy and
# light holes from the solver's all-data file, and the Hall concentration
# 1/(e|R_H|), computed and measured, called n or p by the sign of R_H.
#
# The all-data file is a stream of numbers; plots/alldata-densities.awk picks
# out the columns this plot draws:
#   awk -f plots/alldata-densities.awk run/example/m_ALL.txt > densities.txt
# gives "T;nmob;nloc;phhmob;phhloc;plhmob;plhloc" rows (cm^-3). The Hall
# concentration near a Hall-sign reversal is no density (it spikes far above
# the doping where R_H passes 0): plots/hall-concentration.awk leaves out the
# points next to a sign change and gives "T;n;p" rows:
#   awk -F';' '/^T,K;1\/T,1\/K;R_H/ {f = 1; next} /^$/ {f = 0} f' rzulplot0.txt |
#     awk -v col=3 -f plots/hall-concentration.awk > hall.txt
#
# Variables (set with -e before the script; the caller chooses the terminal):
#   dens           the table made by alldata-densities.awk  (default "densities.txt")
#   hall           the computed "T;n;p" Hall table, or ""   (default "")
#   measured_hall  the same from measured points, or ""     (default "")
#   title_text     the title                                (default "")
# Example:
#   gnuplot -e "set terminal pngcairo size 960,640; set output 'n.png'" \
#           -e "dens='densities.txt'" plots/densities.gp

if (!exists("dens")) dens = "densities.txt"
if (!exists("hall")) hall = ""
if (!exists("measured_hall")) measured_hall = ""
if (!exists("title_text")) title_text = ""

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
# A density of zero (a band without carriers) has no place on a log axis.
pos(v) = (v > 0) ? v : NaN
is(c) = c ? 1 : 0

stats dens using (1000/$1) nooutput
xlo = STATS_min
xhi = STATS_max
# Points of each curve: a legend names only curves with points.
array n_d[6]
do for [c = 2:7] {
  stats dens using (is(column(c) > 0)) nooutput
  n_d[c - 1] = STATS_sum
}
n_hn = 0
n_hp = 0
if (hall ne "") {
  stats hall using (is($2 > 0)):(is($3 > 0)) nooutput
  n_hn = STATS_sum_x
  n_hp = STATS_sum_y
  if (n_hn + n_hp > 0) {
    stats hall using (1000/$1) nooutput
    xlo = (STATS_min < xlo) ? STATS_min : xlo
    xhi = (STATS_max > xhi) ? STATS_max : xhi
  }
}
m_hn = 0
m_hp = 0
if (measured_hall ne "") {
  stats measured_hall using (is($2 > 0)):(is($3 > 0)) nooutput
  m_hn = STATS_sum_x
  m_hp = STATS_sum_y
  if (m_hn + m_hp > 0) {
    stats measured_hall using (1000/$1) nooutput
    xlo = (STATS_min < xlo) ? STATS_min : xlo
    xhi = (STATS_max > xhi) ? STATS_max : xhi
  }
}
load plotdir."/temperature-axis.gp"
set key outside right top box spacing 1.3

array style[6] = ["pt 7 ps 1.1 lw 1.5 lc rgb '#1f4e9c'", "pt 6 ps 1.1 lw 1.5 dt 2 lc rgb '#1f4e9c'", \
                  "pt 9 ps 1.1 lw 1.5 lc rgb '#e76f51'", "pt 8 ps 1.1 lw 1.5 dt 2 lc rgb '#e76f51'", \
                  "pt 13 ps 1.1 lw 1.5 lc rgb '#8e44ad'", "pt 12 ps 1.1 lw 1.5 dt 2 lc rgb '#8e44ad'"]
array name[6] = ["n, mobile electrons", "n, localized electrons", "p, mobile heavy holes", \
                 "p, localized heavy holes", "p, mobile light holes", "p, localized light holes"]
curves = ""
do for [c = 1:6] {
  if (n_d[c] > 0) {
    curves = curves . (curves eq "" ? "" : ", ") . sprintf("dens using (1000/$1):(pos($%d)) with linespoints %s title '%s'", c + 1, style[c], name[c])
  }
}
if (n_hn > 0) curves = curves . (curves eq "" ? "" : ", ") . "hall using (1000/$1):(pos($2)) with linespoints pt 4 ps 1.2 lw 2 lc rgb '#000000' title 'n_{Hall} = 1/(e|R_H|), R_H < 0'"
if (n_hp > 0) curves = curves . (curves eq "" ? "" : ", ") . "hall using (1000/$1):(pos($3)) with linespoints pt 5 ps 1.2 lw 2 lc rgb '#000000' title 'p_{Hall} = 1/(eR_H), R_H > 0'"
if (m_hn > 0) curves = curves . (curves eq "" ? "" : ", ") . "measured_hall using (1000/$1):(pos($2)) with points pt 4 ps 1.2 lc rgb '#c0392b' title 'measured n_{Hall}'"
if (m_hp > 0) curves = curves . (curves eq "" ? "" : ", ") . "measured_hall using (1000/$1):(pos($3)) with points pt 5 ps 1.2 lc rgb '#c0392b' title 'measured p_{Hall}'"
if (curves eq "") curves = "NaN title 'no carriers in the file'"

plot @curves
