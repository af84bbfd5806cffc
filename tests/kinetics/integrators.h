#ifndef TESTS_KINETICS_INTEGRATORS_H_
#define TESTS_KINETICS_INTEGRATORS_H_

#include "kernels/quadrature.h"

// The reference integrals of the kinetic tests: Quanc8 at its tightest
// tolerance, and a composite Simpson rule that owes nothing to Quanc8.

template <class F>
double integral(F f, double a, double b) {
  return Quanc8(f, a, b, 1e-13, 0.0);
}

// Composite Simpson rule with n (even) panels.
template <class F>
double simpson(F f, double a, double b, int n) {
  const double h = (b - a) / n;
  double s = f(a) + f(b);
  for (int i = 1; i < n; ++i) s += (i % 2 ? 4.0 : 2.0) * f(a + i * h);
  return s * h / 3.0;
}

#endif  // TESTS_KINETICS_INTEGRATORS_H_
