#ifndef KINETICS_RL_OVERLAP_H_
#define KINETICS_RL_OVERLAP_H_

#include <cmath>

#include "kinetics/records.h"

// Closed-form pieces of the relaxation rates: the screening logarithm, the
// overlap integral of nonpolar optical scattering and the neutral-center
// factor (the screened hole overlap factors, within a band and between the
// hole bands, are in kinetics/xsection/hole_overlap.h). All are plain
// arithmetic: the relaxation times call them at every quadrature point.

// exp(q) as the kinetic formulas take it: an argument above 590 gives
// exp(590.001), a large but finite number that keeps ratios of such terms
// meaningful instead of inf/inf.
inline double capped_exp(double q) { return std::exp(q <= 590.0 ? q : 590.001); }

// The floor of an overlap factor. A not-a-number passes through so that it is
// seen in the result instead of being hidden behind the floor.
inline double at_least(double floor, double v) { return v < floor ? floor : v; }

// The screening logarithm of a carrier with screening parameter d (square of
// the wave vector over the screening wave vector, times four): t = ln(1 + d)
// and u = t/d. Below d = 0.01 u comes from the alternating series of
// ln(1 + d)/d (terms up to d^7), where the quotient would lose the digits that
// the Brooks-Herring difference t - d/(1 + d) needs.
struct ScreeningLog {
  double t = 0, u = 0;
};
inline ScreeningLog screening_log(double d) {
  ScreeningLog s;
  if (d < 0.01) {
    const double v =
        (0.333333333333 -
         (0.25 - (0.2 - (0.16666666666666666 - (0.14285714285714285 - 0.125 * d) * d) * d) * d) *
             d) *
        d;
    s.u = 1.0 - (0.5 - v) * d;
    s.t = d * s.u;
  } else {
    s.t = std::log(1.0 + d);
    s.u = s.t / d;
  }
  return s;
}

// ln(1 + v) of the polar-optical logarithms, by its power series up to v^5
// below v = 0.046, where its error, about v^6/6, stays below 2e-9.
inline double ln1_polar(double v) {
  if (v >= 0.046) return std::log(1.0 + v);
  return v * (1.0 - v * (0.5 - v * (0.33333333 - v * (0.25 - 0.2 * v))));
}

// Antiderivative of X^2 (e - X)/(X + d)^2 in X, written with a = X/(X + d),
// b = X and c = ln|X + d|.
double V3(double a, double b, double c, double d, double e);

// Overlap function of nonpolar optical scattering between two valence-band
// states: Psi(alpha, beta) = integral over X from alpha - 1 to alpha + 1 of
// X^2 (X - alpha + 1)/(X + beta)^2, with alpha the scaled energy balance of
// the transition and beta the scaled screening term.
double Psi(double alpha, double beta);

// Momentum-transfer factor of scattering by a neutral center with reduced
// level ratio a = (level energy)/(carrier energy), a piecewise-linear fit
// continuous at every bound (intervals open below, closed above).
double phi_neutral(double a);
// The same for holes: the last pieces end at a = 13600, above which a hole
// scatters no more.
double phi_neutral_hole(double a);

// Sum over the six center kinds of phi(z_i/x) times the neutral product n_i.
template <class Phi>
inline double neutral_sum(const KinConstants& k, double x, Phi phi) {
  return phi(k.zDs1 / x) * k.nnDs1 + phi(k.zAs1 / x) * k.nnAs1 + phi(k.zDd2 / x) * k.nnDd2 +
         phi(k.zAd2 / x) * k.nnAd2 + phi(k.zDp1 / x) * k.nnDp1 + phi(k.zAp1 / x) * k.nnAp1;
}

#endif  // KINETICS_RL_OVERLAP_H_
