#ifndef HALLFIT_RESIDUALS_H_
#define HALLFIT_RESIDUALS_H_

#include <vector>

#include "hallfit/measured.h"
#include "hallfit/model.h"

// The misfit of a computed curve, one residual per measured value:
//   R_H:   asinh(R_calc / s) - asinh(R_meas / s), s = kHallFloor * max |R_meas|.
//          Far above s this is ln(R_calc / R_meas), a relative difference like
//          that of sigma, so a factor of 2 costs the same at 1e2 and at 1e5
//          cm^3/C; near zero it is linear, so a curve that changes sign is
//          fitted through the reversal with the same smooth measure.
//   sigma: ln(sigma_calc) - ln(sigma_meas).
// The R_H residuals come first (every point, in decreasing temperature), then
// the sigma residuals of the points that carry one.

inline constexpr double kHallFloor = 1e-3;

// s of the asinh scale for these data (1 when every R_H is 0).
double hall_scale(const MeasuredData& d);

int residual_count(const MeasuredData& d);

// false when a computed value cannot be compared (not finite, sigma <= 0).
bool compute_residuals(const MeasuredData& d, double hall_s, const std::vector<ComputedPoint>& c,
                       double* r);

#endif  // HALLFIT_RESIDUALS_H_
