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
//
// A field sweep is fitted on its conductivity tensor, the quantities the
// model adds band by band (hallfit/sweep.h):
//   sigma_xy: asinh(sxy_calc / s) - asinh(sxy_meas / s), s = kHallFloor * max |sxy_meas|,
//             relative far above s and smooth through the sign changes of a
//             sample whose electrons and holes cancel at some field;
//   sigma_xx: ln(sxx_calc) - ln(sxx_meas).
// The sigma_xy residuals of the points at B > 0 come first (sigma_xy = 0 at
// B = 0 for every model), then the sigma_xx residuals of every point.

inline constexpr double kHallFloor = 1e-3;

// s of the asinh scale for these data (1 when every R_H, or for a sweep every
// sigma_xy, is 0).
double hall_scale(const MeasuredData& d);

int residual_count(const MeasuredData& d);

// false when a computed value cannot be compared (not finite, sigma <= 0).
bool compute_residuals(const MeasuredData& d, double hall_s, const std::vector<ComputedPoint>& c,
                       double* r);

// Weighted residuals: each residual above divided by its standard deviation,
// so that points of different precision weigh as they should. With standard
// deviations in the measured file that is, to first order, the asinh
// derivative times dR_H, dR_H / sqrt(s^2 + R_H^2) (dR_H / |R_H|, the relative
// uncertainty, far above s), and dsigma / sigma for ln sigma (for a sweep the
// same with dsigma_xy and dsigma_xx); with one
// relative uncertainty u for every value of a sample, u. A weight w counts
// the sample's chi^2 w times: every factor is multiplied by sqrt(w).
// The factors in the order of the residuals; empty when the data carry no
// standard deviation, uncertainty is 0 and weight is 1 (the plain residuals).
std::vector<double> residual_factors(const MeasuredData& d, double hall_s, double uncertainty,
                                     double weight);

#endif  // HALLFIT_RESIDUALS_H_
