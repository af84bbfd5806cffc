#ifndef SOLVER_LEVELS_H_
#define SOLVER_LEVELS_H_

#include "solver/band.h"
#include "solver/sample_params.h"

// Level energies (eV; donors <= 0, acceptors >= 0, 0 = merged with the band)
// and Bohr radii (cm) of every kind of center at the current screening radius,
// with the bound flags (10 bound, 0 merged). The flags keep their values from
// one call to the next, so one Levels record lives for the whole run.
struct Levels {
  double e1Ds = 0, e2Ds = 0, rDs1 = 0, rDs2 = 0;
  double e1As = 0, e2As = 0, rAs1 = 0, rAs2 = 0;
  double e1Dd1 = 0, e2Dd1 = 0, rDd11 = 0, rDd21 = 0;
  double e1Ad1 = 0, e2Ad1 = 0, rAd11 = 0, rAd21 = 0;
  double e1Dd2 = 0, e2Dde = 0, e1Dde = 0, rDd12 = 0, rDd2e = 0, rDd1e = 0;
  double e1Ad2 = 0, e2Ade = 0, e1Ade = 0, rAd12 = 0, rAd2e = 0, rAd1e = 0;
  double eDp1 = 0, rDp1 = 0;
  double eAp1 = 0, rAp1 = 0;

  int ie1Ds = 0, ie2Ds = 0, ie1As = 0, ie2As = 0;
  int ie1Dd1 = 0, ie2Dd1 = 0, ie1Ad1 = 0, ie2Ad1 = 0;
  int ie1Dd2 = 0, ie2Dde = 0, ie1Ad2 = 0, ie2Ade = 0;
};

// Screened level energies and Bohr radii of every center kind for the current rdeb.
void levcalc(const BandState& band, const SampleParams& p, double rdeb, Levels& lev);

#endif  // SOLVER_LEVELS_H_
