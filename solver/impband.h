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

// Occupation of the single-charged impurity bands Ds1, Dp1, As1, Ap1 (in this
// order) at the reduced Fermi levels eta1 (electrons) and met1 (holes); tol is
// the relative tolerance of every integral. Fills ib.oDs1 ... ib.oAp1 and the
// copies pdorelx ...; the ionized concentrations pdo, pdp1, nao, nap1 of ch
// are replaced by the band results.
void band_occupation(const BandState& band, const SampleParams& p, const Fluct& fl,
                     const ReducedBands& rb, const NumericContext& ctx, double eta1,
                     double met1, double tol, ImpBands& ib, Charged& ch);

// The final pass of a temperature step: the same occupation with the final
// Fermi levels and tolerance rele, cut at the mobility edges without a peak
// search. When band.T equals the plot temperature Tp (> 0) and the band Ds1
// takes the smeared path, the plot file Fimpus_iband.txt is written on the
// given drive (A-F).
void band_occupation_plot(const BandState& band, const SampleParams& p, const Fluct& fl,
                          const ReducedBands& rb, const NumericContext& ctx, double eta1,
                          double met1, double rele, double Tp, char drive, ImpBands& ib,
                          Charged& ch);

// The same occupation (the search pass, or the final pass without the plot)
// evaluating the band integrand at every point of the support walks and of
// every integral: the forms above skip the points of the walks that a bound
// already puts below the support floor and reuse the values at shared ends,
// and give the same numbers to the bit. Kept as the yardstick of their tests.
namespace reference {
void band_occupation(const BandState& band, const SampleParams& p, const Fluct& fl,
                     const ReducedBands& rb, const NumericContext& ctx, double eta1,
                     double met1, double tol, bool final_pass, ImpBands& ib, Charged& ch);
}  // namespace reference

#endif  // SOLVER_IMPBAND_H_
