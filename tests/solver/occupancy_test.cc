#include "solver/occupancy.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// The preparation program's default degeneracies: ground states only.
SampleParams defaults() {
  SampleParams p;
  p.gDo10 = 2;
  p.gDd10 = 2;
  p.gDd20 = 1;
  p.gAo10 = 4;
  p.gAd10 = 4;
  p.gAd20 = 6;
  p.gDp1 = 2;
  p.gAp1 = 4;
  p.Ds = 1e15;
  p.Dd = 2e14;
  p.As = 3e15;
  p.Ad = 4e14;
  p.Dp1 = 5e13;
  p.Ap1 = 6e13;
  return p;
}

BandState at(double T) {
  BandState b;
  b.T = T;
  b.kt = 8.6173324e-05 * T;
  return b;
}

// Hand-set levels of moderately deep centers, every level bound.
Levels bound_levels() {
  Levels L;
  L.e1Ds = -0.004;
  L.e2Ds = -0.001;
  L.e1As = 0.012;
  L.e2As = 0.003;
  L.e1Dd1 = -0.016;
  L.e2Dd1 = -0.004;
  L.e1Dd2 = -0.011;
  L.e2Dde = -0.002;
  L.e1Dde = -0.010;
  L.e1Ad1 = 0.048;
  L.e2Ad1 = 0.012;
  L.e1Ad2 = 0.034;
  L.e2Ade = 0.01;
  L.e1Ade = 0.04;
  L.eDp1 = -0.02;
  L.eAp1 = 0.03;
  L.ie1Ds = L.ie2Ds = L.ie1As = L.ie2As = 10;
  L.ie1Dd1 = L.ie2Dd1 = L.ie1Ad1 = L.ie2Ad1 = 10;
  L.ie1Dd2 = L.ie2Dde = L.ie1Ad2 = L.ie2Ade = 10;
  return L;
}

