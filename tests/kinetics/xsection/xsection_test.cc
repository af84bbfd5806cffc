#include "kinetics/xsection/xsection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A Kane band with kq = 4*alfa: then z*(1 + alfa*z) = k12 exactly, so the
// dispersion function g equals k12 and the bracket can be written by hand.
born_coef band_coef(double alfa, double bet1, double kane_c) {
  born_coef c;
  c.alfa = alfa;
  c.alfa2 = 2 * alfa;
  c.kq = 4 * alfa;
  c.bscr = 3.0;
  c.bet1 = bet1;
  c.kane_c = kane_c;
  c.afac = 1.7;
  c.kq_ib = 2.0;
  c.bscr_ib = 0.5;
  c.afac_ib = 0.9;
  return c;
}

double rel(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

// Brooks-Herring bracket ln(1 + f) - f/(1 + f), evaluated without cancellation loss.
double bh(double f) { return std::log1p(f) - f / (1 + f); }

TEST(A1Born, KaneBandFarFromTheGapIsTheBrooksHerringBracket) {
  const born_coef c = band_coef(0.2, 1e30, 0.0);  // m = z/(bet1 + 2z) -> 0
  for (double k12 : {0.01, 0.3, 2.0, 40.0}) {
    const double z = (std::sqrt(1 + 0.8 * k12) - 1) / 0.4;
    const double f = k12 * c.bscr;
    const double expect = std::pow((1 + 0.4 * z) / k12, 2) * bh(f) * c.afac;
    // Below f = 0.046 the bracket comes from the series, short by a term of order f^7.
    const double tol = f < 0.046 ? 1e-8 : 1e-12;
    double Fcc = 0;
    EXPECT_LT(rel(a1_born(c, 0, k12, 1.0, &Fcc), expect), tol) << k12;
    EXPECT_LT(rel(Fcc, bh(f)), tol) << k12;
  }
}

// Adaptive Simpson rule, independent of the library's integrators.
template <class F>
double simpson(F& f, double a, double b, double fa, double fm, double fb, double whole, int depth) {
  const double m = (a + b) / 2, lm = (a + m) / 2, rm = (m + b) / 2;
  const double flm = f(lm), frm = f(rm);
  const double left = (m - a) / 6 * (fa + 4 * flm + fm), right = (b - m) / 6 * (fm + 4 * frm + fb);
  if (depth <= 0 || std::fabs(left + right - whole) < 1e-14 * std::fabs(whole) + 1e-300)
    return left + right + (left + right - whole) / 15;
  return simpson(f, a, m, fa, flm, fm, left, depth - 1) + simpson(f, m, b, fm, frm, fb, right, depth - 1);
}
template <class F>
double integrate(F f, double a, double b) {
  const double fa = f(a), fm = f((a + b) / 2), fb = f(b);
  return simpson(f, a, b, fa, fm, fb, (b - a) / 6 * (fa + 4 * fm + fb), 40);
}

// The bracket of a Kane band is the Brooks-Herring angular integral of the
// overlap of two conduction-band states: with y = 1 - cos(theta), the p-like
// share c^2 = E/(Eg + 2E) of the Bloch function and the spin-flip weight
// kane_c, G(y) = (1 - c^2 y)^2 + (kane_c/4) c^4 y (2 - y), and
// Fcc = Int_0^2 y G(y)/(y + R)^2 dy with R = 2/f. G lies in [0, 1], so Fcc is
// positive and below the bracket of an s-like band at every energy, also at
// E = Eg/2 and beyond.
TEST(A1Born, KaneBandBracketIsTheAngularIntegralOfTheOverlap) {
  for (double kc : {0.0, 0.8, 1.0}) {
    const double bet1 = 12.0, alfa = 1.0 / bet1;
    const born_coef c = band_coef(alfa, bet1, kc);
    for (double z : {0.05, 1.0, 5.9, 6.0, 6.1, 20.0, 300.0}) {
      const double k12 = z * (1 + alfa * z);  // kq = 4 alfa: the dispersion function is k12
      const double f = k12 * c.bscr, R = 2 / f, c2 = z / (bet1 + 2 * z);
      auto integrand = [&](double y) {
        const double G = (1 - c2 * y) * (1 - c2 * y) + kc / 4 * c2 * c2 * y * (2 - y);
        return y * G / ((y + R) * (y + R));
      };
      const double expect = integrate(integrand, 0.0, 2.0);
      double Fcc = 0;
      a1_born(c, 0, k12, 1.0, &Fcc);
      EXPECT_LT(rel(Fcc, expect), 1e-9) << kc << " " << z;
      EXPECT_GT(Fcc, 0.0) << kc << " " << z;
      EXPECT_LE(Fcc, bh(f) * (1 + 1e-12)) << kc << " " << z;
    }
  }
}

TEST(A1Born, ImpurityBandBracketOnBothSidesOfTheSeriesSwitch) {
  born_coef c = band_coef(0.2, 50, 1.0);
  // d = k12*kq_ib*bscr_ib = k12: the switch from the series to the logarithm is at 0.046.
  for (double d : {1e-3, 0.02, 0.0459999, 0.046, 0.05, 3.0}) {
    double Fcc = 0;
    const double A = a1_born(c, 1, d, 1.0, &Fcc);
    EXPECT_LT(rel(Fcc, bh(d)), 2e-7) << d;
    EXPECT_LT(rel(A, std::pow(1 / (2 * d), 2) * bh(d) * c.afac_ib), 2e-7) << d;
  }
  // The two sides meet: the series is short by a term of order d^7.
  double below = 0, at = 0;
  a1_born(c, 1, 0.046 * (1 - 1e-12), 1.0, &below);
  a1_born(c, 1, 0.046, 1.0, &at);
  EXPECT_LT(rel(below, at), 1e-7);
}

TEST(A1Born, ImpurityBandCorrectionIsTheSmallArgumentLimit) {
  // With the correction the bracket of a p-like envelope vanishes faster at
  // small d: the leading terms cancel. Check it stays finite and small there.
  born_coef c = band_coef(0.2, 50, 1.0);
  c.ib_corr = 1;
  double Fcc_small = 0, Fcc_big = 0;
  a1_born(c, 1, 1e-3, 1.0, &Fcc_small);
  a1_born(c, 1, 10.0, 1.0, &Fcc_big);
  const double q = 10.0 / 11.0, h = std::log(11.0);
  EXPECT_LT(rel(Fcc_big, h - q + (((3 * h - q) / 10 + (2 * h - q) - 2) * 3) / 10 - 1.5), 1e-14);
  EXPECT_TRUE(std::isfinite(Fcc_small));
}

TEST(A1Born, DoubleChargeScalesAsZToTheFourth) {
  // A double-charged center is passed with k12/Z^2: same carrier energy, Z^4 the rate.
  const born_coef c = band_coef(0.15, 30, 1.3);
  for (int flag : {0, 1}) {
    for (double k12 : {0.004, 0.5, 12.0}) {
      EXPECT_LT(rel(a1_born(c, flag, k12 / 4, 2.0), 16 * a1_born(c, flag, k12, 1.0)), 1e-12)
          << flag << " " << k12;
    }
  }
}

// The fitted factors, as tabulated: Born limit K and segment bounds from the top down.
struct FitCase {
  int node;
  bool attract;
  double K;
  std::vector<std::pair<double, double>> seg;  // (lower bound, exponent); lower bound 0 = to k12 = 0
};
const FitCase kFits[] = {
    {11, false, 3.15, {{0, 0.670973}}},
    {11, true, 1.8, {{0.18, 1.08490992}, {0.038, 0.138372443}, {0, 1.07019979}}},
    {9, true, 2.0, {{0.03, 0.770683905}, {0, -0.498987493}}},
    {7, true, 2.15, {{0.23, 0.85}, {0.038, -0.11}, {0, 0.7}}},
    {6, true, 2.8, {{0.408, 0.99429}, {0.044, 0.10474}, {0, 0.4373}}},
    {3, false, 9.0, {{0, 0.61}}},
    {2, false, 13.5, {{0.14, 0.6875}, {0, 0.416}}},
    {0, false, 40.0, {{0.15, 0.782}, {0, 0.112933}}},
    {0, true, 3.0, {{1.0, 0.8341}, {0, -0.62}}},
    // The remaining fits of the table, so that every bound and exponent is checked.
    {10, false, 3.15, {{0, 0.615}}},
    {10, true, 1.95, {{0.2, 0.941638}, {0, 0.4769}}},
    {9, false, 3.15, {{0, 0.55}}},
    {8, false, 4.05, {{0, 0.612}}},
    {8, true, 2.17, {{0.24, 0.82179}, {0, 0.306}}},
    {7, false, 6.15, {{0, 0.6886703}}},
    {6, false, 7.0, {{0, 0.634}}},
    {5, false, 8.2, {{0, 0.63}}},
    {5, true, 3.2, {{0.33, 0.94}, {0, 0.12}}},
    {4, false, 8.4, {{0, 0.625}}},
    {4, true, 4.0, {{0.3, 0.8568}, {0, 0.52381}}},
    {3, true, 3.4, {{0, 0.82}}},
    {2, true, 3.0, {{1.0, 0.834}, {0, 0.38}}},
    {1, false, 24.0, {{0.14, 0.733}, {0, 0.277}}},
    {1, true, 3.0, {{1.0, 0.834}, {0, -0.116418}}},
};

double factor(const born_coef& c, int node, bool attract, double k12) {
  const a1_pair p = a1_node(c, node, 0, 1.0, k12);
  return attract ? p.attract : p.repuls;
}

TEST(A1Node, FitsJoinBornAtKAndAreContinuousPowerLawsBelow) {
  const born_coef c = band_coef(0.1, 40, 1.2);
  for (const FitCase& f : kFits) {
    // At and above K: the Born value itself.
    for (double k12 : {f.K, f.K * 1.5}) EXPECT_EQ(factor(c, f.node, f.attract, k12), a1_born(c, 0, k12, 1.0));
    double hi = f.K;
    for (const auto& [lo, p] : f.seg) {
      // Continuous at the upper bound of the segment...
      EXPECT_LT(rel(factor(c, f.node, f.attract, hi * (1 - 1e-12)), factor(c, f.node, f.attract, hi)),
                1e-9)
          << f.node << " " << hi;
      // ...and a power law k12^-p inside it.
      const double a = lo > 0 ? lo * 1.01 : hi * 1e-3, b = hi * 0.99;
      const double ratio = factor(c, f.node, f.attract, a) / factor(c, f.node, f.attract, b);
      EXPECT_LT(rel(ratio, std::pow(a / b, -p)), 1e-10) << f.node << " " << lo;
      hi = lo;
    }
  }
}

TEST(A1Charged, BornModeGivesTheBornValueForEveryFactor) {
  const born_coef c = band_coef(0.1, 40, 1.2);
  const xsec_mode m = make_xsec_mode("BORN", 1e-4);
  for (double R1 : {0.5, 1.3, 4.0, 9.0}) {
    const a1_pair p = a1_charged(c, m, 0, R1, 0.02, 1.0);
    EXPECT_EQ(p.repuls, a1_born(c, 0, 0.02, 1.0));
    EXPECT_EQ(p.attract, p.repuls);
  }
  EXPECT_FALSE(make_xsec_mode("B+PH", 1e-4).born);
  EXPECT_FALSE(make_xsec_mode("BORNX", 1e-4).born);
}

TEST(A1Charged, InterpolatesLinearlyBetweenNeighbouringNodes) {
  const born_coef c = band_coef(0.1, 40, 1.2);
  const xsec_mode m = make_xsec_mode("B+PH", 1e-4);
  for (int j = 0; j + 1 < kA1Nodes; ++j) {
    for (double k12 : {0.02, 0.5, 6.0}) {
      const a1_pair lo = a1_node(c, j, 0, 1.0, k12), hi = a1_node(c, j + 1, 0, 1.0, k12);
      // On a node the node itself; a quarter of the way up, a quarter of the difference.
      const a1_pair at = a1_charged(c, m, 0, kA1NodeR1[j], k12, 1.0);
      EXPECT_EQ(at.repuls, lo.repuls);
      EXPECT_EQ(at.attract, lo.attract);
      const double R1 = kA1NodeR1[j] + 0.25 * (kA1NodeR1[j + 1] - kA1NodeR1[j]);
      const a1_pair q = a1_charged(c, m, 0, R1, k12, 1.0);
      EXPECT_LT(rel(q.repuls, lo.repuls + 0.25 * (hi.repuls - lo.repuls)), 1e-12) << j;
      EXPECT_LT(rel(q.attract, lo.attract + 0.25 * (hi.attract - lo.attract)), 1e-12) << j;
    }
  }
  // Below the smallest node its fit alone.
  const a1_pair low = a1_charged(c, m, 0, 0.3, 0.5, 1.0), n0 = a1_node(c, 0, 0, 1.0, 0.5);
  EXPECT_EQ(low.repuls, n0.repuls);
  EXPECT_EQ(low.attract, n0.attract);
}

TEST(A1Charged, WeakScreeningRunsALogLogLineFromBornToTheTopNode) {
  const born_coef c = band_coef(0.1, 40, 1.2);
  const double k0 = 1e-4;
  const xsec_mode m = make_xsec_mode("B+PH", k0);
  const double B0 = a1_born(c, 0, k0, 1.0);
  const a1_pair W = a1_node(c, kA1Nodes - 1, 0, 1.0, 0.01);
  const a1_pair at0 = a1_charged(c, m, 0, 6.0, k0, 1.0);
  EXPECT_EQ(at0.repuls, B0);
  EXPECT_EQ(at0.attract, B0);
  const a1_pair at1 = a1_charged(c, m, 0, 5.0, 0.01, 1.0);
  EXPECT_LT(rel(at1.repuls, W.repuls), 1e-12);
  EXPECT_LT(rel(at1.attract, W.attract), 1e-12);
  // Half-way in ln k12 the line gives the geometric mean of its ends.
  const a1_pair mid = a1_charged(c, m, 0, 7.0, std::sqrt(k0 * 0.01), 1.0);
  EXPECT_LT(rel(mid.repuls, std::sqrt(B0 * W.repuls)), 1e-12);
  EXPECT_LT(rel(mid.attract, std::sqrt(B0 * W.attract)), 1e-12);
  // Above 0.01 the top node; below k12B0_ Born.
  const a1_pair above = a1_charged(c, m, 0, 5.0, 0.3, 1.0), top = a1_node(c, kA1Nodes - 1, 0, 1.0, 0.3);
  EXPECT_EQ(above.attract, top.attract);
  EXPECT_EQ(a1_charged(c, m, 0, 5.0, 1e-5, 1.0).repuls, a1_born(c, 0, 1e-5, 1.0));
}

TEST(A1Charged, DoubleChargedCentersUseTheScaledArguments) {
  const born_coef c = band_coef(0.1, 40, 1.2);
  const xsec_mode m = make_xsec_mode("BORN", 1e-4);
  const a1_pair p = a1_charged(c, m, 1, 2 * 1.3, 0.8 / 4, 2.0);
  EXPECT_LT(rel(p.attract, 16 * a1_born(c, 1, 0.8, 1.0)), 1e-12);
}

}  // namespace
