#include "hallfit/misfit.h"

#include <cmath>

#include "common/text.h"

namespace {

// P(a, x) by its power series, for x < a + 1.
double lower_series(double a, double x) {
  double term = 1.0 / a, sum = term;
  for (int n = 1; n < 10000; ++n) {
    term *= x / (a + n);
    sum += term;
    if (std::fabs(term) < std::fabs(sum) * 1e-16) break;
  }
  return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Q(a, x) by its continued fraction (modified Lentz), for x >= a + 1.
double upper_fraction(double a, double x) {
  const double tiny = 1e-300;
  double b = x + 1.0 - a, c = 1.0 / tiny, d = 1.0 / b, h = d;
  for (int i = 1; i < 10000; ++i) {
    const double an = -i * (i - a);
    b += 2.0;
    d = an * d + b;
    if (std::fabs(d) < tiny) d = tiny;
    c = b + an / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1.0 / d;
    const double del = d * c;
    h *= del;
    if (std::fabs(del - 1.0) < 1e-16) break;
  }
  return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

}  // namespace

double upper_gamma_q(double a, double x) {
  if (x <= 0) return 1.0;
  return x < a + 1.0 ? 1.0 - lower_series(a, x) : upper_fraction(a, x);
}

double chi2_upper_quantile(double p, int dof) {
  const double a = 0.5 * dof;
  double lo = 0, hi = dof + 10.0;
  while (upper_gamma_q(a, 0.5 * hi) > p) lo = hi, hi *= 2;
  // Q falls with x: bisection to the last bit.
  for (int i = 0; i < 200 && hi - lo > 1e-12 * hi; ++i) {
    const double mid = 0.5 * (lo + hi);
    (upper_gamma_q(a, 0.5 * mid) > p ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

MisfitVerdict misfit_verdict(double chi2, int dof, bool weighted, bool converged) {
  MisfitVerdict v;
  if (!converged) {
    v.text = "Misfit: not judged: the fit did not converge";
    return v;
  }
  if (!weighted) {
    v.text = "Misfit: not judged: the measured values carry no standard deviations, so the "
             "residuals have no noise to be compared with (give dR_H and dsigma in the file, or "
             "the relative uncertainty of the values)";
    return v;
  }
  if (dof <= 0) {
    v.text = "Misfit: not judged: no degrees of freedom (as many measured values as varied "
             "values)";
    return v;
  }
  v.judged = true;
  v.limit = chi2_upper_quantile(kMisfitProbability, dof);
  v.misfit = chi2 > v.limit;
  v.text = v.misfit ? str_printf("the model does not describe the data: chi2 = %.4g for %d "
                                 "degrees of freedom lies above %.4g, which the measured noise "
                                 "exceeds in only %g %% of fits; the residuals stand far above "
                                 "the standard deviations of the values",
                                 chi2, dof, v.limit, 100 * kMisfitProbability)
                    : str_printf("Misfit: none: chi2 = %.4g for %d degrees of freedom lies below "
                                 "%.4g, the upper %g %% point of the noise the standard "
                                 "deviations give",
                                 chi2, dof, v.limit, 100 * kMisfitProbability);
  return v;
}
