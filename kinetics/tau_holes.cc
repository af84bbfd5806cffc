#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/console.h"
#include "common/stop.h"
#include "common/text.h"
#include "kinetics/rl_overlap.h"
#include "kinetics/tau.h"
#include "kinetics/tau_messages.h"
#include "kinetics/xsection/hole_overlap.h"
#include "kinetics/xsection/vacancy_ratio.h"

namespace {

// What both hole bands need at the reduced energy x: the light-hole
// dispersion, the Kane denominator of the light-hole admixture, the optical
// phonon roots and the vacancy ratios of phonon absorption and emission.
struct HoleStart {
  double gl = 0, fl = 0;  // light-hole gamma(x) and d gamma/dx
  double s = 0, Ia = 0;   // Del/kT and (2/3) Del/kT - x
  double jn = 0, DNL = 0; // conduction-band part of the denominator, the denominator
  double aQ = 0;          // weight of the interband overlaps
  double S = 0, m = 0, o = 0;  // thx/x, sqrt(1 + S), sqrt(1 - S) (0 below the phonon energy)
  bool emits = false;     // x >= thx: a phonon can be emitted
  double lo = 0;          // nonpolar optical coupling
  double t = 0, r = 0;    // (1 - f(x +- thx))/(1 - f(x)): absorption, emission
};

[[noreturn]] void dnl_stop(const char* format, double DNL, const KinRun& run,
                           const KinConstants& k) {
  stop_run(kDnlExitCode, str_printf(format, DNL, k.T, run.sample.h.Epcv), true);
}

HoleStart hole_start(double x, const KinRun& run, const KinConstants& k, const char* stop_format) {
  HoleStart h;
  const double beta_lh = k.b.beta_lh;
  h.gl = x * (1.0 + beta_lh * x);
  h.fl = 1.0 + 2.0 * beta_lh * x;
  h.s = k.zdel;
  h.Ia = (2.0 / 3.0) * h.s - x;
  const double ib = h.Ia / (x + k.b.bet1);
  h.jn = run.sample.h.Epcv * k.b.mlohb / k.kT * h.gl * (ib * ib);
  h.DNL = h.jn + (2.0 / 9.0) * h.s * h.s + h.Ia * h.Ia;
  if (h.DNL <= 0.0) dnl_stop(stop_format, h.DNL, run, k);
  h.aQ = 2.0 * (h.s - x) * (h.s - x) / h.DNL;

  h.S = k.thx / x;
  h.m = std::sqrt(1.0 + h.S);
  h.emits = x >= k.thx;
  h.o = h.emits ? std::sqrt(1.0 - h.S) : 0.0;
  h.lo = std::sqrt(k.T) * k.d0h * k.d0h * k.oo0 / k.cl * 0.0007957424346 / (k.ethx - 1.0);

  // Vacancies of the final states. met1 is the Fermi level counted from the
  // valence-band edge into the gap, so a hole of energy x (counted into the
  // band) lies x + met1 above the hole Fermi level -met1: the level of the
  // solver's hole densities and of the band integrals. In a non-degenerate
  // hole gas (met1 >> 0) every final state is free and both ratios are 1; the
  // level +met1 made the gas look fully degenerate there, and optical-phonon
  // absorption e^thx times too likely.
  h.t = vacancy_ratio(x + k.b.met1, k.thx);
  h.r = vacancy_ratio(x + k.b.met1, -k.thx);
  return h;
}

// The four nonpolar optical overlaps (intraband and interband, absorption and
// emission) for screening term delta, mass ratio K of the other band and
// d = 2 sqrt(K). At x = thx exactly the emitted hole has no wave vector: the
// overlap arguments are infinite there while the final density of states is
// zero, and the emission terms take their limit, 0.
struct NopOverlaps {
  double intra_p = 0, intra_m = 0, inter_p = 0, inter_m = 0;
};
NopOverlaps nop_overlaps(const HoleStart& h, double delta, double K, double d) {
  NopOverlaps n;
  n.intra_p = Psi((h.S + 2.0) / (2.0 * h.m), delta / (2.0 * h.m));
  n.inter_p = Psi((h.S * K + K + 1.0) / (h.m * d), delta / (h.m * d));
  if (h.emits && h.o > 0.0) {
    n.intra_m = Psi((2.0 - h.S) / (2.0 * h.o), delta / (2.0 * h.o));
    n.inter_m = Psi((K + 1.0 - h.S * K) / (h.o * d), delta / (h.o * d));
  }
  return n;
}

// The light-hole dispersion factor sqrt(gamma(z)) gamma'(z) of a final state.
inline double lh_states(double beta_lh, double z) {
  return std::sqrt(z * (1.0 + beta_lh * z)) * (1.0 + 2.0 * beta_lh * z);
}

inline double neutral_hole_rate(const KinConstants& k, double x, double m) {
  const double S = neutral_sum(k, x, phi_neutral_hole);
  return S < 1e-80 ? 0.0 : 23.153483 / m * S;
}

inline double charged_density(const KinConstants& k) {
  return 4.0 * (k.nd2 + k.na2) + k.natt + k.nrep;
}

inline double finish(double W) { return W == 0.0 ? 1e100 : 1.0 / W; }

// The Froehlich coupling of the hole bands at the reduced energy x, without
// the band factors: a polar rate is
//   W = A m_f gamma_f' / sqrt(m_i gamma_i) F (absorption: times t; emission:
//   times r e^thx),
// F the angular factor of kinetics/xsection/hole_overlap.h, m_i, gamma_i the
// mass and dispersion of the initial state, m_f, gamma_f' of the final state
// (for a parabolic band within itself A sqrt(m/x) F, the heavy-hole form).
inline double polar_coupling(const KinConstants& k) {
  return std::sqrt(k.thx / k.tetd) * k.pox * k.oo0 / (k.ethx - 1.0) * 0.5 / 1.15;
}

// The ratio m = k_f/k_i of a polar transition from mass mi and dispersion gi
// into mass mf and dispersion gf (0 for a final state at rest).
inline double polar_ratio(double mf, double gf, double mi, double gi) {
  return gf > 0.0 ? std::sqrt(mf * gf / (mi * gi)) : 0.0;
}

// The alloy-disorder rate of the holes. The disorder potential is short-range
// (one cell, s-like): between hole states it carries the overlap G(theta) of
// their Bloch parts, and with the momentum weight y = 1 - cos(theta) the rate
// is that of an s-like band, 2.0433e13 m^(3/2) sqrt(T) x(1-x) dedish^2
// sqrt(gamma) gamma' (kinetics/constants.cc: the electrons' dise), times
// Int_0^2 G(y) y dy / 2 of the final band:
//   heavy -> heavy, G = (1 + 3 cos^2)/4:          (1/2) Int y G dy = 1/2,
//   within the light band, G = 1 + B y + C y^2:    1 + (4/3) B + 2 C,
//   between the bands, (aQ/4) sin^2 = (aQ/4) y (2 - y): (1/2)(aQ/4)(4/3) = aQ/6
// (an s-like band gives 1: heavy-hole overlap and (3/4) sin^2 add up to 1).
inline double disorder_unit(const KinConstants& k) {
  return 2.0 * 2.0433e13 * std::sqrt(k.T) * k.dishw;
}

}  // namespace

