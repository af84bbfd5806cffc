#include <cmath>

#include "kinetics/polar.h"
#include "kinetics/rl_overlap.h"
#include "kinetics/tau.h"
#include "kinetics/xsection/xsection.h"

namespace {

// One LO mode: absorption always, emission once the electron can give up a
// phonon (theta/x < 1). The logarithms are those of the screened Froehlich
// interaction; B and S are the ratios of the final-state to the
// initial-state vacancy (1 - f) that a degenerate gas imposes; p = exp(-y)
// is common to both modes.
double polar_mode(double x, double y, double p, double delta, double th, double e, double pref,
                  const KinConstants& k) {
  const double ratio = th / x;
  const double r = std::sqrt(1.0 + ratio);
  double v = 4.0 * r / ((r - 1.0) * (r - 1.0) + delta);
  const double l = 0.5 * (ln1_polar(v) - delta * v / ((r + 1.0) * (r + 1.0) + delta));
  const double B = (p + 1.0) * e / (p + e);
  double m = 0.0, S = 0.0;
  if (ratio < 1.0) {
    const double s = std::sqrt(1.0 - ratio);
    v = 4.0 * s / ((s - 1.0) * (s - 1.0) + delta);
    m = 0.5 * e * (ln1_polar(v) - delta * v / ((s + 1.0) * (s + 1.0) + delta));
    const double q = capped_exp(y - th);
    S = (1.0 / e + q) / (q + 1.0);
  }
  // A soft mode (low Debye temperature against T) is damped by the fitted factor.
  return std::sqrt(ratio) * (S * m + B * l) * pref * polar_damping(th, k.thpol);
}

}  // namespace

double tau_pol(double x, double y, double delta, double poce, double pome,
               const KinConstants& k) {
  const double p = capped_exp(-y);
  return polar_mode(x, y, p, delta, k.thc, k.ethc, poce, k) +
         polar_mode(x, y, p, delta, k.thm, k.ethm, pome, k);
}

double tau_e(double x, const KinRun& run, const KinConstants& k, LowTNote* note) {
  if (x < 8e-9) return 1e-40;
  const MechanismFlags& tab = run.tab;

  // Kane dispersion gamma(x), velocity factor and screening parameter.
  const double gam = x * (1.0 + k.b.beta_c * x);
  const double q = std::sqrt(gam);
  const double d = gam * k.bscr;
  const double delta = 4.0 / d;
  const double f = 1.0 + k.alfa2 * x;
  const double w = q * k.ve / f;
  const ScreeningLog sl = screening_log(d);
  const double t = sl.t, u = sl.u;

  // Admixture of the valence (p-like) states to the conduction-band state:
  // F, G from the light-hole and spin-orbit bands, I the s-like part; O, M, U
  // are the angular weights of the overlap (1 for a pure s state in U).
  const double b = k.b.bet1, s = k.zdel;
  const double Ek = ((4.0 / 3.0) * s * b + b * b + (2.0 / 3.0) * s * s) * (2.0 * x + b) +
                    s * b * (x + b) / 3.0;
  const double F = ((2.0 / 3.0) * s + b) * ((2.0 / 3.0) * s + b) * x / Ek;
  const double G = (2.0 / 9.0) * s * s * x / Ek;
  const double I = (s + b) * ((2.0 / 3.0) * s + b) * (x + b) / Ek;
  const double K = std::sqrt(F * G) * 1.41421356;
  const double L = f / gam;
  const double M = 2.0 * I * (F + G);
  const double N = 1.0 / (1.0 + d);
  const double O = (0.75 * G + K) * G + F * F;
  const double P = 2.0 * O;
  const double Q = P + M;
  const double U = (2.0 * F + 0.25 * G - K) * G + I * I;

  const double W = k.rfe * k.rfe / 0.28;

  // Charged centers with the partial-wave factors; holes attract like donors.
  double r_ch = 0.0;
  if (tab.chac || tab.totl) {
    const double k12 = gam * k.k12e;
    const a1_pair z1 = a1_charged(k.born, run.xmode, 0, k.R1_c, k12, 1.0);
    const double c1 = ((k.ph + k.natt) * z1.attract * W + z1.repuls * W * k.nrep) * w;
    if (note && !note->seen && k.R1_c > 5.0 && k12 < 0.02) {
      note->seen = true;
      note->x = x;
      note->R1 = k.R1_c;
      note->k12 = k12;
      note->att = z1.attract;
      note->rep = z1.repuls;
      note->tau = 1.0 / c1;
    }
    const a1_pair z2 = a1_charged(k.born, run.xmode, 0, 2.0 * k.R1_c, k12 * 0.25, 2.0);
    r_ch = (z2.attract * (W / 4.0) * k.nd2 + z2.repuls * (W / 4.0) * k.na2) * w + c1;
  }

  // Clusters of charged centers (fluctuations) act as centers of large charge.
  double r_fl = 0.0;
  if (tab.fluc || tab.totl) {
    const double d1 = 1.0 + d;
    const double Y = ((2.0 * u - N - 1.0) * 2.0 * Q + (t - d / d1) +
                      ((d1 * d1 + 3.0) / 2.0 + 3.0 * t + N - 3.0 * d1) * (4.0 * O / (d * d))) *
                     L * L * k.afac;
    r_fl = w * k.fcl * Y * W * (4.0 * k.ncl2 + k.ncl1);
  }

  double r_po = 0.0;
  // Polar optical phonons: Kane kinematics and overlap, screened by the
  // conduction electrons alone (kinetics/polar.h).
  if (tab.polr || tab.totl) r_po = tau_pol_kane(x, x - k.b.eta1, gam * k.bscr_pol, k);

  // Piezoelectric acoustic phonons, screened.
  double r_pz = 0.0;
  if (tab.piez || tab.totl) {
    const double a = ((3.0 / d + 1.0) * O + M) * (8.0 / d) + ((2.0 / 3.0) * O + 2.0 * U) -
                     ((delta + 3.0) * P + 3.0 * M + 1.0) * 4.0 * u +
                     (((1.0 / d + 1.0) * P + M) * (2.0 / d) + 1.0) * (2.0 / (1.0 + d));
    r_pz = f * k.pzee / q * at_least(4e-8, a);
  }

  // Deformation-potential acoustic phonons, screened.
  double r_ac = 0.0;
  if (tab.acou || tab.totl) {
    const double a = 2.0 * ((O - M) / 3.0 + U) -
                     ((O + M) * (3.0 / d) + (O / 3.0 + U) + (8.0 / (d * d)) * O) * (8.0 / d) -
                     ((2.0 / d) * Q + 1.0 + (4.0 / (d * d)) * O) * (delta / (1.0 + d)) +
                     ((8.0 / d) * Q + 3.0 + (20.0 / (d * d)) * O) * (delta * u);
    r_ac = q * k.acue * f * at_least(4e-8, a);
  }

  // Alloy disorder: a short-range potential, no screening.
  double r_di = 0.0;
  if (tab.diso || tab.totl) r_di = f * q * k.dise * at_least(4e-8, 2.0 * ((O - M) / 3.0 + U));

  double r_ne = 0.0;
  if (tab.neut || tab.totl) {
    const double S = neutral_sum(k, x, phi_neutral);
    if (!(S < 1e-80)) r_ne = (k.cneu / f) * S;
  }

  const double R = run.s.coefNeutral * r_ne + r_pz + r_ac + r_ch + r_di + r_fl + r_po;
  if (R == 0.0) return 1e100;
  return 1.0 / R;
}
