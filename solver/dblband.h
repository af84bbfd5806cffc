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

// Below this concentration (cm-3) a kind of double-charged center forms no bands.
constexpr double kDoubleKindMin = 1e5;
// Band mass that marks the bands of an absent kind.
constexpr double kAbsentBandMass = 1.111111e12;
// Normalisation of the smeared band shape: 3/(4*sqrt(pi)) as the population factor carries it.
constexpr double kPopulationFactor = 0.4231422;
// Hard bound on the passes of one ibcalc call. The growing tolerances end the
// iteration long before this for any positive starting tolerance; the bound only
// matters for a zero starting tolerance or a not-a-number population.
constexpr int kIbcalcMaxPasses = 1000;

// 19-point Gauss-Hermite rule for integrals against exp(-x^2): the non-negative
// nodes (the rule is symmetric) and their weights. The nodes are those of the
// smeared-level sum, some of them rounded to seven digits; the weights are the
// standard ones to full double precision.
constexpr int kHermite19Half = 10;
inline constexpr double kHermite19X[kHermite19Half] = {
    0.0,      0.503520163424, 1.0103683871343, 1.5241706193935, 2.049232,
    2.591134, 3.157849,       3.762187351964,  4.428533,        5.220272};
inline constexpr double kHermite19W[kHermite19Half] = {
    0.50297488827618653,    0.39160898861303023,    0.18363270130699708,
    0.050810386909052069,   0.0079888667777229909,  0.00067087752140718106,
    2.7209197763161627e-05, 4.4882431472231232e-07, 2.1630510098635549e-09,
    1.3262970944985157e-12};

// One double-charged impurity band as its occupation sees it.
//   band  1: single exponent, factor g of the first charge state;
//         2: doubled exponent (two electrons), factor g of the second state
//   zw, zb  reduced width and bottom; s the band's mobility fraction
//   eta   Fermi level of the kind (eta1 for Dd, -met1 for Ad)
//   g     degeneracy; P population (cm-3); A = g*0.4231422*P
struct DoubleBandInput {
  int band = 1;
  double zw = 0, zb = 0, s = 0, eta = 0, g = 0, P = 0, A = 0;
};

// Settings shared by every band of one occupation pass.
struct DoubleBandSettings {
  double gk = 0;      // reduced smearing width of the band edges
  double gk6p34 = 0;  // full-band margin beyond the top of the band
  double gk_limit = 0, zw_limit = 0;
  double itol = 0;    // relative tolerance of the band integrals
  double abserr = 0;  // absolute floor of the band integrals
  int split = 0;      // 1: split the carriers into four parts
};

// Carriers (cm-3) held by one band; parts receives the localized/mobile,
// positive/negative-mass split where the case defines one (0 elsewhere).
double double_band_occupation(const DoubleBandInput& in, const DoubleBandSettings& st,
                              BandParts& parts);

// Pass counter (1 at every call of ibcalc) and tolerance of the population
// iteration of one kind.
struct PopulationIteration {
  int count = 1;
  double tol = 0;
};

// Relative change of a population, 0 when both values are 0.
double relative_change(double old_value, double new_value);

// Convergence test of one kind after a pass. The tolerance first grows by 1.25
// when the counter is 6, 7 or 8 and by 1.3 above 8, so a kind that keeps
// failing is accepted after a bounded number of passes. Donors judge by the
// band that holds more centers, acceptors by the larger of the two changes.
// The caller advances the counter of a kind that failed.
bool populations_converged(PopulationIteration& it, bool donor_rule, double P1old,
                           double P1new, double P2old, double P2new);

// The double-charged impurity bands at the Fermi levels eta1, met1: populations
// and band parameters iterated to self-consistency, then the final occupation
// that sets the parts of db and pdd11, pdd2, nad11, nad2 of ch.
//   tol_start   starting relative tolerance of the population iteration
//   itol        relative tolerance of the band integrals
//   split_flag  1 in the final call of a temperature step: four-part split of
//               every band, and the first charge state taken from band 2
// Returns the number of passes of the population iteration (0 when no kind is present).
int ibcalc(const BandState& band, const SampleParams& p, const Levels& lev, const Fluct& fl,
            const NumericContext& ctx, double tol_start, double eta1, double met1, double itol,
            int split_flag, DoubleBands& db, Charged& ch);

#endif  // SOLVER_DBLBAND_H_
