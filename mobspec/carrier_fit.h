#ifndef MOBSPEC_CARRIER_FIT_H_
#define MOBSPEC_CARRIER_FIT_H_

#include <string>
#include <vector>

#include "mobspec/peaks.h"
#include "mobspec/tensor.h"

// The discrete multi-carrier fit: a few Drude carriers, one per peak of the
// spectrum and of its sign, whose conductivities and mobilities are fitted
// to the sweep (Levenberg-Marquardt, Ceres) with the weights of the
// spectrum: the sweep's standard deviations, else 1 / |sigma(B)|.
// Parameters are ln s and ln mu of every carrier: both stay positive, and the
// covariance gives relative standard errors.
//
// Standard errors come from the covariance (J^T J)^-1 of the weighted
// residuals at the minimum; for data without standard deviations it is
// scaled by chi^2 / (2K - p), the scatter the data show. The density's
// error takes the correlation of s and mu into account
// (ln n = ln s - ln mu - ln e).
//
// How many carriers. One per peak the spectrum keeps (peaks.h); after each
// fit, two carriers of one sign whose mobilities came within kMergeRatio of
// each other are merged into one (the data see one), a carrier that ran to
// an end of the grid is dropped (it stands for a part of the data no Drude
// carrier explains), and a carrier whose
// conductivity the data do not fix (relative standard error above
// kMaxRelativeError) is dropped; the fit is then repeated from the others.
// Where the sweep has standard deviations and chi^2 stays far above its
// degrees of freedom (more than 5 sqrt(2 dof) above), a carrier is split in
// two where that lowers chi^2 significantly (carrier_fit.cc), up to
// kMaxCarriers: smoothing joins carriers that the data still tell apart.

inline constexpr double kMergeRatio = 1.15;
inline constexpr double kMaxRelativeError = 1.0;
inline constexpr int kMaxCarriers = 6;

struct FittedCarrier {
  Carrier c;                     // sign, sigma (1/(Ohm cm)), mu (cm^2/(V s))
  double n = 0.0;                // cm^-3
  double dsigma = 0.0, dmu = 0.0, dn = 0.0;  // standard errors, same units
  bool visible = true;           // mu B_max >= 1
};

struct CarrierFit {
  std::vector<FittedCarrier> carriers;  // electrons first, each sign by mobility
  std::vector<double> fit_xx, fit_xy;   // at the sweep's fields
  double chi2 = 0.0;
  int dof = 0;              // 2K - 2 (number of carriers)
  bool converged = false;
  bool errors_scaled = false;  // the errors scaled by chi^2 / dof (no deviations given)
  std::vector<std::string> notes;  // merges and drops, in words
};

// Fits the carriers seeded by the peaks. No peak: no carrier, converged.
CarrierFit fit_carriers(const TensorSweep& sweep, const std::vector<Peak>& peaks,
                        double mu_lo, double mu_hi);

#endif  // MOBSPEC_CARRIER_FIT_H_