double tau_hh(double x, const KinRun& run, const KinConstants& k, HoleComponents* comp) {
  if (comp) *comp = HoleComponents{};
  if (x < 8e-9) return 1e-40;
  const MechanismFlags& tab = run.tab;
  const HoleStart h = hole_start(x, run, k, kDnlHeavyFormat);
  const double mhh = run.sample.h.mhh, mlohb = k.b.mlohb;
  const double mhh15 = std::pow(mhh, 1.5), mlh15 = std::pow(mlohb, 1.5);

  // The heavy-hole band is parabolic: its screening parameter grows with x.
  const double L = x * k.bscrhh;
  const double delta = 4.0 / L;
  const double K = mlohb / mhh;

  double W_ac = 0.0, U = 0.0, V = 0.0;
  if (tab.acou || tab.totl) {
    // Screened deformation potential with the overlap (1 + 3 cos^2)/4 of
    // p-like heavy-hole states: between 0 (strong screening) and 1.
    U = acoustic_overlap(L, kHeavyHoleOverlap);
    V = h.aQ * 0.25 * interband_acoustic_overlap(K, L);
    W_ac = (std::sqrt(h.gl) * mlh15 * h.fl * V + std::sqrt(x) * mhh15 * U) * k.acuh;
  }

  // Charged centers, Brooks-Herring screening with the overlap of p-like
  // heavy-hole states, (1 + 3 cos^2)/4, inside the band.
  double W_ion = 0.0, hf = 0.0, Rc = 0.0;
  if (tab.chac || tab.totl) {
    hf = charged_overlap(L, kHeavyHoleOverlap);
    Rc = h.aQ * 0.25 * interband_charged_overlap(K, L);
    W_ion = (std::pow(K, 1.5) * Rc * h.fl / std::sqrt(h.gl) + hf / std::sqrt(x)) / x * k.acuh0 /
            std::sqrt(mhh) * charged_density(k);
  }

  // Clusters scatter with the intraband factor of the charged centers.
  double W_fl = 0.0;
  if (tab.fluc || tab.totl)
    W_fl = std::sqrt(x) * k.vhh * k.fcl * (k.afachh / (x * x) * hf) * (k.rfhh * k.rfhh / 0.28) *
           (4.0 * k.ncl2 + k.ncl1);

  double W_nop = 0.0;
  NopOverlaps n;
  if (tab.npol || tab.totl) {
    const double d = 2.0 * std::sqrt(K);
    n = nop_overlaps(h, delta, K, d);
    const double bl = k.b.beta_lh;
    double intra = std::sqrt(x + k.thx) * n.intra_p * h.t;
    double inter = lh_states(bl, x + k.thx) * n.inter_p * h.t;
    if (h.emits) {
      intra += std::sqrt(x - k.thx) * k.ethx * n.intra_m * h.r;
      inter += lh_states(bl, x - k.thx) * k.ethx * n.inter_m * h.r;
    }
    W_nop = (mlh15 / mhh15 * inter + intra) * h.lo * mhh15;
  }

  // Polar optical phonons of the mean LO mode: within the band (the screened
  // Froehlich logarithm, without overlap or momentum weight) and into the
  // light-hole band (kinetics/xsection/hole_overlap.h: F_po', weighted with
  // the heavy-hole-like share aQ/4 of the light hole).
  double W_po = 0.0, bs = 0.0, Ce = 0.0;
  if (tab.polr || tab.totl) {
    const double w = 4.0 * h.m / ((h.m - 1.0) * (h.m - 1.0) + delta);
    bs = 0.5 * (std::log(1.0 + w) - delta * w / ((h.m + 1.0) * (h.m + 1.0) + delta));
    if (h.emits) {
      const double w2 = 4.0 * h.o / ((h.o - 1.0) * (h.o - 1.0) + delta);
      Ce = 0.5 * (std::log(1.0 + w2) - delta * w2 / ((h.o + 1.0) * (h.o + 1.0) + delta));
    }
    const double A = polar_coupling(k);
    const double bl = k.b.beta_lh;
    const double gp = (x + k.thx) * (1.0 + bl * (x + k.thx));
    double inter = (1.0 + 2.0 * bl * (x + k.thx)) *
                   polar_interband_overlap(polar_ratio(mlohb, gp, mhh, x), delta) * h.t;
    if (h.emits) {
      const double gm = (x - k.thx) * (1.0 + bl * (x - k.thx));
      inter += (1.0 + 2.0 * bl * (x - k.thx)) *
               polar_interband_overlap(polar_ratio(mlohb, gm, mhh, x), delta) * k.ethx * h.r;
    }
    W_po = A * std::sqrt(mhh / x) * (h.r * k.ethx * Ce + h.t * bs) +
           A * mlohb / std::sqrt(mhh * x) * h.aQ * 0.25 * inter;
  }

  double W_neu = 0.0;
  if (tab.neut || tab.totl) W_neu = neutral_hole_rate(k, x, mhh) * run.s.coefNeutralH;

  // Alloy disorder with the valence-band potential: within the band and into
  // the light-hole band.
  double W_dis = 0.0;
  if (tab.diso || tab.totl)
    W_dis = disorder_unit(k) *
            (mhh15 * std::sqrt(x) * 0.5 + mlh15 * std::sqrt(h.gl) * h.fl * h.aQ / 6.0);

  if (comp) {
    comp->tdef = W_ac;
    comp->tfl = W_fl;
    comp->tion = W_ion;
    comp->tnpol = W_nop;
    comp->tpol = W_po;
    comp->tneu = W_neu;
    comp->tdis = W_dis;
    comp->Fac_intra = U;
    comp->Fac_inter = V;
    comp->Fcc_intra = hf;
    comp->Fcc_inter = Rc;
    comp->Fnop_intra_p = n.intra_p;
    comp->Fnop_intra_m = n.intra_m;
    comp->Fnop_inter_p = n.inter_p;
    comp->Fnop_inter_m = n.inter_m;
    comp->Fpo_p = bs;
    comp->Fpo_m = Ce;
  }
  return finish(W_dis + W_neu + W_po + W_nop + W_ion + W_fl + W_ac);
}

