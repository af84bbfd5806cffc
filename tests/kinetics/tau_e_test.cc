#include <cmath>

#include <gtest/gtest.h>

#include "kernels/quadrature.h"
#include "kinetics/records.h"
#include "kinetics/tau.h"
#include "kinetics/xsection/xsection.h"
#include "tests/kinetics/integrators.h"

namespace {

// A conduction band far from every valence band (gap 1e20 kT, no spin-orbit
// term) and parabolic: the electron is a pure s state, and each rate must
// take its textbook screened form.
struct Electrons {
  KinRun run;
  KinConstants k;
};

Electrons s_band(const char* tab) {
  Electrons s;
  s.run.tab = mechanism_flags(tab);
  s.run.s.coefNeutral = 1.5;
  KinConstants& k = s.k;
  k.b.beta_c = 0.0;
  k.alfa2 = 0.0;
  k.b.bet1 = 1e20;
  k.zdel = 0.0;
  k.bscr = 0.5;
  k.ve = 3.0;
  k.rfe = 0.7;
  k.acue = 1.7;
  k.pzee = 2.3;
  k.dise = 0.9;
  k.fcl = 0.6;
  k.afac = 1.3;
  k.ncl1 = 0.2;
  k.ncl2 = 0.05;
  k.cneu = 2.0;
  k.thc = 3.0;
  k.thm = 4.0;
  k.ethc = std::exp(3.0);
  k.ethm = std::exp(4.0);
  k.poce = 1.1;
  k.pome = 0.8;
  k.bscr_pol = 0.5;  // the polar interaction screened as the others
  k.thpol = 2.2628;
  k.b.eta1 = -30.0;
  // charged centers
  k.k12e = 0.3;
  k.R1_c = 2.0;
  k.ph = 0.5;
  k.natt = 1.5;
  k.nrep = 0.7;
  k.nd2 = 0.4;
  k.na2 = 0.3;
  k.born.kq = 0.4;
  k.born.alfa2 = 0.2;
  k.born.alfa = 0.1;
  k.born.bscr = 0.5;
  k.born.bet1 = 10.0;
  k.born.kane_c = 0.5;
  k.born.afac = 1.3;
  return s;
}

TEST(TauE, BelowTheSmallestEnergyIsAlmostZero) {
  const Electrons s = s_band("TOTL");
  for (double x : {-1.0, 0.0, 7.9999e-9}) EXPECT_EQ(tau_e(x, s.run, s.k, nullptr), 1e-40) << x;
  EXPECT_NE(tau_e(8e-9, s.run, s.k, nullptr), 1e-40);
}

// Screened forms of an s-like parabolic band, with d = x*bscr the squared
// wave vector over the screening one and t = (1 - cos)/2 the scattering
// variable: deformation potential 4 int t (dt/(1 + dt))^2, piezoelectric
// 2 int (dt/(1 + dt))^2, Brooks-Herring int t/(t + 1/d)^2 and the unscreened
// alloy disorder 2. x = 0.01 (d = 0.005) lies on the series side of the
// screening logarithm.
TEST(TauE, EachMechanismAloneHasItsScreenedForm) {
  const double kX[] = {0.01, 0.3, 2.0, 15.0};
  for (double x : kX) {
    const double d = x * 0.5, q = std::sqrt(x);
    const double ac =
        4.0 * integral([&](double t) { return t * (d * t / (1 + d * t)) * (d * t / (1 + d * t)); }, 0, 1);
    const double pz =
        2.0 * integral([&](double t) { return (d * t / (1 + d * t)) * (d * t / (1 + d * t)); }, 0, 1);
    const double bh = integral([&](double t) { return t / ((t + 1 / d) * (t + 1 / d)); }, 0, 1);
    struct Case { const char* tab; double rate, tol; };
    // The screened factors are differences of terms of order 1/d: their last digits go.
    const Case kCases[] = {
        {"ACOU", q * 1.7 * ac, 1e-13 * q * 1.7 / d},
        {"PIEZ", 2.3 / q * pz, 1e-13 * 2.3 / q / d},
        {"DISO", 2.0 * q * 0.9, 0.0},
        {"FLUC", q * 3.0 * 0.6 * (0.49 / 0.28) * (4 * 0.05 + 0.2) * 1.3 / (x * x) * bh, 0.0},
    };
    for (const Case& c : kCases) {
      const Electrons s = s_band(c.tab);
      EXPECT_NEAR(1.0 / tau_e(x, s.run, s.k, nullptr), c.rate, 1e-9 * c.rate + c.tol)
          << c.tab << " x=" << x;
    }
  }
}

// Neutral centers: level ratios chosen so that z/x falls on the bounds of the
// factor (3, 46, 200, 1e4, 2.8e4: 1.2, 1, 0.5, 0.075, 0.0075), one level on
// the wrong side.
TEST(TauE, NeutralCentersSumTheirFactors) {
  Electrons s = s_band("NEUT");
  KinConstants& k = s.k;
  const double x = 2.0;
  k.zDs1 = 6.0;    k.nnDs1 = 1.0;
  k.zAs1 = 92.0;   k.nnAs1 = 2.0;
  k.zDd2 = 400.0;  k.nnDd2 = 4.0;
  k.zAd2 = -1.0;   k.nnAd2 = 8.0;
  k.zDp1 = 2e4;    k.nnDp1 = 16.0;
  k.zAp1 = 5.6e4;  k.nnAp1 = 32.0;
  const double S = 1.2 * 1 + 1.0 * 2 + 0.5 * 4 + 0.075 * 16 + 0.0075 * 32;
  EXPECT_NEAR(1.0 / tau_e(x, s.run, k, nullptr), 1.5 * 2.0 * S, 1e-12 * S);

  // Every level on the wrong side, or a vanishing sum: no rate at all.
  k.zDs1 = k.zAs1 = k.zDd2 = k.zAd2 = k.zDp1 = k.zAp1 = 0.0;
  EXPECT_EQ(tau_e(x, s.run, k, nullptr), 1e100);
  k.zDs1 = 6.0;
  k.nnDs1 = 1e-90;
  EXPECT_EQ(tau_e(x, s.run, k, nullptr), 1e100);
}

// The Kane admixture at x = 1 with Del/kT = Eg/kT = 3: weights F = 25/147,
// G = 2/147, I = 120/147 of the light-hole, spin-orbit and s parts, which
// give the unscreened overlap 2((O - M)/3 + U) = 25074/21609 (sqrt(2) is
// taken to nine digits). f = 1 + 2 beta x = 2, sqrt(gamma) = sqrt(1.5).
TEST(TauE, DisorderOverlapOfTheKaneState) {
  Electrons s = s_band("DISO");
  s.k.b.beta_c = 0.5;
  s.k.alfa2 = 1.0;
  s.k.b.bet1 = 3.0;
  s.k.zdel = 3.0;
  const double want = 2.0 * std::sqrt(1.5) * 0.9 * 25074.0 / 21609.0;
  EXPECT_NEAR(1.0 / tau_e(1.0, s.run, s.k, nullptr), want, 1e-8 * want);
}

// Charged centers: single-charged attractors (holes and donors) and
// repellers, double-charged ones with Z = 2 at R1*2 and k12/4.
TEST(TauE, ChargedCentersWeighAttractionAndRepulsion) {
  for (bool born : {true, false}) {
    Electrons s = s_band("CHAC");
    s.run.xmode.born = born;
    const KinConstants& k = s.k;
    for (double x : {0.2, 3.0}) {
      const double k12 = x * k.k12e, w = std::sqrt(x) * k.ve, W = k.rfe * k.rfe / 0.28;
      const a1_pair z1 = a1_charged(k.born, s.run.xmode, 0, k.R1_c, k12, 1.0);
      const a1_pair z2 = a1_charged(k.born, s.run.xmode, 0, 2.0 * k.R1_c, k12 / 4.0, 2.0);
      if (born) {
        EXPECT_EQ(z1.attract, a1_born(k.born, 0, k12, 1.0));
        EXPECT_EQ(z2.attract, a1_born(k.born, 0, k12 / 4.0, 2.0));
      } else {
        EXPECT_NE(z1.attract, z1.repuls);
      }
      const double want = w * W * ((0.5 + 1.5) * z1.attract + 0.7 * z1.repuls +
                                   (0.4 * z2.attract + 0.3 * z2.repuls) / 4.0);
      EXPECT_NEAR(1.0 / tau_e(x, s.run, k, nullptr), want, 1e-13 * want) << born << " " << x;
    }
  }
}

// The polar rate of one LO mode. Unscreened, absorption gives the logarithm
// 2 asinh(sqrt(x/theta)) and emission 2 acosh(sqrt(x/theta)); screened, each
// is (1/2) int u/(u + delta)^2 du over the squared momentum transfer
// (k' -+ k)^2/k^2. Absorption is weighted by the vacancy ratio
// (1 - f(x + theta))/(1 - f(x)), emission by e^theta (1 - f(x - theta))/(1 - f(x)).
double vacancy(double z) { return z >= 0 ? 1.0 / (1.0 + std::exp(-z)) : std::exp(z) / (1.0 + std::exp(z)); }

double polar_mode_expected(double x, double eta, double delta, double th, double pref) {
  const double y = x - eta;
  double abs_log, em_log = 0.0;
  const double kp = std::sqrt(1.0 + th / x);
  abs_log = delta == 0.0 ? 2.0 * std::asinh(std::sqrt(x / th))
                         : 0.5 * integral([&](double u) { return u / ((u + delta) * (u + delta)); },
                                          (kp - 1) * (kp - 1), (kp + 1) * (kp + 1));
  double r = vacancy(y + th) / vacancy(y) * abs_log;
  if (x > th) {
    const double km = std::sqrt(1.0 - th / x);
    em_log = delta == 0.0 ? 2.0 * std::acosh(std::sqrt(x / th))
                          : 0.5 * integral([&](double u) { return u / ((u + delta) * (u + delta)); },
                                           (km - 1) * (km - 1), (km + 1) * (km + 1));
    r += std::exp(th) * vacancy(y - th) / vacancy(y) * em_log;
  }
  r *= pref * std::sqrt(th / x);
  // The fitted damping of a soft mode: sqrt(theta/thpol) below thpol = 2.2628.
  return th < 2.2628 ? r * std::sqrt(th / 2.2628) : r;
}

TEST(TauPol, AbsorptionAndEmissionOfBothModes) {
  struct Case { double x, thc, thm, eta, delta; };
  const Case kCases[] = {
      {0.5, 3.0, 4.0, -30.0, 0.0},  // below both phonons, non-degenerate: absorption only
      {10.0, 3.0, 4.0, 5.0, 0.0},   // both modes emit, degenerate gas
      {10.0, 3.0, 4.0, 5.0, 0.8},   // the same, screened
      {3.5, 3.0, 4.0, 0.0, 0.1},    // only the CdTe-like mode emits
      {0.7, 1.0, 4.0, -2.0, 0.3},   // a soft mode with the damping factor
      {2.0, 1.5, 2.5, 652.0, 0.0},  // deep in the Fermi sea: capped exponential
  };
  for (const Case& c : kCases) {
    KinConstants k;
    k.thpol = 2.2628;
    k.thc = c.thc;
    k.thm = c.thm;
    k.ethc = std::exp(c.thc);
    k.ethm = std::exp(c.thm);
    const double want = polar_mode_expected(c.x, c.eta, c.delta, c.thc, 1.1) +
                        polar_mode_expected(c.x, c.eta, c.delta, c.thm, 0.8);
    EXPECT_NEAR(tau_pol(c.x, c.x - c.eta, c.delta, 1.1, 0.8, k), want, 1e-10 * want)
        << c.x << " " << c.eta << " " << c.delta;
  }
}

// In an s-like parabolic band the polar rate of the conduction band is the
// textbook one: energy counted from the Fermi level eta1, screened with
// delta = 4/(x bscr_pol).
TEST(TauE, PolarRateOfTheBandElectron) {
  Electrons s = s_band("POLR");
  s.k.b.eta1 = 2.0;
  for (double x : {1.0, 3.5, 9.0}) {
    const double delta = 4.0 / (x * 0.5);
    const double want = polar_mode_expected(x, 2.0, delta, 3.0, 1.1) +
                        polar_mode_expected(x, 2.0, delta, 4.0, 0.8);
    EXPECT_NEAR(1.0 / tau_e(x, s.run, s.k, nullptr), want, 1e-10 * want) << x;
  }
}

// With every mechanism the rates add: 1/tau(TOTL) is the sum of 1/tau of each
// mechanism alone, on a non-parabolic Kane band with screening and phonons.
TEST(TauE, TotalRateIsTheSumOfTheSingleMechanisms) {
  auto kane = [](const char* tab) {
    Electrons s = s_band(tab);
    KinConstants& k = s.k;
    k.b.beta_c = 0.3;
    k.alfa2 = 0.6;
    k.b.bet1 = 15.0;
    k.zdel = 80.0;
    k.b.eta1 = 2.0;
    k.zDs1 = 5.0;
    k.nnDs1 = 0.3;
    k.zAs1 = 40.0;
    k.nnAs1 = 0.2;
    return s;
  };
  const char* kSingle[] = {"NEUT", "CHAC", "PIEZ", "ACOU", "DISO", "FLUC", "POLR"};
  for (double x : {0.4, 6.0}) {
    const Electrons all = kane("TOTL");
    double sum = 0.0;
    for (const char* tab : kSingle) {
      const Electrons one = kane(tab);
      sum += 1.0 / tau_e(x, one.run, one.k, nullptr);
    }
    EXPECT_NEAR(1.0 / tau_e(x, all.run, all.k, nullptr), sum, 1e-13 * sum) << x;
  }
}

// The first electron of a weakly screened gas (R1 > 5) met below k12 = 0.02 is
// noted with its values; later ones leave the note alone.
TEST(TauE, LowTemperatureNoteKeepsTheFirstOccurrence) {
  Electrons s = s_band("TOTL");
  s.k.R1_c = 6.0;
  const KinConstants& k = s.k;
  LowTNote note;
  tau_e(0.2, s.run, k, &note);  // k12 = 0.06: inside the fitted range
  EXPECT_FALSE(note.seen);
  tau_e(0.05, s.run, k, &note);  // k12 = 0.015
  ASSERT_TRUE(note.seen);
  const double k12 = 0.05 * 0.3;
  const a1_pair z1 = a1_charged(k.born, s.run.xmode, 0, 6.0, k12, 1.0);
  const double c1 = std::sqrt(0.05) * 3.0 * (0.49 / 0.28) * (2.0 * z1.attract + 0.7 * z1.repuls);
  EXPECT_EQ(note.x, 0.05);
  EXPECT_EQ(note.R1, 6.0);
  EXPECT_DOUBLE_EQ(note.k12, k12);
  EXPECT_EQ(note.att, z1.attract);
  EXPECT_EQ(note.rep, z1.repuls);
  EXPECT_NEAR(note.tau, 1.0 / c1, 1e-13 / c1);
  tau_e(0.01, s.run, k, &note);
  EXPECT_EQ(note.x, 0.05);
  EXPECT_NE(tau_e(0.01, s.run, k, nullptr), 0.0);  // no note wanted: nothing recorded

  // R1 = 5 is not yet weak screening; without the charged term nothing is noted.
  Electrons five = s_band("TOTL");
  five.k.R1_c = 5.0;
  LowTNote none;
  tau_e(0.05, five.run, five.k, &none);
  EXPECT_FALSE(none.seen);
  Electrons acou = s_band("ACOU");
  acou.k.R1_c = 6.0;
  tau_e(0.05, acou.run, acou.k, &none);
  EXPECT_FALSE(none.seen);
}

}  // namespace
