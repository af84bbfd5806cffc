#ifndef MOBSPEC_PEAKS_H_
#define MOBSPEC_PEAKS_H_

#include <vector>

#include "mobspec/spectrum.h"

// The peaks of a spectrum, each read as one carrier.
//
// A peak is a local maximum of one half (electrons or holes); it owns the bins
// from the minimum on its left to the minimum on its right (a bin at a
// minimum between two peaks is shared half and half; bins at zero end it).
// Its conductivity is the sum of its bins; its mobility the centroid of its
// bins in ln(mu), exp(sum x_j ln mu_j / sum x_j): smoothing spreads a single
// carrier almost symmetrically in ln(mu), and the centroid stays where the
// carrier is while the maximum moves with the grid.
//
// Peaks that carry less than kMinPeakFraction of the total conductivity are
// dropped as the ripple that smoothing leaves of noise.

inline constexpr double kMinPeakFraction = 1e-3;

struct Peak {
  int sign = 0;          // -1 electrons, +1 holes
  double mu = 0.0;       // cm^2/(V s), the centroid
  double sigma = 0.0;    // 1/(Ohm cm)
  int first = 0, last = 0, top = 0;  // grid indices of its bins and of its maximum
  bool visible = true;   // mu B_max >= 1
};

// Peaks of both halves, electrons first, each half in order of mobility.
std::vector<Peak> spectrum_peaks(const Spectrum& s, double B_max);

#endif  // MOBSPEC_PEAKS_H_
