#ifndef SOLVER_SCREENING_H_
#define SOLVER_SCREENING_H_

#include "kernels/numeric_context.h"
#include "solver/band.h"
#include "solver/dblband.h"
#include "solver/narrow_scan.h"
#include "solver/sample_params.h"
#include "solver/state.h"

// Screening length of the sample. Every charge that can follow the potential
// screens it, and the inverse squares of the partial lengths add up:
//   1/L^2 = K*N_eff/(eps*T),  K = 4*pi*e^2/k (cm*K),
// where N_eff = dN/d(eta) is how much the density of the screening charges
// changes when the Fermi level moves by kT. Free electrons and holes, the
// single- and double-charged impurity bands, the charged centers frozen at the
// temperature Tim and a correction for nearly compensated samples each
// contribute one term. Energies are reduced (units of kT); lengths in cm.

// Length of a term that does not screen.
constexpr double kNoScreening = 111111.11;

// K in the three roundings the terms use: free carriers and frozen centers,
// single-charged bands, double-charged bands.
constexpr double kDebyeFree = 0.0209985234;
constexpr double kDebyeSingle = 0.020998712;
constexpr double kDebyeDouble = 0.02099871;

// Partial and total screening lengths (cm); kNoScreening marks an absent term.
struct Screening {
  double ld = 0;         // the screening length of the sample
  double zld = 0;        // free electrons and holes
  double ldi = 0;        // single-charged impurity bands Ds1, Dp1, As1, Ap1
  double ccld = 0;       // charged centers frozen at Tim
  double ccrld = 0;      // near compensation
  double ld_double = 0;  // double-charged impurity bands (kept, not printed)
};

// Console line the temperature loop prints at the end of a temperature:
// ld, zld, ldi, ccld, ccrld, T.
extern const char kLdcalcReport[];

// ---- free carriers ------------------------------------------------------------

// What the free-carrier screening integrands read.
struct FreeScreeningSettings {
  double eta1 = 0, met1 = 0;  // Fermi levels from the conduction and valence edges
  double gk = 0;              // smearing width of the band edges
  double gnorm = 0;           // sqrt(gk)/sqrt(pi)
  double gk_limit = 0;        // gDEF_gk_limit
  double beta_c = 0, beta_lh = 0, mhh32 = 0, mlohb32 = 0, qm032 = 0;
  double reld = 0, abserr = 0;  // tolerances of the adaptive integrations
};

FreeScreeningSettings free_screening_settings(const BandState& band, const SampleParams& p,
                                              const NumericContext& ctx, const SolverState& s);

// Electron screening integrand: the Kane density of states times the
// derivative of the Fermi function with respect to the Fermi level,
// 1/(2*(cosh(z - eta1) + 1)). With smearing (gk >= gk_limit) the density of
// states is the Gaussian average of the band, formed by a scan of its
// integrand from -10 and a four-quarter sum.
double screening_Fn(const FreeScreeningSettings& s, double z);

// Hole screening integrand (heavy plus light holes weighted by mhh32 and
// mlohb32) at z counted into the valence band, Fermi level -met1. Smeared
// when gk > gk_limit, with the heavy- and light-hole averages over the ranges
// their scans find (smeared_kane_pair); a smeared value below 1e-4/qm032
// counts as 0.
double screening_Fp(const FreeScreeningSettings& s, double z);

// The free-electron range [a, b] = [-(sec + 0.67)*gk, max(eta1, 0) + 40] and its
// narrowing to where screening_Fn is positive (2001 divisions).
struct FreeRange {
  double a = 0, b = 0;
  bool empty = true;  // a >= b: no electrons screen
  NarrowedEnds ends;
};

// Four-quarter sum of an integral over [lo, hi] as the screening terms form
// it: each half is the sum of its two quarters with the first quarter floored
// at zero, and each half is floored at zero. quad(a, b) integrates a quarter.
template <class Quad>
double screening_quarter_sum(Quad&& quad, double lo, double hi) {
  const double m = (lo + hi) / 2, q1 = (lo + m) / 2, q3 = (m + hi) / 2;
  const double I1 = quad(lo, q1);
  const double left = (I1 > 0 ? I1 : 0) + quad(q1, m);
  const double I3 = quad(m, q3);
  const double right = (I3 > 0 ? I3 : 0) + quad(q3, hi);
  return (left > 0 ? left : 0) + (right > 0 ? right : 0);
}

// The electron range of Sn, narrowed (two values of screening_Fn when both
// ends hold electrons).
FreeRange screening_Sn_range(const FreeScreeningSettings& s, double sec);

// Sn = integral of screening_Fn over the narrowed electron range; 0 when the
// range is empty.
double screening_Sn(const FreeScreeningSettings& s, double sec);

// Sp = integral of screening_Fp over [-(shv + 0.67)*gk, max(-met1, 0) + 40.01] narrowed
// with 1055 divisions; 0 when the range is empty.
double screening_Sp(const FreeScreeningSettings& s, double shv);

// The hole screening integrand and integral with the smearing averages formed
// by the 32-part rule at every point, as first written: the yardstick of the
// forms above, which take them from smeared_kane_pair (within 1e-8).
namespace reference {
double screening_Fp(const FreeScreeningSettings& s, double z);
double screening_Sp(const FreeScreeningSettings& s, double shv);
}  // namespace reference

// ---- impurity bands -----------------------------------------------------------

// One single-charged impurity band as its screening term sees it.
struct SingleBandScreen {
  double N = 0;   // centers forming the band, cm-3
  double Nr = 0;  // N*0.4231421877 (ds_r, dp1_r, as_r, ap1_r of the band state)
  double s = 0;   // mobility fraction of the band
  double zw = 0;  // reduced width
  double dz = 0;  // Fermi level from the middle of the band
  int ib_spin = 0;
};

// dN/d(eta) of one single-charged band (cm-3), before the spin doubling of
// the band sum: 0 for zw < 1e-4; the eight-node sum over the sharp band when
// gk < gk_limit (doubled when ib_spin = 1); otherwise the integral of the
// Gaussian-smeared band times the Fermi derivative over a range found by
// scans from -t and t, cut at the peak and at the band middle.
double single_band_screening(const SingleBandScreen& b, double gk, double gk_limit, double reld,
                             double abserr);

// dN/d(eta) of one double-charged band (cm-3) from its occupation data
// (band 1 or 2, zw, zb, s, eta, g, P, A): 0 for zw < 0.005; smeared when
// gk >= smear_threshold (gDEF_gk_limit, or 0.001 for the band Dd2).
double double_band_screening(const DoubleBandInput& in, double gk, double smear_threshold,
                             double reld, double abserr);

// ---- the whole ------------------------------------------------------------------

// Screening lengths at the state the electroneutrality solution has reached.
// Band quantities come from band (epsT for eps*T; epso300K, already updated
// for the temperature, where eps stands alone); Fermi levels, smearing and
// impurity bands from s; pd and na are the charged-center totals of the last
// solution (Ncc = pd + na).
void ldcalc(const BandState& band, const SampleParams& p, const NumericContext& ctx,
            const SolverState& s, double pd, double na, Screening& out);

#endif  // SOLVER_SCREENING_H_
