#ifndef HALLFIT_MISFIT_H_
#define HALLFIT_MISFIT_H_

#include <string>

// Whether a converged fit describes its data. With standard deviations on the
// measured values (in the file, or a stated relative uncertainty), chi2 of a
// model that describes the data follows the chi-square distribution with dof
// degrees of freedom; a chi2 above its upper 0.1 % quantile happens by chance
// once in a thousand fits, so the fit is called a misfit: the model (or the
// stated noise) does not describe the data. Without standard deviations the
// residuals have no scale to judge them against, and the verdict says so.

inline constexpr double kMisfitProbability = 0.001;

// Q(a, x) = Gamma(a, x) / Gamma(a): the upper regularized incomplete gamma
// function, a > 0, x >= 0.
double upper_gamma_q(double a, double x);

// The x with probability p of a chi-square variable of dof degrees of freedom
// lying above it (0 < p < 1, dof >= 1).
double chi2_upper_quantile(double p, int dof);

struct MisfitVerdict {
  bool judged = false;  // standard deviations known and dof > 0
  bool misfit = false;  // chi2 above the quantile
  double limit = 0;     // the quantile of chi2 (judged only)
  std::string text;     // the line for fit.txt and the console
};

// The verdict on chi2 of a fit with dof degrees of freedom; `weighted` when
// its residuals are in standard deviations. A fit that did not converge is
// not judged: its values are no minimum.
MisfitVerdict misfit_verdict(double chi2, int dof, bool weighted, bool converged = true);

#endif  // HALLFIT_MISFIT_H_
