#ifndef SOLVER_CARRIERS_H_
#define SOLVER_CARRIERS_H_

#include "kernels/numeric_context.h"
#include "solver/band.h"
#include "solver/fluct.h"
#include "solver/sample_params.h"
#include "solver/state.h"

// Free electrons and holes in the Kane model: non-parabolic conduction and
// light-hole bands, parabolic heavy holes, Fermi-Dirac statistics, and band
// edges optionally smeared by the Gaussian potential fluctuation of amplitude
// gk (in kT). Energies are reduced, z = E/kT counted into the band from its
// edge; every integrand is a density per unit z divided by its prefactor.

// Settings an integrand reads. A caller fills one, hands it by const
// reference, and changes its own copy between integrals; the per-call values
// z/gk live inside the calls, so an integrand may integrate again inside
// itself.
struct IntegrandSettings {
  double fer = 0;     // reduced Fermi level seen by the integrand (eta1, or -met1 for holes)
  double bnp = 0;     // non-parabolicity of the sharp-edged band
  double bnp_gk = 0;  // bnp*gk, the same in units of the smearing
  double gk = 0;      // fluctuation amplitude over kT
  double gk_lim = 0;  // smearing only when gk > gk_lim
  double gnorm = 0;   // sqrt(gk)/sqrt(pi)
  int _fl_imp = 1;    // smeared shape: 1 conduction band (the normal state), 0 Ds1 impurity band
  double zw = 0;      // Ds1 band width over kT (impurity-band shape only)
  double eb_ds1 = 0;  // Ds1 band bottom over kT (impurity-band shape only)
  double rele = 0;    // relative tolerance of the adaptive integrations
  double abserr = 0;  // absolute error floor of the adaptive integrations
  double mhh32 = 0, mlohb32 = 0;  // hole mass weights of fhole
  double qm032 = 0;               // unit-mass prefactor (cm-3): fhole's zero threshold
};

// Settings for the conduction band at Fermi level eta1 (fer, bnp = beta_c,
// bnp_gk = beta_c*gk) with every other field taken from the records.
IntegrandSettings electron_settings(const BandState& band, const SampleParams& sample,
                                    const NumericContext& ctx, const Fluct& fl, double eta1);

// Smearing integrand of fnhg at zz_e = z/gk: exp(-y^2) times the band shape
// at zz_e - y (conduction band, or the semi-elliptic Ds1 band when _fl_imp = 0).
double fnhg_gauss(const IntegrandSettings& s, double zz_e, double y);

// Electron integrand: Kane density of states over 1 + exp(z - fer), smeared
// over the fluctuation when gk > gk_lim. 0 when z - fer > 590.
double fnhg(const IntegrandSettings& s, double z);

// Smearing integrand of fhole at zz_h = x/gk with non-parabolicity bnp_gk.
double fhole_gauss(double zz_h, double bnp_gk, double y);

// Hole integrand (heavy plus light, weighted by mhh32 and mlohb32), smeared
// when gk > gk_lim. A smeared value below 0.01/qm032 (a hundredth of a carrier
// per cm3) counts as 0, so that the range scan sees where the band ends.
double fhole(const IntegrandSettings& s, double x);

// Density integral of fnhg over [L, U]: range scan plus the four-quarter sum
// with Quanc8. A range with L >= U holds no carriers and gives 0.
double fnhg_integral(const IntegrandSettings& s, double L, double U);
// The same for fhole.
double fhole_integral(const IntegrandSettings& s, double L, double U);

// Upper end of a free-carrier density integral whose band sees the reduced
// Fermi level fer (counted into the band from its edge): kDensitySpan above
// the Fermi level of a degenerate band, and above the band edge of a
// non-degenerate one, whose carriers fill the Boltzmann tail just above the
// edge wherever the Fermi level lies below it. A band so far from the Fermi
// level that exp(z - fer) passes the 590 guard everywhere still holds 0.
// A Fermi level that is no number stays one.
constexpr double kDensitySpan = 20;
inline double density_top(double fer) { return (fer <= 0 ? 0.0 : fer) + kDensitySpan; }

struct CarrierIntegrals {
  double I_e = 0, I_h = 0;
};

// Electron and hole integrals at the Fermi levels eta1 (conduction edge) and
// met1 (valence edge) for the fluctuation fl. The densities are
// nc = qmet32*I_e and ph = qm032*I_h.
CarrierIntegrals carrier_integrals(const BandState& band, const SampleParams& sample,
                                   const NumericContext& ctx, double eta1, double met1,
                                   const Fluct& fl);

// Mobile and localized densities once per temperature, split at the
// percolation levels -(sec + 0.67)*gk (electrons) and -(shv + 0.67)*gk
// (holes). ptot is the total hole density of the last solution; the localized
// light holes are what is left of it, never below 0.
void npcalc(const BandState& band, const SampleParams& sample, const NumericContext& ctx,
            double eta1, double met1, const Fluct& fl, const ReducedBands& rb, double ptot,
            FreeCarriers& out);

// The same integrands and integrals, evaluating every point of every scan.
// Results are identical to the forms above; kept as the yardstick of their
// tests and benchmarks.
namespace reference {
double fnhg(const IntegrandSettings& s, double z);
double fhole(const IntegrandSettings& s, double x);
double fnhg_integral(const IntegrandSettings& s, double L, double U);
double fhole_integral(const IntegrandSettings& s, double L, double U);
CarrierIntegrals carrier_integrals(const BandState& band, const SampleParams& sample,
                                   const NumericContext& ctx, double eta1, double met1,
                                   const Fluct& fl);
}  // namespace reference

#endif  // SOLVER_CARRIERS_H_
