#include "kinetics/band_integrals.h"

#include <algorithm>
#include <cmath>

namespace {

// Upper end of the energy range: the Fermi tail is followed 18 kT above the
// Fermi level, further at low temperature where the scattering by charged
// centers makes the high-energy carriers count more. In a non-degenerate band
// (Fermi level below the edge) the carriers sit at the edge whatever the
// level, so the span counts from the edge: the minority band keeps its tail
// instead of losing it once its level falls span kT below the edge.
double upper_energy(double eta_b, double T, double low_T_span) {
  const double from = std::max(eta_b, 0.0);
  return T <= 55.0 ? from + low_T_span : from + 18.0;
}

BandSetup common_setup(const KinRun& run, const KinConstants& k, double abserr) {
  BandSetup s;
  s.gk_c = k.b.gk;
  s.gk_limit = run.sample.h.gDEF_gk_limit;
  // The accurate integrals take one tighter tolerance for both quadratures.
  const bool accurate = run.num.relerr > 0.0;
  s.rele = accurate ? run.num.relerr : run.sample.h.rele;
  s.inner_rele = accurate ? run.num.relerr : kInnerRelerr;
  s.abserr = abserr;
  return s;
}

// Drift mobility from a conductivity and the mobile density (0 without carriers).
double drift_mobility(double sign, double sigma, double n) {
  return n > 0.0 ? sign * 6.241509343e12 * sigma / n : 0.0;
}

struct TauElectron {
  const KinRun& run;
  const KinConstants& k;
  LowTNote* note;
  double operator()(double a) const { return tau_e(a, run, k, note); }
};
struct TauHeavy {
  const KinRun& run;
  const KinConstants& k;
  double operator()(double a) const { return tau_hh(a, run, k, nullptr); }
};
struct TauLight {
  const KinRun& run;
  const KinConstants& k;
  double operator()(double a) const { return tau_lh(a, run, k, nullptr); }
};

}  // namespace

BandSetup electron_band_setup(const KinRun& run, const KinConstants& k, double abserr) {
  BandSetup s = common_setup(run, k, abserr);
  s.tb.beta = k.b.beta_c;
  s.tb.f2 = k.alfa2;
  s.tb.dos = k.dose;
  s.tb.tq = k.tqe;
  s.tb.mB = k.mBe;
  s.tb.m = k.b.meo;
  s.eta_b = k.b.eta1;
  s.zlow = -(run.sample.h.sec + 0.67) * s.gk_c;
  s.zhigh = upper_energy(s.eta_b, k.T, 24.0);
  return s;
}

BandSetup heavy_hole_band_setup(const KinRun& run, const KinConstants& k, double abserr) {
  BandSetup s = common_setup(run, k, abserr);
  s.tb.parabolic = true;
  s.tb.dos = k.doshh;
  s.tb.tq = k.tqhh;
  s.tb.mB = k.mBhh;
  s.tb.m = run.sample.h.mhh;
  s.eta_b = -k.b.met1;
  s.zlow = -(run.sample.h.shv + 0.67) * s.gk_c;
  s.zhigh = upper_energy(s.eta_b, k.T, 22.0);
  return s;
}

BandSetup light_hole_band_setup(const KinRun& run, const KinConstants& k, double abserr) {
  BandSetup s = common_setup(run, k, abserr);
  s.tb.beta = k.b.beta_lh;
  s.tb.f2 = k.blh2;
  s.tb.dos = k.doslh;
  s.tb.tq = k.tqlh;
  s.tb.mB = k.mBlh;
  s.tb.m = k.b.mlohb;
  s.eta_b = -k.b.met1;
  s.zlow = -(run.sample.h.shv + 0.67) * s.gk_c;
  s.zhigh = upper_energy(s.eta_b, k.T, 22.0);
  return s;
}

double band_conductivity(double K140, double sT) {
  if (K140 * sT > 1.7489651095361423e266) return 5e284;
  return sT * 5.717666948e18 * K140;
}

void band_integrals_c(const KinRun& run, const KinConstants& k, KinResults& res, LowTNote* note) {
  res.cec = res.mud_c = res.mhn2 = res.mhn1 = 0.0;
  // Nonpolar optical phonons do not scatter conduction electrons (s-like states).
  if (run.tab.npol) return;
  TauElectron tau{run, k, note};
  const BandSums K = band_kinetic_integrals_memo(electron_band_setup(run, k, run.num.abserr), tau);
  if (K.stopped) return;
  res.cec = band_conductivity(K.K140, k.sT);
  res.mud_c = drift_mobility(-1.0, res.cec, k.b.nmob);
  res.mhn2 = 2.0 * K.K141;
  res.mhn1 = -2.0 * K.K251;
}

void band_integrals_hh(const KinRun& run, const KinConstants& k, KinResults& res) {
  res.chh = res.mud_hh = res.mhh2 = res.mhh1 = 0.0;
  TauHeavy tau{run, k};
  const BandSums K = band_kinetic_integrals_memo(heavy_hole_band_setup(run, k, run.num.abserr), tau);
  if (K.stopped) return;
  res.chh = band_conductivity(K.K140, k.sT);
  res.mud_hh = drift_mobility(1.0, res.chh, k.b.phhmob);
  res.mhh2 = 2.0 * K.K141;
  res.mhh1 = K.K251 > 0.0 ? 2.0 * K.K251 : 0.0;
}

void band_integrals_lh(const KinRun& run, const KinConstants& k, KinResults& res) {
  res.chl = res.mud_lh = res.mhl2 = res.mhl1 = 0.0;
  // Polar optical scattering of light holes is not modelled: with it alone
  // their mobility would be meaningless, so the band is left out.
  if (run.tab.polr) return;
  TauLight tau{run, k};
  const BandSums K = band_kinetic_integrals_memo(light_hole_band_setup(run, k, run.num.abserr), tau);
  if (K.stopped) return;
  res.chl = band_conductivity(K.K140, k.sT);
  res.mud_lh = drift_mobility(1.0, res.chl, k.b.plhmob);
  res.mhl2 = 2.0 * K.K141;
  res.mhl1 = K.K251 > 0.0 ? 2.0 * K.K251 : 0.0;
}
