#include <algorithm>
#include <cmath>

#include "taucalc/polar_modes.h"
#include "taucalc/rate_pieces.h"
#include "taucalc/rates.h"

void set_cband_coefficients(const TauSettings& s, const TauCoefficients& tc, CBandCoef& out) {
  const AllDataBlock& b = tc.blk;
  const double T = b.T, m = b.meo, u = (m / T) / (tc.epso * tc.epso);
  const double sTm = std::sqrt(T * m);
  out.mode = make_xsec_mode(s.phbo, s.k12B0_);
  out.bc = born_coef();
  out.bc.bscr = T * m * 904711098000.0 * (b.rdeb * b.rdeb);
  out.bc.afac = u * u * 5594504160.0;
  out.bc.kq = b.beta_c * 80554.8422 * u;
  out.bc.alfa = b.beta_c;
  out.bc.alfa2 = tc.beta2;
  out.bc.bet1 = b.bet1;
  out.bc.kane_c = tc.cvb;
  out.aBe = tc.epso * 1.48169634e-8 / m;
  out.R1c = b.rdeb * 67490212.1 * m / tc.epso;
  out.Cdis_c = sTm * 20433000000000.0 * m * tc.smp.U2;
  out.Cac_c = T * m * sTm * tc.Cac_e;
  out.Cpz_c = tc.Cpz * sTm;
  out.Cion_c = 550569.47 / std::sqrt(m / T);
  out.kscale_c = 4.96556122e-05 / u;
  out.Cneu_c = 23.15348 / m;
  out.TPO_CdTe = std::sqrt(m / tc.smp.tetdc) * tc.Fc * tc.Nc;
  out.TPO_HgTe = std::sqrt(m / tc.smp.tetdm) * tc.Fm * tc.Nm;
}

double tau_cband(double x, const MechanismFlags& mech, const TauCoefficients& tc,
                 const CBandCoef& cb, CBandParts& parts) {
  parts = CBandParts();
  if (x < 1e-10) return 0.0;
  const AllDataBlock& b = tc.blk;
  const double beta = b.beta_c;
  // Kane dispersion g(x) = x(1 + beta x), its root and the factor dg/dx.
  const double g = (beta * x + 1.0) * x, sg = std::sqrt(g), e = tc.beta2 * x + 1.0;
  const double c = cb.bc.bscr * g, s = 4.0 / c, f = c + 1.0;
  parts.s = s;
  const LogSeries ls = log_series(c);
  const double r = ls.r, t = ls.t;

  const double W_pz0 = cb.Cpz_c / sg, W_ac0 = cb.Cac_c * sg, W_dis0 = e * sg * cb.Cdis_c;
  const double mm = cb.Cion_c * sg / e;

  // Kane wave functions: the squared overlap of two states at angle theta is
  // A2 + L cos(theta) + K cos^2(theta) (s-like, mixed and p-like parts).
  const double D = tc.D, G = b.bet1;
  const double Cm = (2.0 / 3.0) * D + G;
  const double E = ((4.0 / 3.0) * D * G + G * G + (2.0 / 3.0) * D * D) * (2.0 * x + G) +
                   D * G * (G + x) / 3.0;
  const double F = Cm * Cm * x / E;
  const double Gs = (2.0 / 9.0) * D * D * x / E;
  const double H = (D + G) * Cm * (G + x) / E;
  const double root = 1.41421356 * std::sqrt(F * Gs);
  const double A2 = (2.0 * F + Gs / 4.0 - root) * Gs + H * H;
  const double K = (0.75 * Gs + root) * Gs + F * F;
  const double L = 2.0 * (F + Gs) * H;
  const double N = 2.0 * K, O = N + L;

  const double Q = cb.aBe * cb.aBe / 0.28;

  if (mech.chac || mech.totl) {
    // Positive centers and heavy holes attract the electron, negative
    // centers repel it; double-charged centers enter with Z = 2.
    const double k = g * cb.kscale_c;
    const a1_pair one = a1_charged(cb.bc, cb.mode, 0, cb.R1c, k, 1.0);
    const a1_pair two = a1_charged(cb.bc, cb.mode, 0, 2.0 * cb.R1c, k / 4.0, 2.0);
    parts.W_ion = mm * Q * (one.attract * (tc.Nh + tc.Np) + one.repuls * tc.Nn) +
                  mm * (Q / 4.0) * (two.attract * b.pDd2_2 + two.repuls * b.nAd2_2);
  }
  if (mech.fluc || mech.totl) {
    const double aj = ((2.0 * r - 1.0 / f - 1.0) * 2.0 * O + (t - c / f) +
                       ((f * f + 3.0) / 2.0 + 3.0 * t + 1.0 / f - 3.0 * f) * (4.0 * K / (c * c))) *
                      (e / g) * (e / g) * cb.bc.afac;
    parts.W_fl = tc.Nfl * mm * aj * Q * (4.0 * tc.q2 + tc.q1);
  }
  if (mech.polr || mech.totl) parts.W_po = polar_rate_cband(x, tc, cb, parts);
  if (mech.piez || mech.totl) {
    const double P = ((3.0 / c + 1.0) * K + L) * (8.0 / c) + (2.0 / 3.0) * K + 2.0 * A2 -
                     ((s + 3.0) * N + 3.0 * L + 1.0) * 4.0 * r +
                     (((1.0 / c + 1.0) * N + L) * (2.0 / c) + 1.0) * (2.0 / f);
    parts.W_pz = std::max(P, 4e-8) * W_pz0;
  }
  if (mech.acou || mech.totl) {
    // Screened deformation-potential overlap, 4*Int_0^1 t (t/(t+1/c))^2 overlap(t) dt
    // with t = (q/2k)^2.
    const double P = 2.0 * ((K - L) / 3.0 + A2) -
                     ((K + L) * (3.0 / c) + K / 3.0 + A2 + (8.0 / (c * c)) * K) * (8.0 / c) -
                     ((2.0 / c) * O + 1.0 + (4.0 / (c * c)) * K) * (s / f) +
                     ((8.0 / c) * O + 3.0 + (20.0 / (c * c)) * K) * s * r;
    parts.W_ac = std::max(P, 4e-8) * W_ac0;
  }
  if (mech.diso || mech.totl) {
    // A point-like alloy potential is not screened: the unscreened bracket.
    parts.W_dis = std::max(2.0 * ((K - L) / 3.0 + A2), 4e-8) * W_dis0;
  }
  if (mech.neut || mech.totl) {
    const double Cneu = cb.Cneu_c;
    if (Cneu > 0.0) parts.W_neu = (Cneu / e) * neutral_sum(tc.eps, tc.Pneu, x, NeutralForm::band);
  }
  const double W = parts.W_pz + parts.W_neu + parts.W_ac + parts.W_ion + parts.W_dis +
                   parts.W_fl + parts.W_po;
  return W == 0.0 ? 1e100 : 1.0 / W;
}

double polar_rate_cband(double x, const TauCoefficients& tc, const CBandCoef& cb,
                        CBandParts& parts) {
  polar_mode_factors(x, x - tc.blk.eta1, parts.s, tc, parts.Fpoct, parts.Fpomt);
  const double W_c = std::sqrt(tc.tcT / x) * cb.TPO_CdTe * parts.Fpoct * polar_high_t(tc.tcT);
  const double W_m = std::sqrt(tc.tmT / x) * cb.TPO_HgTe * parts.Fpomt * polar_high_t(tc.tmT);
  return W_c + W_m;
}
