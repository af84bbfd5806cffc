#ifndef KINETICS_IB_PAIRS_H_
#define KINETICS_IB_PAIRS_H_

#include "kinetics/records.h"

// Conduction through the eight impurity bands of one temperature, in the four
// pairs Ds/As, Dp1/Ap1, Dd2/Dd1, Ad2/Ad1: fills their conductivity, Hall and
// field results in res and writes the plot files at a band's graph
// temperature. k is taken by value per band where a band changes its
// scattering set; the caller's record keeps the full sets.
void ib_pairs(const KinRun& run, const KinConstants& k, KinResults& res);

#endif  // KINETICS_IB_PAIRS_H_
