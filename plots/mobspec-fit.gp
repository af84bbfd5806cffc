# The sweep of one temperature (mobspec's tensor.csv) with the tensor of its
# spectrum and of the multi-carrier fit: sigma_xx above, sigma_xy below
# (holes positive), against B on a logarithmic axis.
#
# Variables (set with -e before the script; the caller chooses the terminal):
#   tensor      tensor.csv                        (default "tensor.csv")
#   title_text  the title                         (default "")
if (!exists("tensor")) tensor = "tensor.csv"
if (!exists("title_text")) title_text = ""

set datafile separator ","
set multiplot layout 2, 1 title title_text
set logscale x
set grid
set key outside right top vertical
set xlabel "B (T)"

set logscale y
set ylabel "σ_{xx} (1/(Ω cm))"
plot tensor using 1:2:4 skip 1 with yerrorbars pt 7 ps 0.8 lc rgb "black" title "data", \
     '' using 1:6 skip 1 with lines lw 2 lc rgb "#1f77b4" title "spectrum", \
     '' using 1:8 skip 1 with lines lw 2 dt 2 lc rgb "#d62728" title "multi-carrier fit"

unset logscale y
set ylabel "σ_{xy} (1/(Ω cm))"
plot tensor using 1:3:5 skip 1 with yerrorbars pt 7 ps 0.8 lc rgb "black" title "data", \
     '' using 1:7 skip 1 with lines lw 2 lc rgb "#1f77b4" title "spectrum", \
     '' using 1:9 skip 1 with lines lw 2 dt 2 lc rgb "#d62728" title "multi-carrier fit"
unset multiplot
