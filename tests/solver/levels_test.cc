#include "solver/levels.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "solver/band.h"

namespace {

// A Cd0.2Hg0.8Te sample with the preparation program's default band inputs,
// scale factors and degeneracies; Held is off its default so that the
// two-electron scale shows.
SampleParams sample() {
  SampleParams p;
  p.xc = 0.2;
  p.Epcv = 8.4e-8 * 8.4e-8 / 3.809772e-16;
  p.Del = 1.08 - 0.19 * p.xc;
  p.Aprime = 0.25 * p.xc - 0.7;
  const double M = 1.1 * p.xc - 5.0, LMN = 7.0 - 1.821 * p.xc, Lp = 1.726 * p.xc - 7.0;
  p.dv20 = (2.0 * Lp + M) / 3.0 - 0.2 * LMN;
  p.mhh = -1.0 / (0.2 * LMN + M + 1.0);
  p.Helid = p.Helia = 4.0;
  p.Held = 1.3;
  p.Hela = 1.0;
  p.ab2Ds = p.ab2As = p.ab2D1 = p.ab2A1 = 4.0;
  p.abeD2 = p.abeA2 = 2.5;
  p.abeD1 = p.abeA1 = 0.5752;
  p.eDp10 = -0.02;
  p.eAp10 = 0.03;
  return p;
}

BandState band77(const SampleParams& p) {
  BandState b;
  b.epso300K = 20.0 - 9.4 * p.xc;
  b.mhh32 = p.mhh * std::sqrt(p.mhh);
  band_at_temperature(p, 77.0, b);
  return b;
}

// Every energy and radius of the record, to check them all at once.
std::vector<double> all_values(const Levels& L) {
  return {L.e1Ds,  L.e2Ds,  L.rDs1,  L.rDs2,  L.e1As,  L.e2As,  L.rAs1,  L.rAs2,  L.e1Dd1,
          L.e2Dd1, L.rDd11, L.rDd21, L.e1Ad1, L.e2Ad1, L.rAd11, L.rAd21, L.e1Dd2, L.e2Dde,
          L.e1Dde, L.rDd12, L.rDd2e, L.rDd1e, L.e1Ad2, L.e2Ade, L.e1Ade, L.rAd12, L.rAd2e,
          L.rAd1e, L.eDp1,  L.rDp1,  L.eAp1,  L.rAp1};
}

std::vector<double> radii(const Levels& L) {
  return {L.rDs1, L.rDs2, L.rAs1, L.rAs2, L.rDd11, L.rDd21, L.rAd11, L.rAd21,
          L.rDd12, L.rDd2e, L.rDd1e, L.rAd12, L.rAd2e, L.rAd1e, L.rDp1, L.rAp1};
}

TEST(Levcalc, UnscreenedLimitGivesHydrogenAndHeliumLikeLevels) {
  const SampleParams p = sample();
  const BandState b = band77(p);
  ASSERT_GT(b.Eg, 0.0558);  // f1 = eAo*Helia, f2 = eAo*Hela
  Levels L;
  levcalc(b, p, 1e6, L);

  struct Case { const char* name; double got, expected; };
  const Case cases[] = {
      {"e1Ds", L.e1Ds, -b.deD},
      {"rDs1", L.rDs1, b.rb0d},
      {"e2Ds", L.e2Ds, -b.deD / 4},
      {"rDs2", L.rDs2, 4 * b.rb0d},
      {"e1As", L.e1As, b.eAo},
      {"rAs1", L.rAs1, b.rb0ao},
      {"e2As", L.e2As, b.eAo / 4},
      {"e1Dd1", L.e1Dd1, -4 * b.deD},  // Z = 2: four times the Rydberg
      {"rDd11", L.rDd11, b.rb0d / 2},
      {"e1Ad1", L.e1Ad1, 4 * b.eAo},
      {"e1Dd2", L.e1Dd2, -2.85 * 1.3 * b.deD},
      {"rDd12", L.rDd12, b.rb0d / (1.3 * 1.6881943)},
      {"e1Ad2", L.e1Ad2, 2.85 * b.eAo},
      // The double-acceptor radii divide by both energies, f*eAo*Hel^2, with
      // f1 = 4*eAo and f2 = eAo here.
      {"rAd11", L.rAd11, b.rb0a / (32 * b.eAo * b.eAo)},
      {"rAd12", L.rAd12, b.rb0a / (b.eAo * b.eAo * 1.6881943)},
      // Two-electron configuration: outer orbit of scale m = 0.36 (radius
      // 1.2/m times the Bohr radius), inner level bound by c - m with
      // c = 5.7*Hel - 1.5 (5.91 for the donor, 4.2 for the acceptor).
      {"e2Dde", L.e2Dde, -0.36 * b.deD},
      {"rDd2e", L.rDd2e, 2.5 * b.rb0d / 0.3},
      {"e1Dde", L.e1Dde, -5.55 * b.deD},
      {"rDd1e", L.rDd1e, 0.5752 * b.rb0d / std::sqrt(5.55)},
      {"e2Ade", L.e2Ade, 0.36 * b.eAo},
      {"rAd2e", L.rAd2e, 2.5 * b.rb0a / 0.3},
      {"e1Ade", L.e1Ade, 3.84 * b.eAo},
      {"rAd1e", L.rAd1e, 0.5752 * b.rb0a / std::sqrt(3.84) / (b.eAo * b.eAo)},
      {"eDp1", L.eDp1, -0.02},
      {"rDp1", L.rDp1, b.rb0dp1},
      {"eAp1", L.eAp1, 0.03},
      {"rAp1", L.rAp1, b.rb0ap1},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.got / c.expected, 1.0, 1e-12) << c.name;

  const int flags[] = {L.ie1Ds, L.ie1As, L.ie1Dd1, L.ie1Ad1, L.ie1Dd2, L.ie1Ad2, L.ie2Dde, L.ie2Ade};
  for (int f : flags) EXPECT_EQ(f, 10);
  // Excited flags of the hydrogen-like kinds start at 0 and are raised only
  // inside the fitted range, never in the unscreened limit.
  EXPECT_EQ(L.ie2Ds, 0);
  EXPECT_EQ(L.ie2Dd1, 0);
}

TEST(Levcalc, StrongScreeningMergesEveryLevelWithFiniteRadii) {
  const SampleParams p = sample();
  const BandState b = band77(p);
  Levels L;
  levcalc(b, p, 1e-12, L);
  const double energies[] = {L.e1Ds, L.e2Ds, L.e1As, L.e2As, L.e1Dd1, L.e2Dd1,
                             L.e1Ad1, L.e2Ad1, L.e2Dde, L.e2Ade, L.eDp1, L.eAp1};
  for (double e : energies) EXPECT_EQ(e, 0.0);
  EXPECT_DOUBLE_EQ(L.rDs1, 1000 * b.rb0d);
  EXPECT_DOUBLE_EQ(L.rDs2, 1000 * 4 * b.rb0d);
  // The inner level of the two-electron configuration joins the Dd1 level.
  EXPECT_EQ(L.e1Dde, L.e1Dd1);
  EXPECT_EQ(L.rDd1e, L.rDd11);
  EXPECT_EQ(L.e1Ade, L.e1Ad1);
  const int flags[] = {L.ie1Ds, L.ie2Ds, L.ie1As, L.ie2As, L.ie1Dd1, L.ie2Dd1,
                       L.ie1Ad1, L.ie2Ad1, L.ie2Dde, L.ie2Ade};
  for (int f : flags) EXPECT_EQ(f, 0);
  // The two-electron ground level only fades as 1/lambda: still bound, but
  // shallower than any thermal energy.
  EXPECT_LT(L.e1Dd2, 0.0);
  EXPECT_GT(L.e1Dd2, -1e-12);
  EXPECT_GT(L.e1Ad2, 0.0);
  EXPECT_LT(L.e1Ad2, 1e-12);
  for (double v : all_values(L)) EXPECT_TRUE(std::isfinite(v));
}

// Between weak screening and the merging of the outer orbit the inner level
// of the two-electron configuration goes over linearly into the first charge
// state's ground level: e1 = e1(Dd1/Ad1) -+ (1 - lambda2/0.31027)*(c - Hel1) - e2,
// with c - Hel1 a bare number in eV (1.91 for the donor, 0.2 for the
// acceptor). From lambda2 = 0.310269 on it is that ground level itself.
TEST(Levcalc, InnerTwoElectronLevelJoinsTheFirstChargeState) {
  const SampleParams p = sample();
  const BandState b = band77(p);
  const double m = 0.36;
  struct Case { double lambda2; bool joined; };
  const Case cases[] = {{0.0016, false}, {0.05, false}, {0.2, false}, {0.3102685, false},
                        {0.3102695, true}, {0.5, true}};
  for (const auto& c : cases) {
    // Donor: outer orbit radius 1.2*rb0d/m.
    Levels L;
    const double a2d = 1.2 * b.rb0d / m;
    levcalc(b, p, a2d / c.lambda2, L);
    const double wd = 0.5752 * b.rb0d / std::sqrt(5.91 - m);
    const double x = c.lambda2 / 0.31027;
    if (c.joined) {
      EXPECT_EQ(L.e1Dde, L.e1Dd1) << c.lambda2;
      EXPECT_EQ(L.rDd1e, L.rDd11) << c.lambda2;
    } else {
      EXPECT_NEAR(L.e1Dde, L.e1Dd1 - (1 - x) * 1.91 - L.e2Dde, 1e-12) << c.lambda2;
      EXPECT_NEAR(L.rDd1e / ((L.rDd11 - wd) * x + wd), 1.0, 1e-9) << c.lambda2;
    }
    // Acceptor: the same with the scale f2 = eAo (outer radius 1.2*rb0a/m).
    const double a2a = 1.2 * b.rb0a / m;
    levcalc(b, p, a2a / c.lambda2, L);
    if (c.joined) {
      EXPECT_EQ(L.e1Ade, L.e1Ad1) << c.lambda2;
      EXPECT_EQ(L.rAd1e, L.rAd11) << c.lambda2;
    } else {
      EXPECT_NEAR(L.e1Ade, L.e1Ad1 + (1 - x) * 0.2 - L.e2Ade, 1e-12) << c.lambda2;
    }
  }
  // At weak screening the outer level follows the 2s perturbation series of
  // the excited hydrogen level with the energy 4*m*deD:
  // 1/4 - 2 lambda + 6 lambda^2 - 14 lambda^3.
  Levels L;
  const double lambda2 = 0.05;
  levcalc(b, p, 1.2 * b.rb0d / m / lambda2, L);
  const double series = 0.25 - 2 * lambda2 + 6 * lambda2 * lambda2 - 14 * std::pow(lambda2, 3);
  EXPECT_NEAR(L.e2Dde / (-4 * m * b.deD), series, 30 * std::pow(lambda2, 4));
  EXPECT_EQ(L.ie2Dde, 10);
}

TEST(Levcalc, ExcitedFlagKeepsMergedStateUntilFittedRangeIsReentered) {
  const SampleParams p = sample();
  const BandState b = band77(p);
  // lambda = rb0d/rdeb for the Ds levels.
  struct Step { double lambda; int ie2Ds; bool e2_bound; };
  const Step steps[] = {
      {1e-4, 0, true},   // unscreened at the start: flag stays at its start value
      {0.1, 10, true},   // fitted range raises it
      {1e-4, 10, true},  // and the unscreened limit keeps it
      {0.5, 0, false},   // merged
      {2e-4, 0, true},   // bound energy, but the flag stays 0
      {2.5e-4, 10, true},
      {0.31027, 0, false},
      {0.2, 10, true},
  };
  Levels L;
  for (const auto& s : steps) {
    levcalc(b, p, b.rb0d / s.lambda, L);
    EXPECT_EQ(L.ie2Ds, s.ie2Ds) << s.lambda;
    EXPECT_EQ(L.e2Ds < 0.0, s.e2_bound) << s.lambda;
  }
}

TEST(Levcalc, AdditionalAcceptorAtOrBelowValenceEdgeIsUnbound) {
  for (double eAp10 : {0.0, -0.01}) {
    SampleParams p = sample();
    p.eAp10 = eAp10;
    const BandState b = band77(p);
    ASSERT_EQ(b.rb0ap1, 1000.0);
    for (double rdeb : {3.5e-6, 1e6}) {
      Levels L;
      levcalc(b, p, rdeb, L);
      EXPECT_EQ(L.eAp1, 0.0) << eAp10 << " " << rdeb;
      EXPECT_EQ(L.rAp1, 1e6) << eAp10 << " " << rdeb;
    }
  }
}

// The double-acceptor scales f1 (Ad1) and f2 = f1/4 (Ad2) follow the gap near
// the band crossing; unscreened, e1Ad1 = f1 and e1Ad2 = 2.85*f2.
TEST(Levcalc, DoubleAcceptorScalesFollowTheGap) {
  const SampleParams p = sample();
  BandState b = band77(p);
  ASSERT_GT(4 * b.eAo, 0.0275);
  ASSERT_GT(b.eAo, 0.006875);
  struct Case { double Eg, f1, f2; };
  const Case cases[] = {{0.02, 0.0275, 0.006875}, {-0.05, 0.0075, 0.001875}, {0.0, 0.015, 0.00375}};
  for (const auto& c : cases) {
    b.Eg = c.Eg;
    Levels L;
    levcalc(b, p, 1e6, L);
    EXPECT_NEAR(L.e1Ad1, c.f1, 1e-15) << c.Eg;
    EXPECT_NEAR(L.e1Ad2, 2.85 * c.f2, 1e-15) << c.Eg;
    EXPECT_EQ(L.ie1Ad1, 10);
    EXPECT_EQ(L.ie1Ad2, 10);
  }
}

// Deep in the semimetal range (Eg <= -0.1) and wherever a scale is not
// positive the double acceptor binds nothing: both charge states are merged
// with finite radii of 1000 acceptor Bohr radii, and nothing turns NaN.
TEST(Levcalc, NonPositiveAcceptorScaleMergesDoubleAcceptorWithFiniteRadii) {
  struct Case { double Eg, Hela; bool ad1_merged; };
  const Case cases[] = {{-0.1, 1.0, true}, {-0.25, 1.0, true}, {-0.5, 1.0, true}, {0.1, 0.0, false}};
  for (const auto& c : cases) {
    SampleParams p = sample();
    p.Hela = c.Hela;
    BandState b = band77(p);
    b.Eg = c.Eg;
    for (double rdeb : {1e-12, 3.5e-6, 1e6}) {
      Levels L;
      levcalc(b, p, rdeb, L);
      for (double v : all_values(L)) EXPECT_TRUE(std::isfinite(v)) << c.Eg << " " << rdeb;
      for (double r : radii(L)) EXPECT_GE(r, 0.0) << c.Eg << " " << rdeb;
      EXPECT_EQ(L.e1Ad2, 0.0);
      EXPECT_EQ(L.e2Ade, 0.0);
      EXPECT_EQ(L.ie1Ad2, 0);
      EXPECT_EQ(L.ie2Ade, 0);
      EXPECT_DOUBLE_EQ(L.rAd12, 1000 * b.rb0a);
      EXPECT_EQ(L.e1Ade, L.e1Ad1);
      if (c.ad1_merged) {
        EXPECT_EQ(L.e1Ad1, 0.0);
        EXPECT_EQ(L.ie1Ad1, 0);
        EXPECT_EQ(L.ie2Ad1, 0);
        EXPECT_DOUBLE_EQ(L.rAd11, 1000 * b.rb0a);
      }
    }
  }
}

}  // namespace
