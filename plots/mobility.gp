# Hall mobility and the drift mobilities of electrons, heavy and light holes
# against T, from the kinetic program's summary file rzulplot0.txt (second
# table: mob_Hall, drift_m_ec, drift_m_hh, drift_m_lh in cm^2/(V s)).
#
# Both axes are logarithmic: scattering laws are powers of T. The Hall
# mobility changes sign with R_H: filled markers are positive values, open
# markers negative ones. The drift mobilities are drawn as magnitudes.
# Measured points with R_H and sigma give the measured Hall mobility
# |R_H|*sigma (cm^3/C * 1/(Ohm cm) = cm^2/(V s)), its sign that of R_H.
#
# Variables (set with -e before the script; the caller chooses the terminal):
#   rzul        the summary file                 (default "rzulplot0.txt")
#   measured    "T;R_H[;sigma]" points, or ""     (default "")
#   title_text  the title                        (default "")
# Example:
#   gnuplot -e "set terminal pngcairo size 960,640; set output 'mu.png'" \
#           -e "rzul='run/example/rzulplot0.txt'" plots/mobility.gp

if (!exists("rzul")) rzul = "rzulplot0.txt"
if (!exists("measured")) measured = ""
if (!exists("title_text")) title_text = ""
has_measured = (measured ne "") ? 1 : 0

set datafile separator ";"
set title title_text noenhanced
set xlabel "T, K"
set ylabel "μ, cm^2/(V·s)"
set logscale xy
set format y "10^{%L}"
set xtics (4.2, 10, 20, 30, 40, 50, 77, 100, 150, 200, 300)
set mxtics 10
stats rzul index 1 using 1 nooutput
tlo = STATS_min
thi = STATS_max
pos(v) = (v > 0) ? v : NaN
neg(v) = (v < 0) ? -v : NaN
mag(v) = (v != 0) ? abs(v) : NaN
is(c) = c ? 1 : 0

# A legend names only curves with points.
stats rzul index 1 using (is($5 > 0)):(is($5 < 0)) nooutput
n_hp = STATS_sum_x
n_hn = STATS_sum_y
stats rzul index 1 using (is($7 != 0)):(is($8 != 0)) nooutput
n_e = STATS_sum_x
n_hh = STATS_sum_y
stats rzul index 1 using (is($9 != 0)) nooutput
n_lh = STATS_sum
m_p = 0
m_n = 0
if (has_measured) {
  stats measured using (valid(3) ? is($2 > 0) : 0):(valid(3) ? is($2 < 0) : 0) nooutput
  m_p = STATS_sum_x
  m_n = STATS_sum_y
  stats measured using 1 nooutput
  tlo = (STATS_min < tlo) ? STATS_min : tlo
  thi = (STATS_max > thi) ? STATS_max : thi
}
set xrange [tlo / 1.12 : thi * 1.12]
set mytics 10
set grid xtics ytics mytics lc rgb "#dddddd"
set key outside right top box spacing 1.3

curves = "rzul index 1 using 1:(mag($5)) with lines lw 1 lc rgb '#999999' notitle"
if (n_hp > 0) curves = curves . ", rzul index 1 using 1:(pos($5)) with points pt 7 ps 1.4 lc rgb '#1f4e9c' title 'μ_H > 0 (Hall)'"
if (n_hn > 0) curves = curves . ", rzul index 1 using 1:(neg($5)) with points pt 6 ps 1.4 lc rgb '#1f4e9c' title 'μ_H < 0 (Hall)'"
if (n_e > 0) curves = curves . ", rzul index 1 using 1:(mag($7)) with linespoints pt 9 ps 1.1 lw 1.5 lc rgb '#2a9d8f' title 'electrons (drift)'"
if (n_hh > 0) curves = curves . ", rzul index 1 using 1:(mag($8)) with linespoints pt 13 ps 1.1 lw 1.5 lc rgb '#e76f51' title 'heavy holes (drift)'"
if (n_lh > 0) curves = curves . ", rzul index 1 using 1:(mag($9)) with linespoints pt 11 ps 1.1 lw 1.5 lc rgb '#8e44ad' title 'light holes (drift)'"
if (m_p > 0) curves = curves . ", measured using 1:(valid(3) ? pos($2 * column(3)) : NaN) with points pt 5 ps 1.2 lc rgb '#c0392b' title 'measured μ_H = R_H σ > 0'"
if (m_n > 0) curves = curves . ", measured using 1:(valid(3) ? neg($2 * column(3)) : NaN) with points pt 4 ps 1.2 lc rgb '#c0392b' title 'measured μ_H = R_H σ < 0'"

plot @curves
