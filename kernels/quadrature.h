#ifndef KERNELS_QUADRATURE_H_
#define KERNELS_QUADRATURE_H_

// Adaptive 8-panel Newton-Cotes quadrature (QUANC8 algorithm), re-entrant:
// all work storage lives on the stack of the call, so an integrand may call
// Quanc8 again.

struct Quanc8Info {
  double errest = 0.0;  // estimate of the absolute error
  int nofun = 0;        // number of integrand values used
  double flag = 0.0;    // 0 = every subinterval met the tolerance; see below
};

// Integral of f over [a, b] (b < a gives the negative integral).
//   relerr  relative tolerance
//   abserr  absolute error floor (the program-wide value of NumericContext)
//   info    optional: errest, nofun, flag. flag's integer part counts the
//           subintervals that reached level 30; a fractional part
//           (b - x0)/(b - a) is added when the budget of function values ran low.
// a == b returns 0 and leaves info untouched.
template <class F>
double Quanc8(F&& f, double a, double b, double relerr, double abserr, Quanc8Info* info = nullptr);

#include "kernels/quadrature_impl.h"

#endif  // KERNELS_QUADRATURE_H_
