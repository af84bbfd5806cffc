# The mobility spectrum of one sweep (mobspec's spectrum.csv), electrons on
# the left (mobility increasing to the left), holes on the right, each on a
# logarithmic mobility axis:
#   bars       the regularised spectrum, conductivity per grid bin
#   line       the Beck-Anderson envelope, the largest single carrier that
#              the data allow at each mobility
#   lines      the model's bands (model_<band>_S_per_cm columns), if any
#   grey       the mobilities the sweep cannot resolve (mu B_max < 1)
#
# Variables (set with -e before the script; the caller chooses the terminal):
#   spectrum    spectrum.csv                      (default "spectrum.csv")
#   mu_visible  1 / B_max in cm^2/(V s)           (default 0: no shading)
#   title_text  the title                         (default "")
if (!exists("spectrum")) spectrum = "spectrum.csv"
if (!exists("mu_visible")) mu_visible = 0
if (!exists("title_text")) title_text = ""

set datafile separator ","
set key autotitle columnhead
stats spectrum using 1 nooutput
ncol = STATS_columns
stats spectrum using (abs($1)) nooutput
mulo = STATS_min
muhi = STATS_max
stats spectrum using 3 nooutput
ymax = STATS_max
stats spectrum using 2 nooutput
ymax = (STATS_max > ymax) ? STATS_max : ymax
ymax = ymax * 2
ymin = ymax * 1e-4
pos(v) = (v > ymin) ? v : NaN
# "model_heavy_holes_S_per_cm" -> "model: heavy holes"
under(t) = (strstrt(t, "_") > 0) ? under(t[1:strstrt(t, "_") - 1] . " " . t[strstrt(t, "_") + 1:]) : t
band_title(h) = "model: " . under(h[7:strlen(h) - 9])

set multiplot layout 1, 2 title title_text
set logscale xy
set yrange [ymin:ymax]
set grid
set ylabel "σ (1/(Ω cm))"
set style fill transparent solid 0.5 noborder

do for [side = 1:2] {
  if (side == 1) {
    set xrange [muhi:mulo]
    set xlabel "electrons: |μ| (cm²/(V s))"
    set key top left
    sel(mu, v) = (mu < 0) ? v : NaN
  } else {
    set xrange [mulo:muhi]
    set xlabel "holes: μ (cm²/(V s))"
    set key top right
    sel(mu, v) = (mu > 0) ? v : NaN
  }
  unset object 1
  if (mu_visible > mulo) {
    set object 1 rect from mulo, graph 0 to mu_visible, graph 1 behind fc rgb "#e0e0e0" fs solid 1.0 noborder
  }
  plot spectrum using (abs($1)):(sel($1, pos($2))) with impulses lw 4 lc rgb "#1f77b4" title "spectrum (per bin)", \
       '' using (abs($1)):(sel($1, pos($3))) with lines lw 2 lc rgb "#d62728" title "Beck-Anderson envelope", \
       for [c = 5:ncol] '' using (abs($1)):(sel($1, pos(column(c)))) with lines lw 2 dt 2 title band_title(columnhead(c)) noenhanced
}
unset multiplot
