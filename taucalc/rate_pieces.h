#ifndef TAUCALC_RATE_PIECES_H_
#define TAUCALC_RATE_PIECES_H_

// Small pieces that every band's rates share.

// Screening logarithms of the Brooks-Herring type for a screening parameter
// c = (2*k*rdeb)^2: r = ln(1+c)/c and t = ln(1+c). Below c = 0.01 the
// logarithm loses its digits to cancellation, so the eight-term series of
// ln(1+c)/c stands in for it.
struct LogSeries {
  double r = 0.0, t = 0.0;
};
LogSeries log_series(double c);

// ln(1+v) of the polar-phonon overlap, by its five-term series below 0.046.
double polar_log(double v);

// exp(a), with exp(590.001) for an exponent above 590 (phonon occupations
// and Fermi factors far in the tails stay finite).
double capped_exp(double a);

// Neutral-center scattering efficiency as a function of the ratio y of the
// center's ionization energy to the carrier energy: a piecewise fit of the
// partial-wave cross section of a hydrogen-like center. The impurity-band
// form drops to 0 above y = 13600, the band form keeps a small constant tail.
enum class NeutralForm { band, impurity_band };
double neutral_efficiency(double y, NeutralForm form);

// Sum over the six neutral kinds (Ds, As, Dd, Ad, Dp1, Ap1) of
// P[k]*neutral_efficiency(eps[k]/e); below 1e-80 the sum counts as 0.
double neutral_sum(const double eps[6], const double P[6], double e, NeutralForm form);

#endif  // TAUCALC_RATE_PIECES_H_
