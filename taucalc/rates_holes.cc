#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/console.h"
#include "common/stop.h"
#include "common/text.h"
#include "kinetics/xsection/hole_overlap.h"
#include "kinetics/xsection/vacancy_ratio.h"
#include "taucalc/hole_overlaps.h"
#include "taucalc/rate_pieces.h"
#include "taucalc/rates.h"

const char kHeavyDnlStop[] =
    "\n!!! Вычисляем RL для H->L: DNL_=%-le, T=%-.4lf, epkan=%-le. \t\t\t   Надо DNL_>0!\n\n"
    "!!! STOP... Press any key.";
const char kLightDnlStop[] =
    "\n!!! Вычисляем RL для L->H: DNL_=%-le, T=%-.4lf, epkan=%-le. \t\t\t   Надо DNL_>0!\n\n"
    "!!! STOP... Press any key.";

void set_hole_coefficients(double m, const TauCoefficients& tc, HoleCoef& out) {
  const double T = tc.blk.T, u = (m / T) / (tc.epso * tc.epso);
  out.m = m;
  out.bscr_v = T * m * 904711098000.0 * (tc.blk.rdeb * tc.blk.rdeb);
  out.Cion_v = 550569.47 / std::sqrt(m / T);
  out.aB_v = tc.epso * 1.48169634e-8 / m;
  out.afac_v = u * u * 5594504160.0;
}

namespace {

// Everything both hole bands compute the same way at energy x.
struct HoleCommon {
  double gam = 0, dgam = 0;  // light-hole dispersion x(1 + beta x) and its derivative
  double DNL = 0, aRL = 0;   // Kane weight of the light-hole state, interband weight
  double Nph = 0, Cnop = 0, y = 0, a1 = 0, a2 = 0;
  bool emission = false;     // the hole can emit an optical phonon
  double ga = 0, ge = 0;     // Fermi factors of absorption and emission
  double Q4 = 0;             // charged centers weighted by Z^2
};

double light_gamma(double beta, double z) { return (beta * z + 1.0) * z; }
double light_dgamma(double beta, double z) { return 1.0 + 2.0 * beta * z; }

[[noreturn]] void dnl_stop(const char* fmt, double DNL, const TauCoefficients& tc) {
  stop_run(200, str_printf(fmt, DNL, tc.blk.T, tc.smp.Epcv), true);
}

HoleCommon hole_common(double x, const TauCoefficients& tc, const char* stop_fmt) {
  const AllDataBlock& b = tc.blk;
  HoleCommon h;
  h.gam = light_gamma(b.beta_lh, x);
  h.dgam = light_dgamma(b.beta_lh, x);
  const double D = tc.D, G = b.bet1, Ia = (2.0 / 3.0) * D - x, ratio = Ia / (G + x);
  h.DNL = (tc.smp.Epcv * b.mlohb / b.kt) * h.gam * ratio * ratio + (2.0 / 9.0) * D * D + Ia * Ia;
  if (!(h.DNL > 0.0)) dnl_stop(stop_fmt, h.DNL, tc);
  h.aRL = 2.0 * (D - x) * (D - x) / h.DNL;
  h.Nph = 1.0 / (tc.E0 - 1.0);
  h.Cnop = tc.smp.Dop * tc.smp.Dop * tc.smp.w0 / tc.cav;
  h.y = tc.thT / x;
  h.a1 = std::sqrt(h.y + 1.0);
  // At x equal to the phonon energy the emitted hole has no momentum left and
  // every emission term vanishes with its density of states; the strict
  // comparison keeps 0/0 out of the overlaps there.
  h.emission = x > tc.thT;
  h.a2 = h.emission ? std::sqrt(1.0 - h.y) : 0.0;
  // Vacancies of the final states: a hole of energy x lies x + met1 above the
  // hole Fermi level -met1 (met1 is counted from the valence-band edge into
  // the gap), the level of the hole densities.
  h.ga = vacancy_ratio(x + b.met1, tc.thT);
  h.ge = vacancy_ratio(x + b.met1, -tc.thT);
  h.Q4 = 4.0 * (b.pDd2_2 + b.nAd2_2) + tc.Np + tc.Nn;
  return h;
}

// The Froehlich coupling of both hole bands without the band factors (see
// kinetics/tau_holes.cc): a polar rate is A m_f gamma_f'/sqrt(m_i gamma_i) F.
double polar_coupling(const TauCoefficients& tc, const HoleCommon& h) {
  return std::sqrt(tc.thT / tc.smp.theta) * tc.Fx * tc.smp.w0 * h.Nph * 0.5;
}

// k_f/k_i of a polar transition (0 for a final state at rest).
double polar_ratio(double mf, double gf, double mi, double gi) {
  return gf > 0.0 ? std::sqrt(mf * gf / (mi * gi)) : 0.0;
}

// The alloy-disorder rate of an s-like band of unit mass and unit density of
// states, per unit of (1/2) Int_0^2 G(y) y dy (see kinetics/tau_holes.cc).
double disorder_unit(const TauCoefficients& tc) {
  return 2.0 * 20433000000000.0 * std::sqrt(tc.blk.T) * tc.smp.U2h;
}

double neutral_rate(const MechanismFlags& mech, const TauCoefficients& tc, double m, double x) {
  if (!(mech.neut || mech.totl)) return 0.0;
  return (23.153483 / m) * neutral_sum(tc.eps, tc.Pneu, x, NeutralForm::impurity_band);
}

}  // namespace

