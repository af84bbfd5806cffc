#ifndef SOLVER_IMPBAND_H_
#define SOLVER_IMPBAND_H_

#include "kernels/numeric_context.h"
#include "solver/band.h"
#include "solver/fluct.h"
#include "solver/levels.h"
#include "solver/occupancy.h"
#include "solver/sample_params.h"

// Bottom eb (eV), mass mb (ratio to m0) and width w (eV) of an impurity band.
struct BandGeom {
  double eb = 0, mb = 0, w = 0;
};

// Occupation of one single-charged impurity band (cm-3): carriers n, split
// into localized/mobile with positive/negative mass, and the overlap
// diagnostics (part below the free band SN, part overlapping it Ov).
struct BandOcc {
  double n = 0, lp = 0, mp = 0, mn = 0, ln = 0;
  double SN = 0, Ov = 0;
};

// The single-charged impurity bands. Ds1 occupation is printed as dsn1,
// ds1lp, ds1mp, ds1mn, Dsln; Dp1 as Dp1n, Dplp, ...; As1 as Asn1, Aslp, ...;
// Ap1 as Ap1n, Aplp, ...
struct ImpBands {
  BandGeom Ds1, Ds2, As1, As2, Dp1, Ap1;
  BandOcc oDs1, oDp1, oAs1, oAp1;
  double pdorelx = 0, pdp1relx = 0, naorelx = 0, nap1relx = 0;
};

// Band from N centers (cm-3) of level E (eV) and radius r (cm) in a free band
// of mass m0: broadening by the mean distance of the centers.
BandGeom band_geometry(double N, double E, double r, double m0);

// eb, mb, w of Ds1, Ds2, As1, As2, Dp1, Ap1 from the current levels.
void band_parameters(const BandState& band, const SampleParams& p, const Levels& lev,
                     ImpBands& ib);

#endif  // SOLVER_IMPBAND_H_
