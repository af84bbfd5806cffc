#ifndef TAUCALC_POLAR_MODES_H_
#define TAUCALC_POLAR_MODES_H_

#include "taucalc/rates.h"

// Polar optical scattering by the two LO modes of the alloy, the CdTe-like
// (Debye temperature tetdc) and the HgTe-like one (tetdm), for a carrier of
// reduced energy x in a parabolic or Kane band.

// Screened overlap of one phonon process with final-state root a
// (sqrt(1 + y) for absorption, sqrt(1 - y) for emission, y = Theta/(T x)):
// (ln(1 + alpha) - s*alpha/((a+1)^2 + s))/2, alpha = 4a/((a-1)^2 + s).
double polar_overlap(double a, double s);

// Absorption plus emission factor of each mode (Fc CdTe-like, Fm HgTe-like),
// each weighted by the Fermi factors of the carrier with Fermi argument
// xi = x - eta. Emission of either mode counts only once the HgTe-like
// phonon, the softer one, can be emitted.
void polar_mode_factors(double x, double xi, double s, const TauCoefficients& tc, double& Fc,
                        double& Fm);

// Above a mode's Debye temperature (Theta/T < 2.264) the rate is scaled by
// sqrt(Theta/T)*0.66477; 1 below.
double polar_high_t(double thT);

#endif  // TAUCALC_POLAR_MODES_H_
