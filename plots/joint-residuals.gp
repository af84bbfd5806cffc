# The residuals of every sample of a joint fit against temperature, from
# hallfit's residuals.txt (one block per sample: T;r(R_H);r(sigma), NaN where
# a point has no sigma). R_H filled, sigma open, one colour per sample: a
# sample whose points stand apart from the others, or a trend with
# temperature shared by all, shows where the model and the data part.
# Residuals are those the fit weighed: relative differences (about 0.01 for
# 1 %) for plain data, standard deviations for weighted data.
#
# Variables (set with -e before the script; the caller chooses the terminal):
#   res         the residuals file                (default "residuals.txt")
#   names       the sample names, blank-separated, in the order of the blocks
#   title_text  the title                         (default "")
#   table_out   a file: write the plotted points as gnuplot tables there
#               instead of drawing                 (default: draw)

if (!exists("res")) res = "residuals.txt"
if (!exists("names")) names = ""
if (!exists("title_text")) title_text = ""
n = words(names)

set datafile separator ";"
set datafile missing "NaN"
set title title_text noenhanced
set xlabel "T, K"
set ylabel "residual, as fitted"
set grid xtics ytics lc rgb "#dddddd"
set key outside right top box spacing 1.2 noenhanced
set offsets graph 0.03, graph 0.03, graph 0.05, graph 0.05
set arrow from graph 0, first 0 to graph 1, first 0 nohead lc rgb "#444444" lw 1 back

curves = ""
do for [i = 1:n] {
  sep = (i > 1) ? ", " : ""
  curves = curves . sep . sprintf("res index %d using 1:2 with points pt 7 ps 1.3 lc %d title '%s, R_H'", i - 1, i, word(names, i))
  curves = curves . sprintf(", res index %d using 1:3 with points pt 6 ps 1.3 lc %d title '%s, sigma'", i - 1, i, word(names, i))
}

if (exists("table_out")) {
  set format x '%.10g'
  set format y '%.10g'
  set table table_out
  plot @curves
  unset table
  table_done = 1
} else {
  plot @curves
}
