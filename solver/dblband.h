#ifndef SOLVER_DBLBAND_H_
#define SOLVER_DBLBAND_H_

#include "kernels/numeric_context.h"
#include "solver/band.h"
#include "solver/fluct.h"
#include "solver/impband.h"
#include "solver/levels.h"
#include "solver/occupancy.h"
#include "solver/sample_params.h"

// Four-part split of a band population (cm-3): localized/mobile, positive/negative mass.
struct BandParts {
  double lp = 0, mp = 0, mn = 0, ln = 0;
};

// The impurity bands of double-charged centers: band 1 from level Dd1 (Ad1),
// band 2 from level Dd2 (Ad2), iterated to self-consistency by ibcalc.
struct DoubleBands {
  BandGeom Dd11, Dd2, Ad11, Ad2;
  double P1D = 0, P2D = 0, P1A = 0, P2A = 0;  // band populations
  // reduced widths and bottoms (zb = eb/kT for Dd, -eb/kT for Ad)
  double zwDd11 = 0, zbDd11 = 0, zwDd2 = 0, zbDd2 = 0;
  double zwAd11 = 0, zbAd11 = 0, zwAd2 = 0, zbAd2 = 0;
  // population factors g*0.4231422*P
  double ADd11 = 0, ADd2 = 0, AAd11 = 0, AAd2 = 0;
  BandParts d1, d2, a1, a2;  // d2 and a2 hold twice the band-2 parts
  double Ddn1 = 0, Adn1 = 0;  // carriers in band 2
};

#endif  // SOLVER_DBLBAND_H_