double tau_heavy(double x, const MechanismFlags& mech, const TauCoefficients& tc,
                 const HoleCoef& hc, HeavyParts& parts) {
  parts = HeavyParts();
  if (x < 8e-9) return 1e-40;
  const AllDataBlock& b = tc.blk;
  const double mhh = tc.smp.mhh, mlh = b.mlohb, T = b.T;
  const HoleCommon h = hole_common(x, tc, kHeavyDnlStop);
  const double r = mlh / mhh, sr = std::sqrt(r);
  const double bs = hc.bscr_v * x, s = 4.0 / bs;  // parabolic heavy-hole band

  if (mech.acou || mech.totl) {
    // Screened deformation potential with the heavy-hole overlap
    // (1 + 3 cos^2)/4: between 0 (strong screening) and 1.
    parts.FacHH = acoustic_overlap(bs, kHeavyHoleOverlap);
    parts.FacHL = h.aRL * 0.25 * interband_acoustic_overlap(r, bs);
    parts.W_ac = (std::sqrt(h.gam) * std::pow(mlh, 1.5) * h.dgam * parts.FacHL +
                  std::sqrt(x) * std::pow(mhh, 1.5) * parts.FacHH) * tc.Ch2;
  }
  if (mech.chac || mech.totl) {
    parts.FccHH = charged_overlap(bs, kHeavyHoleOverlap);
    parts.FccHL = h.aRL * 0.25 * interband_charged_overlap(r, bs);
    parts.W_ion = ((parts.FccHL * sr * r * h.dgam / std::sqrt(h.gam) + parts.FccHH / std::sqrt(x)) /
                   x) * tc.Ch1 / std::sqrt(mhh) * h.Q4;
  }
  if (mech.fluc || mech.totl) {
    // The cluster bracket is the charged-center one: without the charged
    // term FccHH is 0 and so is this rate.
    parts.W_fl = tc.Nfl * hc.Cion_v * std::sqrt(x) * (hc.afac_v / (x * x)) * parts.FccHH *
                 (hc.aB_v * hc.aB_v / 0.28) * (4.0 * tc.q2 + tc.q1) * 0.5;
  }
  if (mech.npol || mech.totl) {
    const double y = h.y, a1 = h.a1, a2 = h.a2, thT = tc.thT;
    parts.FnopHHp = optical_overlap((y + 2.0) / (2.0 * a1), 4.0 / (bs * a1 * 2.0));
    parts.FnopHLp = optical_overlap((y * r + r + 1.0) / (a1 * 2.0 * sr), 4.0 / (bs * a1 * 2.0 * sr));
    double HH = std::sqrt(x + thT) * parts.FnopHHp * h.ga;
    double HL = std::sqrt(light_gamma(b.beta_lh, x + thT)) * light_dgamma(b.beta_lh, x + thT) *
                parts.FnopHLp * h.ga;
    if (h.emission) {
      parts.FnopHHm = optical_overlap((2.0 - y) / (2.0 * a2), 4.0 / (bs * a2 * 2.0));
      parts.FnopHLm = optical_overlap((r + 1.0 - y * r) / (a2 * 2.0 * sr), 4.0 / (bs * a2 * 2.0 * sr));
      HH += std::sqrt(x - thT) * tc.E0 * parts.FnopHHm * h.ge;
      HL += std::sqrt(light_gamma(b.beta_lh, x - thT)) * light_dgamma(b.beta_lh, x - thT) * tc.E0 *
            parts.FnopHLm * h.ge;
    }
    parts.W_nop = ((std::pow(mlh, 1.5) / std::pow(mhh, 1.5)) * HL + HH) * std::sqrt(T) * h.Cnop *
                  0.0007957424346 * h.Nph * std::pow(mhh, 1.5);
  }
  if (mech.polr || mech.totl) {
    const double alpha1 = 4.0 * h.a1 / ((h.a1 - 1.0) * (h.a1 - 1.0) + s);
    parts.FpoHHp = 0.5 * (std::log(1.0 + alpha1) - s * alpha1 / ((h.a1 + 1.0) * (h.a1 + 1.0) + s));
    if (h.emission) {
      const double alpha2 = 4.0 * h.a2 / ((h.a2 - 1.0) * (h.a2 - 1.0) + s);
      parts.FpoHHm =
          0.5 * (std::log(1.0 + alpha2) - s * alpha2 / ((h.a2 + 1.0) * (h.a2 + 1.0) + s));
    }
    // Into the light-hole band, with its heavy-hole-like share aRL/4.
    const double A = polar_coupling(tc, h), bl = b.beta_lh, thT = tc.thT;
    double inter = light_dgamma(bl, x + thT) *
                   polar_interband_overlap(polar_ratio(mlh, light_gamma(bl, x + thT), mhh, x), s) *
                   h.ga;
    if (h.emission)
      inter += light_dgamma(bl, x - thT) *
               polar_interband_overlap(polar_ratio(mlh, light_gamma(bl, x - thT), mhh, x), s) *
               tc.E0 * h.ge;
    parts.W_po = A * std::sqrt(mhh / x) * (h.ge * tc.E0 * parts.FpoHHm + h.ga * parts.FpoHHp) +
                 A * mlh / std::sqrt(mhh * x) * h.aRL * 0.25 * inter;
  }
  parts.W_neu = neutral_rate(mech, tc, mhh, x);
  // Alloy disorder with the valence-band potential, within the band and into
  // the light-hole band.
  if (mech.diso || mech.totl)
    parts.W_dis = disorder_unit(tc) * (std::pow(mhh, 1.5) * std::sqrt(x) * 0.5 +
                                       std::pow(mlh, 1.5) * std::sqrt(h.gam) * h.dgam * h.aRL / 6.0);
  const double W = parts.W_dis + parts.W_neu + parts.W_po + parts.W_nop + parts.W_ion +
                   parts.W_fl + parts.W_ac;
  return W == 0.0 ? 1e100 : 1.0 / W;
}

