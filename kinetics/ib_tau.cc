#include "kinetics/ib_tau.h"

#include <cmath>

#include "kinetics/rl_overlap.h"
#include "kinetics/tau.h"
#include "kinetics/xsection/hole_overlap.h"

IbConstants make_ib_constants(double mb, const KinRun& run, const KinConstants& k) {
  const double T = k.T;
  const double rdeb = k.b.rdeb;
  IbConstants c;
  c.R1_ib = rdeb * 67490245.0 * mb / k.epso;
  c.bscr_ib = rdeb * rdeb * mb * T * 9.04711098e11;
  const double m = mb / (T * k.epso2);
  c.afac_ib = m * m * 5594504160.0;
  c.kq_ib = mb / (T * k.epso2) * 20138.71054;
  c.rf_ib = k.epso * 1.48169634e-8 / mb;
  c.v_ib = 550566.8 / std::sqrt(mb / T);
  c.k12_ib = 4.965501e-5 * T * k.epso2 / mb;
  const double bm = run.s.B / mb;
  c.mB_ib = bm * bm * 3.093381e22;
  const double smT = std::sqrt(mb * T);
  c.dis_ib = smT * 2.0433e13 * mb * k.disw;
  c.pz_ib = smT * k.pze;
  c.ac_ib = smT * mb * T * k.acoe;
  c.cneu_ib = 23.15348 / mb;
  // A heavy band (mb > 40) couples to the LO modes with the limiting
  // prefactor of the mode itself.
  c.poc_ib = (mb > 40.0 ? k.poc2 : std::sqrt(mb / run.s.tetdc) * k.poc) * k.nqc;
  c.pom_ib = (mb > 40.0 ? k.pom2 : std::sqrt(mb / run.s.tetdm) * k.pom) * k.nqm;
  return c;
}

void set_ib_born(born_coef& born, const IbConstants& c, int ib_corr) {
  born.kq_ib = c.kq_ib;
  born.bscr_ib = c.bscr_ib;
  born.afac_ib = c.afac_ib;
  born.ib_corr = ib_corr;
}

namespace {

// ln(1 + h)/h, with the series below h = 0.01 where the logarithm of a number
// close to 1 loses its digits.
double log_ratio(double h) {
  if (h < 0.01) {
    const double v =
        (0.333333333333 -
         (0.25 - (0.2 - (0.16666666666666666 - (0.14285714285714285 - 0.125 * h) * h) * h) * h) * h) *
        h;
    return 1.0 - (0.5 - v) * h;
  }
  return std::log(1.0 + h) / h;
}

}  // namespace

// Screened deformation-potential scattering: with xi = q^2/(2k)^2 and the
// screening 1/(1 + 1/(h xi)), the momentum rate of an s-like band carries
//   D = 4 int_0^1 xi^3 / (xi + 1/h)^2 dxi,
// which goes as h^2 (screening removes the small-q scattering) and tends to 2
// for h -> infinity. The acceptor-like bands carry the overlap
// (1 + 3 cos^2)/4 of their p-like states in the same integral, the heavy-hole
// factor, between 0 and 1.
double ib_acoustic_factor(double h, int ib_corr) {
  if (ib_corr != 0) return acoustic_overlap(h, kHeavyHoleOverlap);
  const double o = log_ratio(h);
  const double u = 1.0 / (1.0 + h);
  const double delta = 4.0 / h;
  if (h > 6e6) return 2.0;
  if (h < 2e-4) return 3e-8;
  return 2.0 - (u + 2.0 - 3.0 * o) * delta;
}

// Piezoelectric scattering (matrix element ~ 1/q^2, screened):
//   E = 2 int_0^1 xi^2 / (xi + 1/h)^2 dxi.
double ib_piezo_factor(double h) {
  const double o = log_ratio(h);
  return 2.0 - 4.0 * o + 2.0 / (1.0 + h);
}

// Scattering factor of a neutral center against the ratio of its binding
// energy to the carrier energy. An impurity-band carrier is slow: above 1000
// the factor falls to zero at 13600 instead of levelling off, as it does for
// a hole.
double ib_neutral_phi(double a) { return phi_neutral_hole(a); }

double ib_polar(double x, double x0, double delta, const KinConstants& k, const IbConstants& c,
                const IbTauBand& band) {
  return tau_pol(x, x0 - band.yref, delta, c.poc_ib, c.pom_ib, k);
}

double tau_ib(double x, const KinRun& run, const KinConstants& k, const IbConstants& c,
              const IbTauBand& band) {
  const MechanismFlags& tab = run.tab;
  // The upper half mirrors the lower one: the energy counts from the nearer edge.
  const double x0 = x;
  if (x > band.zw2) x = 2.0 * band.zw2 - x;
  if (x < 8e-9) return 1e-40;

  const double b = std::sqrt(x);
  const double h = x * c.bscr_ib;
  const double delta = 4.0 / h;
  const double W = c.rf_ib * c.rf_ib / 0.28;

  double disorder = 0.0, charged = 0.0, polar = 0.0, acoustic = 0.0, piezo = 0.0, neutral = 0.0;

  if (tab.diso || tab.totl) disorder = 2.0 * c.dis_ib * b;

  if (tab.chac || tab.totl) {
    const double k12 = x * c.k12_ib;
    const a1_pair one = a1_charged(k.born, run.xmode, 1, c.R1_ib, k12, 1.0);
    const double c1 = ((k.ph + k.natt) * W * one.attract + W * one.repuls * k.nrep) * c.v_ib * b;
    const a1_pair two = a1_charged(k.born, run.xmode, 1, 2.0 * c.R1_ib, k12 / 4.0, 2.0);
    charged = ((W / 4.0) * two.attract * k.nd2 + (W / 4.0) * two.repuls * k.na2) * c.v_ib * b + c1;
  }

  if (tab.polr || tab.totl) polar = ib_polar(x, x0, delta, k, c, band);

  if (tab.acou || tab.totl) {
    double D = ib_acoustic_factor(h, band.ib_corr);
    if (D <= 0.0) D = 1e-10;
    acoustic = c.ac_ib * b * D;
  }

  if (tab.piez || tab.totl) {
    double E = ib_piezo_factor(h);
    if (E <= 0.0) E = 1e-40;
    piezo = (c.pz_ib / b) * E;
  }

  if (tab.neut || tab.totl) {
    double S = ib_neutral_phi(k.zDs1 / x) * k.nnDs1;
    S += ib_neutral_phi(k.zAs1 / x) * k.nnAs1;
    S += ib_neutral_phi(k.zDd2 / x) * k.nnDd2;
    S += ib_neutral_phi(k.zAd2 / x) * k.nnAd2;
    S += ib_neutral_phi(k.zDp1 / x) * k.nnDp1;
    S += ib_neutral_phi(k.zAp1 / x) * k.nnAp1;
    if (!(S < 1e-80)) {
      neutral = S * c.cneu_ib;
      // Acceptor-like bands: the p-like carrier overlaps half as strongly
      // with the neutral center.
      if (band.ib_corr > 0) neutral *= 0.5;
    }
  }

  const double R = neutral + acoustic + disorder + charged + polar + piezo;
  if (R == 0.0) return 1e100;
  return 1.0 / R;
}
