#ifndef KERNELS_EXTREMUM_H_
#define KERNELS_EXTREMUM_H_

// Brent's derivative-free one-dimensional search (FMIN algorithm) for the
// maximum of f on [a, b]. A not-a-number value stops the run (common/stop.h)
// with its message and exit code -11111.
//   tol   absolute tolerance of the abscissa
//   xmax  receives the abscissa of the extremum
//   mode  1: maximum (returns max f); any other value: minimum (returns min f)
template <class F>
double fextxm(double a, double b, F&& f, double tol, double* xmax, int mode = 1);

#include "kernels/extremum_impl.h"

#endif  // KERNELS_EXTREMUM_H_