double tau_light(double x, const MechanismFlags& mech, const TauCoefficients& tc,
                 const HoleCoef& hc, LightParts& parts) {
  parts = LightParts();
  if (x < 8e-9) return 1e-40;
  const AllDataBlock& b = tc.blk;
  const double mhh = tc.smp.mhh, mlh = b.mlohb, T = b.T;
  const HoleCommon h = hole_common(x, tc, kLightDnlStop);
  const double r = mhh / mlh, sr = std::sqrt(r);
  const double bs = hc.bscr_v * h.gam;  // non-parabolic light-hole band

  // Kane admixture of the light-hole state: heavy-like (Fl), spin-orbit (Gl)
  // and conduction-band (Hl) parts, Fl + Gl + Hl = 1. Two light-hole states at
  // angle theta overlap as (1 - K - L) + L cos + K cos^2.
  const double D = tc.D, G = b.bet1, Ia = (2.0 / 3.0) * D - x, ratio = Ia / (G + x);
  const double Fl = Ia * Ia / h.DNL;
  const double Gl = (2.0 / 9.0) * D * D / h.DNL;
  const double Hl = (tc.smp.Epcv * mlh / b.kt) * h.gam * ratio * ratio / h.DNL;
  const double I = 1.41421356 * std::sqrt(Fl * Gl);
  const double L = 2.0 * (Fl + Gl) * Hl;
  const double K = (0.75 * Gl + I) * Gl + Fl * Fl;

  if (mech.acou || mech.totl) {
    parts.FacLL = acoustic_overlap(bs, light_hole_overlap(K, L));
    parts.FacLH = h.aRL * 0.25 * interband_acoustic_overlap(r, bs);
    parts.W_ac = (std::sqrt(h.gam) * std::pow(mlh, 1.5) * h.dgam * parts.FacLL +
                  std::sqrt(x) * std::pow(mhh, 1.5) * parts.FacLH) * tc.Ch2;
  }
  if (mech.chac || mech.totl) {
    parts.FccLL = charged_overlap(bs, light_hole_overlap(K, L));
    parts.FccLH = h.aRL * 0.25 * interband_charged_overlap(r, bs);
    parts.W_ion = ((parts.FccLL * h.dgam / std::sqrt(h.gam) + sr * r * parts.FccLH / std::sqrt(x)) /
                   h.gam) * tc.Ch1 / std::sqrt(mlh) * h.Q4;
  }
  if (mech.fluc || mech.totl) {
    const double gg = h.dgam / h.gam;
    parts.W_fl = tc.Nfl * (hc.Cion_v * std::sqrt(h.gam) / h.dgam) * gg * gg * parts.FccLL *
                 hc.afac_v * (hc.aB_v * hc.aB_v / 0.28) * (4.0 * tc.q2 + tc.q1) * 0.5;
  }
  if (mech.npol || mech.totl) {
    const double y = h.y, a1 = h.a1, a2 = h.a2, thT = tc.thT;
    parts.FnopLLp = optical_overlap((y + 2.0) / (2.0 * a1), 4.0 / (bs * a1 * 2.0));
    parts.FnopLHp = optical_overlap((y * r + r + 1.0) / (a1 * 2.0 * sr), 4.0 / (bs * a1 * 2.0 * sr));
    double LL = light_dgamma(b.beta_lh, x + thT) * std::sqrt(light_gamma(b.beta_lh, x + thT)) *
                parts.FnopLLp * h.ga;
    double LH = std::sqrt(x + thT) * parts.FnopLHp * h.ga;
    if (h.emission) {
      parts.FnopLLm = optical_overlap((2.0 - y) / (2.0 * a2), 4.0 / (bs * a2 * 2.0));
      parts.FnopLHm = optical_overlap((r + 1.0 - y * r) / (a2 * 2.0 * sr), 4.0 / (bs * a2 * 2.0 * sr));
      LL += tc.E0 * std::sqrt(light_gamma(b.beta_lh, x - thT)) * light_dgamma(b.beta_lh, x - thT) *
            parts.FnopLLm * h.ge;
      LH += std::sqrt(x - thT) * tc.E0 * parts.FnopLHm * h.ge;
    }
    parts.W_nop = (LH * sr * r + LL) * h.Cnop * 0.0007957424346 * h.Nph * std::sqrt(T) *
                  std::pow(mlh, 1.5);
  }
  // Polar optical phonons within the band (light-hole overlap and
  // dispersion) and into the heavy-hole band (share aRL/4).
  if (mech.polr || mech.totl) {
    const double A = polar_coupling(tc, h), bl = b.beta_lh, thT = tc.thT, s = 4.0 / bs;
    const HoleOverlapShape G = light_hole_overlap(K, L);
    parts.FpoLHp =
        polar_intraband_overlap(polar_ratio(mlh, light_gamma(bl, x + thT), mlh, h.gam), s, G);
    double intra = light_dgamma(bl, x + thT) * parts.FpoLHp * h.ga;
    double inter = polar_interband_overlap(polar_ratio(mhh, x + thT, mlh, h.gam), s) * h.ga;
    if (h.emission) {
      parts.FpoLHm =
          polar_intraband_overlap(polar_ratio(mlh, light_gamma(bl, x - thT), mlh, h.gam), s, G);
      intra += light_dgamma(bl, x - thT) * parts.FpoLHm * tc.E0 * h.ge;
      inter += polar_interband_overlap(polar_ratio(mhh, x - thT, mlh, h.gam), s) * tc.E0 * h.ge;
    }
    parts.W_po = A / std::sqrt(mlh * h.gam) * (mlh * intra + mhh * h.aRL * 0.25 * inter);
  }
  parts.W_neu = neutral_rate(mech, tc, mlh, x);
  // Alloy disorder with the valence-band potential: FdiLH = Int_0^2 G y dy of
  // the light-hole overlap (2 for an s-like band), and into the heavy-hole band.
  parts.FdiLH = 2.0 * (1.0 - (2.0 / 3.0) * K - (4.0 / 3.0) * L);
  if (mech.diso || mech.totl)
    parts.W_dis = disorder_unit(tc) *
                  (std::pow(mlh, 1.5) * std::sqrt(h.gam) * h.dgam * 0.5 * parts.FdiLH +
                   std::pow(mhh, 1.5) * std::sqrt(x) * h.aRL / 6.0) /
                  2.6;
  const double W = parts.W_dis + parts.W_neu + parts.W_po + parts.W_nop + parts.W_ion +
                   parts.W_fl + parts.W_ac;
  return W == 0.0 ? 1e100 : 1.0 / W;
}
