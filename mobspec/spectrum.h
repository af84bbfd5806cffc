#ifndef MOBSPEC_SPECTRUM_H_
#define MOBSPEC_SPECTRUM_H_

#include <string>
#include <vector>

#include "mobspec/tensor.h"

// The regularised mobility spectrum of a sweep: on a mobility grid mu_j, the
// electrons' and the holes' conductivity per bin, e_j >= 0 and h_j >= 0,
// such that
//   sigma_xx(B) = sum_j (e_j + h_j) / (1 + (mu_j B)^2),
//   sigma_xy(B) = sum_j (h_j - e_j) mu_j B / (1 + (mu_j B)^2)
// fit the data, weighted by their standard deviations d:
//   chi^2 = sum_B [(model_xx - sigma_xx) / d_xx]^2 + [(model_xy - sigma_xy) / d_xy]^2.
// The problem is ill-posed (the kernels of neighbouring mobilities are almost
// alike: a sweep holds far fewer independent numbers than a grid has bins),
// so the spectrum is the non-negative minimiser of
//   chi^2 + lambda |L x|^2,
// L the second difference of each half along ln(mu), zero beyond the grid's
// ends (Tikhonov smoothing: among the spectra that fit, the smoothest; the
// ends pinned so that no weight piles up against them).
//
// The strength lambda = t tr(A^T W A) / tr(L^T L) (t dimensionless) is
// chosen by a stated rule:
//  - discrepancy principle (Morozov): chi^2(t) equals the number of data,
//    N = 2 K for K fields; the largest smoothing that the noise allows. It
//    needs standard deviations of absolute meaning. Where even the least
//    smoothing leaves chi^2 above N (by chance, or noise a little larger
//    than stated), the target is that chi^2 plus its own scatter sqrt(2 N).
//  - L-curve (Hansen): the corner of log |L x| against log chi over t, where
//    fitting the data better starts to cost much roughness; for data whose
//    noise is unknown (each field then weighted by 1 / |sigma(B)|).

enum class StrengthRule { discrepancy, lcurve };

struct SpectrumOptions {
  std::vector<double> grid;  // cm^2/(V s), log-spaced, increasing
  StrengthRule rule = StrengthRule::discrepancy;
};

struct Spectrum {
  std::vector<double> grid;                // cm^2/(V s)
  std::vector<double> electrons, holes;    // 1/(Ohm cm) per bin
  std::vector<double> fit_xx, fit_xy;      // the spectrum's tensor at the sweep's fields
  StrengthRule rule = StrengthRule::discrepancy;
  bool weighted = false;  // the sweep's own standard deviations (else 1 / |sigma| weights)
  double t = 0.0;         // the chosen strength
  double chi2 = 0.0;      // at the chosen strength
  int data = 0;           // 2 K
  // The discrepancy principle: the data scatter far more than their
  // deviations say even without smoothing (too_rough: chi^2 above
  // 2K + 3 sqrt(4K); the strength is then the one that raises chi^2 by
  // sqrt(4K) above its least value), or fit within them at the strongest
  // smoothing (too_smooth).
  bool too_rough = false, too_smooth = false;
  int solves = 0;         // non-negative least-squares solutions computed
  double total() const;   // sum of all bins: sigma_xx(B = 0)
};

// The spectrum of the sweep (at least 3 fields, every B > 0, sigma_xx > 0).
// With StrengthRule::discrepancy and a sweep without standard deviations the
// L-curve is used (Spectrum::rule says which).
Spectrum regularised_spectrum(const TensorSweep& sweep, const SpectrumOptions& options);

const char* rule_name(StrengthRule rule);

#endif  // MOBSPEC_SPECTRUM_H_