bool all_finite(const Charged& c) {
  const double v[] = {c.pdo, c.pdp1, c.pdd11, c.pdd12, c.pdd2, c.pd,
                      c.nao, c.nap1, c.nad11, c.nad12, c.nad2, c.na};
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

TEST(Weights, DefaultDegeneraciesOfBoundLevels) {
  Weights w;
  weights(at(77), defaults(), bound_levels(), w);
  struct Case { const char* name; double got, expected; };
  const Case cases[] = {{"GDs", w.GDs, 2}, {"GDd1", w.GDd1, 2}, {"GDd2", w.GDd2, 1},
                        {"GAs", w.GAs, 4}, {"GAd1", w.GAd1, 4}, {"GAd2", w.GAd2, 6}};
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
  EXPECT_DOUBLE_EQ(w.r1Ds, -0.004 / (8.6173324e-05 * 77));
  EXPECT_DOUBLE_EQ(w.dD, (2 * -0.011 + 0.016) / (8.6173324e-05 * 77));
}

// An excited level degenerate with the ground level adds its full weight,
// gg - g*T, even where that weight has turned negative at high T.
TEST(Weights, ExcitedWeightAddsWhenLevelsCoincide) {
  SampleParams p = defaults();
  p.ggDs = 3.0;
  p.gDs = 0.01;   // 3 - 0.01*T
  p.ggAs = 1.0;
  p.gAs = 0.02;   // 1 - 0.02*T
  Levels L = bound_levels();
  L.e2Ds = L.e1Ds;
  L.e2As = L.e1As;
  struct Case { double T, GDs, GAs; };
  const Case cases[] = {{100, 2 + 2.0, 4 + -1.0}, {400, 2 - 1.0, 4 - 7.0}};
  for (const auto& c : cases) {
    Weights w;
    weights(at(c.T), p, L, w);
    EXPECT_NEAR(w.GDs, c.GDs, 1e-12) << c.T;
    EXPECT_NEAR(w.GAs, c.GAs, 1e-12) << c.T;
  }
}

// An excited level one kT past its ground level (on the side the exponent of
// each kind counts) adds its weight times 1/e. For the second charge state of
// the double donor the exponent is -(e2Dde + e1Dde + 2*e1Dd2)/kT.
TEST(Weights, ExcitedLevelOneKtAwayAddsWeightOverE) {
  SampleParams p = defaults();
  p.ggDs = p.ggD11 = p.ggD21 = p.ggAs = p.ggA01 = p.ggA11 = 3.0;
  p.gDs = p.gD11 = p.gD21 = p.gAs = p.gA01 = p.gA11 = 0.01;  // weight 2 at 100 K
  const BandState b = at(100);
  const double kT = b.kt;
  Levels L = bound_levels();
  L.e2Ds = L.e1Ds + kT;
  L.e2Dd1 = L.e1Dd1 + kT;
  L.e2Dde = kT - 2 * L.e1Dd2 - L.e1Dde;
  L.e2As = L.e1As - kT;
  L.e2Ad1 = L.e1Ad1 - kT;
  L.e2Ade = 2 * L.e1Ad2 - kT - L.e1Ade;
  Weights w;
  weights(b, p, L, w);
  const double x = 2.0 / std::exp(1.0);
  struct Case { const char* name; double got, expected; };
  const Case cases[] = {{"GDs", w.GDs, 2 + x}, {"GDd1", w.GDd1, 2 + x}, {"GDd2", w.GDd2, 1 + x},
                        {"GAs", w.GAs, 4 + x}, {"GAd1", w.GAd1, 4 + x}, {"GAd2", w.GAd2, 6 + x}};
  for (const auto& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-12) << c.name;
}

// Single-charged donors and acceptors are ionized with the Fermi-Dirac
// factor 1/(g*exp(+-(E_F - E)/kT) + 1): a third at the level for g = 2, a
// fifth for g = 4, all far from it on the empty side, none on the full side
// (exactly 0: the exponential is not evaluated).
TEST(Occupancy, SingleChargedCentersFollowFermiDirac) {
  const SampleParams p = defaults();
  const BandState b = at(77);
  Weights w;
  weights(b, p, bound_levels(), w);
  struct Case { double eta, met, pdo, nao; };
  const Case cases[] = {
      {w.r1Ds, w.r1As, p.Ds / 3, p.As / 5},
      {w.r1Ds + 600, w.r1As + 600, 0.0, p.As},
      {w.r1Ds - 60, w.r1As - 600, p.Ds, 0.0},
  };
  for (const auto& c : cases) {
    Charged ch;
    occupancy(p, w, c.eta, c.met, ch);
    EXPECT_NEAR(ch.pdo, c.pdo, 1e-12 * p.Ds) << c.eta;
    EXPECT_NEAR(ch.nao, c.nao, 1e-12 * p.As) << c.met;
    if (c.pdo == 0.0) {
      EXPECT_EQ(ch.pdo, 0.0);
    }
    if (c.nao == 0.0) {
      EXPECT_EQ(ch.nao, 0.0);
    }
    EXPECT_TRUE(all_finite(ch));
  }
}

// The deep additional centers: 1/3 ionized at the level for gDp1 = 2, 1/5 for
// gAp1 = 4; far on the full side exactly 0.
TEST(Occupancy, AdditionalCentersFollowFermiDirac) {
  const SampleParams p = defaults();
  Weights w;
  weights(at(77), p, bound_levels(), w);
  struct Case { double eta, met, pdp1, nap1; };
  const Case cases[] = {{w.rDp1, w.rAp1, p.Dp1 / 3, p.Ap1 / 5},
                        {w.rDp1 + 600, w.rAp1 - 600, 0.0, 0.0},
                        {w.rDp1 - 60, w.rAp1 + 60, p.Dp1, p.Ap1}};
  for (const auto& c : cases) {
    Charged ch;
    occupancy(p, w, c.eta, c.met, ch);
    EXPECT_NEAR(ch.pdp1, c.pdp1, 1e-12 * p.Dp1) << c.eta;
    EXPECT_NEAR(ch.nap1, c.nap1, 1e-12 * p.Ap1) << c.met;
    EXPECT_TRUE(all_finite(ch));
  }
}

// Three charge states of a double center share one partition function, so
// neighbouring states stand in the Saha ratios: first/second = GD1*exp(eta - r1)
// and neutral/second = GD2*exp(2*eta - r2) (acceptors: met, with the signs
// turned), and the three add up to the concentration. Holds with excited
// weights, and with the ground level of the first state merged, where the
// first state still enters pd and na but is not split.
TEST(Occupancy, DoubleCentersObeySahaRatios) {
  SampleParams with_excited = defaults();
  with_excited.ggD11 = with_excited.ggD21 = with_excited.ggA01 = with_excited.ggA11 = 1.5;
  Levels shifted = bound_levels();
  Levels ground_merged = bound_levels();
  ground_merged.ie1Dd1 = ground_merged.ie1Ad1 = 0;
  struct Setup { SampleParams p; Levels L; };
  const Setup setups[] = {{defaults(), shifted}, {with_excited, shifted},
                          {with_excited, ground_merged}};
  const BandState b = at(77);
  for (const auto& s : setups) {
    Weights w;
    weights(b, s.p, s.L, w);
    for (double f : {-3.0, 0.0, 2.0}) {
      Charged ch;
      const double eta = w.r1Dd1 + f, met = w.r1Ad1 - f;
      occupancy(s.p, w, eta, met, ch);
      const double pD1 = ch.pd - ch.pdo - ch.pdd2 - ch.pdp1;
      const double pD0 = s.p.Dd - pD1 - ch.pdd2 / 2;
      EXPECT_NEAR(pD1 / (ch.pdd2 / 2), w.GDd1 * std::exp(eta - w.r1Dd1), 1e-9) << f;
      EXPECT_NEAR(pD0 / (ch.pdd2 / 2), w.GDd2 * std::exp(2 * eta - w.r2Dd2), 1e-9) << f;
      const double nA1 = ch.na - ch.nao - ch.nad2 - ch.nap1;
      const double nA0 = s.p.Ad - nA1 - ch.nad2 / 2;
      EXPECT_NEAR(nA1 / (ch.nad2 / 2), w.GAd1 * std::exp(w.r1Ad1 - met), 1e-9) << f;
      EXPECT_NEAR(nA0 / (ch.nad2 / 2), w.GAd2 * std::exp(w.r2Ad2 - 2 * met), 1e-9) << f;
      if (w.gDd10 != 0.0) {
        EXPECT_NEAR(ch.pdd11 + ch.pdd12, pD1, 1e-9 * s.p.Dd) << f;
        EXPECT_NEAR(ch.nad11 + ch.nad12, nA1, 1e-9 * s.p.Ad) << f;
      } else {
        EXPECT_GT(pD1, 0.0);
        EXPECT_GT(nA1, 0.0);
        EXPECT_EQ(ch.pdd11, 0.0);
        EXPECT_EQ(ch.pdd12, 0.0);
        EXPECT_EQ(ch.nad11, 0.0);
        EXPECT_EQ(ch.nad12, 0.0);
      }
    }
  }
}

TEST(Occupancy, MergedDonorLevelIsAlwaysIonized) {
  const SampleParams p = defaults();
  Levels L = bound_levels();
  L.ie1Ds = 0;
  L.ie2Ds = 0;
  L.e1Ds = 0.0;
  Weights w;
  weights(at(77), p, L, w);
  EXPECT_EQ(w.gDs0, 0.0);
  EXPECT_EQ(w.GDs, 0.0);
  for (double eta : {-20.0, 0.0, 20.0}) {
    Charged ch;
    occupancy(p, w, eta, -eta, ch);
    EXPECT_EQ(ch.pdo, p.Ds) << eta;
  }
}

// Double donors with all levels deep below the Fermi level hold all their
// electrons; far above it they are twice ionized: pdd2 = 2*Dd. The charge
// balance term pd adds every donor contribution.
TEST(Occupancy, DoubleDonorChargeStates) {
  const SampleParams p = defaults();
  const BandState b = at(77);
  Weights w;
  weights(b, p, bound_levels(), w);
  Charged ch;
  occupancy(p, w, w.r1Dd1 - 200, 0.0, ch);
  EXPECT_NEAR(ch.pdd2, 2 * p.Dd, 1e-9 * p.Dd);
  EXPECT_NEAR(ch.pd, ch.pdo + ch.pdd11 + ch.pdd12 + ch.pdd2 + ch.pdp1, 1e-9 * p.Dd);
  occupancy(p, w, 0.5 * w.dD + 300, 0.0, ch);
  EXPECT_EQ(ch.pdd2, 0.0);
  EXPECT_LT(ch.pdd11 + ch.pdd12, 1e-100);
  // With the excited Dd1 level carrying weight the first charge state splits
  // between the ground and the excited level by their weights.
  SampleParams q = p;
  q.ggD11 = 6.0;  // excited weight 6 - 0 at any T
  Levels L = bound_levels();
  L.e2Dd1 = L.e1Dd1;
  weights(b, q, L, w);
  EXPECT_NEAR(w.GDd1, 8.0, 1e-12);
  occupancy(q, w, w.r1Dd1, 0.0, ch);
  ASSERT_GT(ch.pdd11, 0.0);
  EXPECT_NEAR(ch.pdd12 / ch.pdd11, 3.0, 1e-12);
}

TEST(Occupancy, WithoutDoubleDonorsTheirOutputsVanish) {
  SampleParams p = defaults();
  p.Dd = 0.0;
  Weights w;
  weights(at(77), p, bound_levels(), w);
  for (double eta : {-50.0, 0.0, 50.0, 1e3}) {
    Charged ch;
    occupancy(p, w, eta, 0.0, ch);
    EXPECT_EQ(ch.pdd11, 0.0) << eta;
    EXPECT_EQ(ch.pdd12, 0.0) << eta;
    EXPECT_EQ(ch.pdd2, 0.0) << eta;
    EXPECT_EQ(ch.pd, ch.pdo + ch.pdp1) << eta;
  }
}

// With the Dd1 ground level merged and no excited weight, no center stays in
// the first charge state, while the second is still counted.
TEST(Occupancy, MergedFirstChargeStateLeavesSecond) {
  const SampleParams p = defaults();
  Levels L = bound_levels();
  L.ie1Dd1 = 0;
  L.ie2Dd1 = 0;
  Weights w;
  weights(at(77), p, L, w);
  ASSERT_EQ(w.GDd1, 0.0);
  Charged ch;
  const double eta = 0.5 * w.r2Dd2;  // the two-electron level half filled
  occupancy(p, w, eta, 0.0, ch);
  EXPECT_EQ(ch.pdd11, 0.0);
  EXPECT_EQ(ch.pdd12, 0.0);
  EXPECT_NEAR(ch.pdd2, p.Dd, 1e-9 * p.Dd);  // 2*Dd/(GDd2*1 + 1)
  EXPECT_EQ(ch.pd, ch.pdo + ch.pdd2 + ch.pdp1);
}

// At low temperature the Boltzmann factor of the excited two-electron level,
// exp(-(e2Dde + e1Dde + 2*e1Dd2)/kT), overflows. Without an excited weight
// the level must not matter: 0*inf would make GDd2 and every density NaN.
TEST(Occupancy, ZeroExcitedWeightSurvivesOverflowingBoltzmannFactor) {
  const SampleParams p = defaults();  // ggD21 = gD21 = 0
  Levels L = bound_levels();
  L.e1Dd2 = -0.1;
  L.e1Dde = -0.05;
  L.e2Dde = -0.02;
  const BandState b = at(2.0);
  ASSERT_TRUE(std::isinf(std::exp(-(L.e2Dde + L.e1Dde) / b.kt - 2 * L.e1Dd2 / b.kt)));
  Weights w;
  weights(b, p, L, w);
  EXPECT_EQ(w.GDd2, 1.0);
  const double etas[] = {w.r1Ds, 0.5 * w.r2Dd2, w.r1Dd1 - 100, 0.0};
  for (double eta : etas) {
    Charged ch;
    occupancy(p, w, eta, w.r1As, ch);
    EXPECT_TRUE(all_finite(ch)) << eta;
    EXPECT_GE(ch.pd, 0.0) << eta;
    EXPECT_LE(ch.pd, p.Ds + 2 * p.Dd + p.Dp1) << eta;
  }
}

}  // namespace
