#ifndef SOLVER_OCCUPANCY_H_
#define SOLVER_OCCUPANCY_H_

#include "solver/band.h"
#include "solver/levels.h"
#include "solver/sample_params.h"

// Effective degeneracies and reduced levels of the centers for one set of levels.
struct Weights {
  double r1Ds = 0, r1Dd1 = 0, r2Dd2 = 0, dD = 0;
  double r1As = 0, r1Ad1 = 0, r2Ad2 = 0, dA = 0;
  double rDp1 = 0, rAp1 = 0;  // eDp1/kT, eAp1/kT
  double gDs0 = 0, gDd10 = 0, gDd20 = 0, gAs0 = 0, gAd10 = 0, gAd20 = 0;
  double GDs = 0, GDd1 = 0, GDd2 = 0, GAs = 0, GAd1 = 0, GAd2 = 0;
  // Shares of the shallow donors and acceptors that still bind their carrier
  // (band.bDs, band.bAs): the others have merged into the free band and are
  // ionized whatever the Fermi level.
  double bDs = 1, bAs = 1;
};

// Charged-center densities (cm-3) that enter the charge balance. Set by
// occupancy at the very start, then by the impurity-band occupation
// (pdo, pdp1, nao, nap1) and by ibcalc (pdd11, pdd2, nad11, nad2).
struct Charged {
  double pdo = 0, pdp1 = 0, pdd11 = 0, pdd12 = 0, pdd2 = 0, pd = 0;
  double nao = 0, nap1 = 0, nad11 = 0, nad12 = 0, nad2 = 0, na = 0;
};

void weights(const BandState& band, const SampleParams& p, const Levels& lev, Weights& w);

// Start values of every charged-center density at the Fermi levels eta1, met1.
void occupancy(const SampleParams& p, const Weights& w, double eta1, double met1, Charged& ch);

#endif  // SOLVER_OCCUPANCY_H_
