#ifndef KERNELS_EXTREMUM_IMPL_H_
#define KERNELS_EXTREMUM_IMPL_H_

// Body of fextxm; included by kernels/extremum.h only.
//
// Brent's search keeps a bracket [a, b], the best point x and the two
// previous best points w and v. Each step fits a parabola through x, w, v and
// takes its vertex when it lies well inside the bracket and the step is
// shrinking fast enough; otherwise it takes a golden-section step into the
// larger part of the bracket. A point is never placed closer than tol1 to a
// point already known, so the search ends after finitely many steps.

#include <cfloat>
#include <cmath>

#include "common/stop.h"
#include "kernels/numeric_context.h"

// The three messages with which the search stops the run (a Stop, the cold
// path of an out-of-line call that throws) on a
// not-a-number: at the first point (x, b), in the trial abscissa (tol1, d, x),
// and in the function value at the trial abscissa.
inline constexpr char kFextxmNanFirstPoint[] =
    "\n\n 1. Error in fextxm: при вызове получено (*f)(x)=-+1.#IND000000000000\n"
    " или -+1.#QNAN00000000000\n x=%-.4le b=%-.4le\n\n";
inline constexpr char kFextxmNanTrialPoint[] =
    "\n\n 2. Error in fextxm: при вычислении u=-+1.#IND000000000000\n"
    " или -+1.#QNAN00000000000\n tol1=%-.4le d=%-.4le x=%-.4le\n\n";
inline constexpr char kFextxmNanTrialValue[] =
    "\n\n 3. Error in fextxm: при вычислении (*f)(u)=-+1.#IND000000000000\n"
    " или -+1.#QNAN00000000000\n\n";

// Exit code of the program when the search meets a not-a-number.
inline constexpr int kFextxmNanExit = -11111;

namespace fextxm_detail {

// The golden-section fraction (3 - sqrt 5)/2 as the search stores it.
constexpr double kGolden = 0.38196605;

// Square root of the machine epsilon found by halving: the relative
// resolution below which two abscissae cannot be told apart by their values.
inline double sqrt_eps() {
  static const double eps = std::sqrt(find_proc_eps());
  return eps;
}

// |a| with the sign of b, a zero b counting as positive.
inline double with_sign_of(double a, double b) { return b >= 0.0 ? std::fabs(a) : -std::fabs(a); }

}  // namespace fextxm_detail

template <class F>
double fextxm(double a, double b, F&& f, double tol, double* xmax, int mode) {
  using namespace fextxm_detail;
  const double c = kGolden;
  const double eps = sqrt_eps();
  const bool maximum = (mode == 1);
  auto g = [&](double t) { return maximum ? -f(t) : f(t); };

  double x = a + c * (b - a);
  double w = x;
  double v = x;
  double fx = g(x);
  if (std::isnan(fx)) {
    stop_printf(kFextxmNanExit, kFextxmNanFirstPoint, x, b);
  }
  double fw = fx;
  double fv = fx;
  double d = 0.0;
  double e = 0.0;

  for (;;) {
    const double xm = 0.5 * (a + b);
    double tol1 = eps * std::fabs(x) + tol / 3.0;
    // With tol = 0 and the extremum at exactly 0 the step floor would vanish
    // and the search would stall on one point forever; the smallest normal
    // number keeps every step a real step. A not-a-number tolerance is left as
    // it is: it makes the trial abscissa a not-a-number, which stops the search.
    if (tol1 < DBL_MIN) tol1 = DBL_MIN;
    const double tol2 = 2.0 * tol1;

    if (std::fabs(x - xm) <= tol2 - 0.5 * (b - a)) break;

    bool golden = true;
    if (std::fabs(e) > tol1) {
      double r = (x - w) * (fx - fv);
      double q = (x - v) * (fx - fw);
      double p = (x - v) * q - (x - w) * r;
      q = 2.0 * (q - r);
      if (q > 0.0) p = -p;
      q = std::fabs(q);
      r = e;
      e = d;
      if (std::fabs(p) < std::fabs(0.5 * q * r) && p > q * (a - x) && p < q * (b - x)) {
        d = p / q;
        const double u = x + d;
        if (u - a < tol2 || b - u < tol2) d = with_sign_of(tol1, xm - x);
        golden = false;
      }
    }
    if (golden) {
      e = (x >= xm) ? a - x : b - x;
      d = c * e;
    }

    const double u = (std::fabs(d) >= tol1) ? x + d : x + with_sign_of(tol1, d);
    if (std::isnan(u)) {
      stop_printf(kFextxmNanExit, kFextxmNanTrialPoint, tol1, d, x);
    }
    const double fu = g(u);
    if (std::isnan(fu)) {
      stop_printf(kFextxmNanExit, "%s", kFextxmNanTrialValue);
    }

    if (fu <= fx) {
      if (u >= x) {
        a = x;
      } else {
        b = x;
      }
      v = w;
      fv = fw;
      w = x;
      fw = fx;
      x = u;
      fx = fu;
    } else {
      if (u < x) {
        a = u;
      } else {
        b = u;
      }
      if (fu <= fw || w == x) {
        v = w;
        fv = fw;
        w = u;
        fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u;
        fv = fu;
      }
    }
  }

  if (xmax != nullptr) *xmax = x;
  return maximum ? -fx : fx;
}

#endif  // KERNELS_EXTREMUM_IMPL_H_
