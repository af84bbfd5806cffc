# Hall mobility and the drift mobilities of electrons, heavy and light holes
# against T, from the kinetic program's summary file rzulplot0.txt (second
# table: mob_Hall, drift_m_ec, drift_m_hh, drift_m_lh in cm^2/(V s)).
#
# Both axes are logarithmic: scattering laws are powers of T. The Hall
# mobility changes sign with R_H: filled markers are positive values, open
# markers negative ones. The drift mobilities are drawn as magnitudes.
#
# Variables (set with -e before the script; the caller chooses the terminal):
#   rzul        the summary file                 (default "rzulplot0.txt")
#   title_text  the title                        (default "")
# Example:
#   gnuplot -e "set terminal pngcairo size 960,640; set output 'mu.png'" \
#           -e "rzul='run/example/rzulplot0.txt'" plots/mobility.gp

if (!exists("rzul")) rzul = "rzulplot0.txt"
if (!exists("title_text")) title_text = ""

set datafile separator ";"
set title title_text noenhanced
set xlabel "T, K"
set ylabel "μ, cm^2/(V·s)"
set logscale xy
set format y "10^{%L}"
set xtics (4.2, 10, 20, 30, 40, 50, 77, 100, 150, 200, 300)
set mxtics 10
stats rzul index 1 using 1 nooutput
set xrange [STATS_min / 1.12 : STATS_max * 1.12]
set mytics 10
set grid xtics ytics mytics lc rgb "#dddddd"
set key outside right top box spacing 1.3

pos(v) = (v > 0) ? v : NaN
neg(v) = (v < 0) ? -v : NaN
mag(v) = (v != 0) ? abs(v) : NaN

plot rzul index 1 using 1:(mag($5)) with lines lw 1 lc rgb "#999999" notitle, \
     rzul index 1 using 1:(pos($5)) with points pt 7 ps 1.4 lc rgb "#1f4e9c" title "μ_H > 0 (Hall)", \
     rzul index 1 using 1:(neg($5)) with points pt 6 ps 1.4 lc rgb "#1f4e9c" title "μ_H < 0 (Hall)", \
     rzul index 1 using 1:(mag($7)) with linespoints pt 9 ps 1.1 lw 1.5 lc rgb "#2a9d8f" title "electrons (drift)", \
     rzul index 1 using 1:(mag($8)) with linespoints pt 13 ps 1.1 lw 1.5 lc rgb "#e76f51" title "heavy holes (drift)", \
     rzul index 1 using 1:(mag($9)) with linespoints pt 11 ps 1.1 lw 1.5 lc rgb "#8e44ad" title "light holes (drift)"