double tau_lh(double x, const KinRun& run, const KinConstants& k, HoleComponents* comp) {
  if (comp) *comp = HoleComponents{};
  if (x < 8e-9) return 1e-40;
  const MechanismFlags& tab = run.tab;
  const HoleStart h = hole_start(x, run, k, kDnlLightFormat);
  const double mhh = run.sample.h.mhh, mlohb = k.b.mlohb;
  const double mhh15 = std::pow(mhh, 1.5), mlh15 = std::pow(mlohb, 1.5);

  // The light-hole band is non-parabolic: screening follows gamma(x).
  const double gl = h.gl, fl = h.fl;
  const double L = gl * k.bscrlh;
  const double delta = 4.0 / L;
  const double K = mhh / mlohb;

  // Admixture of the light-hole state: Jn the conduction-band (s-like) part,
  // Kn and Hn the light-hole and spin-orbit (p-like) parts; Jn + Kn + Hn = 1.
  // The overlap of two light-hole states at angle theta is then
  // O + Nk cos + M cos^2 with O = 1 - M - Nk.
  const double Jn = h.jn / h.DNL;
  const double Kn = h.Ia * h.Ia / h.DNL;
  const double Hn = (2.0 / 9.0) * h.s * h.s / h.DNL;
  const double fk = std::sqrt(Kn * Hn) * 1.41421356;
  const double M = (0.75 * Hn + fk) * Hn + Kn * Kn;
  const double Nk = 2.0 * Jn * (Kn + Hn);

  double W_ac = 0.0, Pa = 0.0, Q = 0.0;
  if (tab.acou || tab.totl) {
    Pa = acoustic_overlap(L, light_hole_overlap(M, Nk));
    Q = h.aQ * 0.25 * interband_acoustic_overlap(K, L);
    W_ac = (std::sqrt(gl) * mlh15 * fl * Pa + std::sqrt(x) * mhh15 * Q) * k.acuh;
  }

  double W_ion = 0.0, g = 0.0, Oc = 0.0;
  if (tab.chac || tab.totl) {
    g = charged_overlap(L, light_hole_overlap(M, Nk));
    Oc = h.aQ * 0.25 * interband_charged_overlap(K, L);
    W_ion = (fl * g / std::sqrt(gl) + std::pow(K, 1.5) * Oc / std::sqrt(x)) / gl * k.acuh0 /
            std::sqrt(mlohb) * charged_density(k);
  }

  double W_fl = 0.0;
  if (tab.fluc || tab.totl)
    W_fl = std::sqrt(gl) * k.vlh / fl * k.fcl * ((fl / gl) * (fl / gl) * g * k.afaclh) *
           (k.rflh * k.rflh / 0.28) * (4.0 * k.ncl2 + k.ncl1);

  double W_nop = 0.0;
  NopOverlaps n;
  if (tab.npol || tab.totl) {
    const double d = 2.0 * std::sqrt(K);
    n = nop_overlaps(h, delta, K, d);
    const double bl = k.b.beta_lh;
    double intra = lh_states(bl, x + k.thx) * n.intra_p * h.t;
    double inter = std::sqrt(x + k.thx) * n.inter_p * h.t;
    if (h.emits) {
      intra += lh_states(bl, x - k.thx) * k.ethx * n.intra_m * h.r;
      inter += std::sqrt(x - k.thx) * k.ethx * n.inter_m * h.r;
    }
    W_nop = (std::pow(K, 1.5) * inter + intra) * h.lo * mlh15;
  }

  // Polar optical phonons of the mean LO mode: within the band with the
  // light-hole overlap and the light-hole dispersion of the final state, and
  // into the heavy-hole band with the heavy-hole-like share aQ/4
  // (kinetics/xsection/hole_overlap.h: F_po and F_po').
  double W_po = 0.0, Fp = 0.0, Fm = 0.0;
  if (tab.polr || tab.totl) {
    const double A = polar_coupling(k);
    const double bl = k.b.beta_lh;
    const HoleOverlapShape G = light_hole_overlap(M, Nk);
    const double gp = (x + k.thx) * (1.0 + bl * (x + k.thx));
    Fp = polar_intraband_overlap(polar_ratio(mlohb, gp, mlohb, gl), delta, G);
    double intra = (1.0 + 2.0 * bl * (x + k.thx)) * Fp * h.t;
    double inter =
        polar_interband_overlap(polar_ratio(mhh, x + k.thx, mlohb, gl), delta) * h.t;
    if (h.emits) {
      const double gm = (x - k.thx) * (1.0 + bl * (x - k.thx));
      Fm = polar_intraband_overlap(polar_ratio(mlohb, gm, mlohb, gl), delta, G);
      intra += (1.0 + 2.0 * bl * (x - k.thx)) * Fm * k.ethx * h.r;
      inter += polar_interband_overlap(polar_ratio(mhh, x - k.thx, mlohb, gl), delta) * k.ethx *
               h.r;
    }
    W_po = A / std::sqrt(mlohb * gl) * (mlohb * intra + mhh * h.aQ * 0.25 * inter);
  }

  double W_neu = 0.0;
  if (tab.neut || tab.totl) W_neu = neutral_hole_rate(k, x, mlohb) * run.s.coefNeutralH;

  // Alloy disorder with the valence-band potential: within the band with the
  // light-hole overlap, 1 + (4/3) B + 2 C = 1 - (2/3) M - (4/3) Nk, and into the
  // heavy-hole band.
  double W_dis = 0.0;
  if (tab.diso || tab.totl)
    W_dis = disorder_unit(k) * (mlh15 * std::sqrt(gl) * fl * (1.0 - (2.0 / 3.0) * M - (4.0 / 3.0) * Nk) +
                                mhh15 * std::sqrt(x) * h.aQ / 6.0);

  if (comp) {
    comp->tdef = W_ac;
    comp->tfl = W_fl;
    comp->tion = W_ion;
    comp->tnpol = W_nop;
    comp->tpol = W_po;
    comp->tneu = W_neu;
    comp->tdis = W_dis;
    comp->Fac_intra = Pa;
    comp->Fac_inter = Q;
    comp->Fcc_intra = g;
    comp->Fcc_inter = Oc;
    comp->Fnop_intra_p = n.intra_p;
    comp->Fnop_intra_m = n.intra_m;
    comp->Fnop_inter_p = n.inter_p;
    comp->Fnop_inter_m = n.inter_m;
    comp->Fpo_p = Fp;
    comp->Fpo_m = Fm;
  }
  return finish(W_dis + W_neu + W_po + W_nop + W_ion + W_fl + W_ac);
}
