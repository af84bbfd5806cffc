# The x range of a plot against 1000/T, and the temperature itself in kelvin
# on the upper axis. Loaded by the plots against 1000/T after they have set
# xlo and xhi, the smallest and largest 1000/T of their points.
#
# The tics on the upper axis are round temperatures, each one only when it
# lies far enough from the one before: 300, 250 and 200 K crowd together on a
# plot that reaches down to liquid helium, and stand well apart on one that
# ends at 77 K.

# The range stays above 1000/T = 0: the upper axis maps x to 1000/x.
x_pad = (xhi > xlo) ? 0.04 * (xhi - xlo) : 0.5
xlo = (xlo - x_pad > 0) ? xlo - x_pad : 0.9 * xlo
xhi = xhi + x_pad
set xrange [xlo:xhi]
set xtics nomirror
set link x2 via 1000/x inverse 1000/x
set x2tics () nomirror
last_tic = -1e30
do for [t in "300 250 200 150 120 100 77 60 50 40 30 25 20 15 12 10 8 6 5 4.2 3 2 1.5 1"] {
  x_tic = 1000.0 / (t + 0)
  if (x_tic >= xlo && x_tic <= xhi && x_tic - last_tic >= 0.08 * (xhi - xlo)) {
    set x2tics add (t." K" (t + 0))
    last_tic = x_tic
  }
}
