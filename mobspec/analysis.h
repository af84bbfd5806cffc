#ifndef MOBSPEC_ANALYSIS_H_
#define MOBSPEC_ANALYSIS_H_

#include <string>
#include <vector>

#include "mobspec/carrier_fit.h"
#include "mobspec/peaks.h"
#include "mobspec/spectrum.h"
#include "mobspec/tensor.h"

// The whole analysis of one temperature's sweep, in memory: the regularised
// spectrum, the Beck-Anderson envelope on the same grid, the peaks, the
// multi-carrier fit seeded from them, and what the sweep cannot see.

inline constexpr int kMinFields = 3;

struct AnalysisOptions {
  std::vector<double> grid;  // empty: default_grid of the sweep's fields
  StrengthRule rule = StrengthRule::discrepancy;
};

// One band of a model, drawn over the measured spectrum (conductivity per bin
// of the same grid, 1/(Ohm cm)).
struct ModelBand {
  std::string band;
  int sign = 0;
  std::vector<double> sigma;
};

struct Analysis {
  TensorSweep sweep;
  Spectrum spectrum;
  std::vector<double> envelope_electrons, envelope_holes;  // 1/(Ohm cm), on spectrum.grid
  std::vector<Peak> peaks;
  CarrierFit fit;
  std::vector<ModelBand> model;   // filled by the caller when a model is drawn
  double mu_visible = 0.0;        // cm^2/(V s): 1 / B_max, the edge of sight
  std::vector<std::string> warnings;
};

// Checks the sweep: at least kMinFields fields, each B > 0 and finite, B
// strictly increasing, sigma_xx > 0, every value finite, standard deviations
// >= 0 and given on every point or on none. false with *why.
bool check_sweep(const TensorSweep& sweep, std::string* why);

// The analysis of a checked sweep.
Analysis analyse_sweep(const TensorSweep& sweep, const AnalysisOptions& options);

// Every number of the analysis is finite (a not-a-number is never written as
// a result).
bool analysis_finite(const Analysis& a);

#endif  // MOBSPEC_ANALYSIS_H_
