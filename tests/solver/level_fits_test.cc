#include "solver/level_fits.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using levfit::H;
using levfit::S1;
using levfit::S2;

struct Fit {
  double E = 0, r = 0;
  int flag = levfit::kBound;
};

Fit s1(double lambda, double E0s, double a) {
  Fit f;
  S1(lambda, E0s, a, f.E, f.r, f.flag);
  return f;
}

Fit s2(double lambda, double s, double E0, double a, double k, int flag_before) {
  Fit f;
  f.flag = flag_before;
  S2(lambda, s, E0, a, k, f.E, f.r, f.flag);
  return f;
}

Fit h(double lambda, double s, double E0, double a) {
  Fit f;
  H(lambda, s, E0, a, f.E, f.r, f.flag);
  return f;
}

// Weak screening of a hydrogen-like level, from first-order perturbation
// theory in (1 - exp(-r/D))/r = 1/D - r/(2D^2) + r^2/(6D^3): with <r> = 3a/2
// and <r^2> = 3a^2 the level is E0s*(1 - 2 lambda + 3/2 lambda^2 - lambda^3)
// up to terms of order lambda^4.
TEST(LevelFitS1, FollowsPerturbationTheoryAtWeakScreening) {
  const double E0s = -0.0123;
  for (double lambda : {0.002, 0.01, 0.03, 0.08}) {
    const double series = 1.0 - 2.0 * lambda + 1.5 * lambda * lambda - lambda * lambda * lambda;
    const Fit f = s1(lambda, E0s, 1e-6);
    EXPECT_NEAR(f.E / E0s, series, 2.0 * std::pow(lambda, 4)) << lambda;
    EXPECT_NEAR(f.r / 1e-6, 1.0, 0.1 * lambda) << lambda;
    EXPECT_EQ(f.flag, levfit::kBound);
  }
}

TEST(LevelFitS1, ContinuousAtWeakEndAndVanishingAtMergePoint) {
  const double a = 2e-6, E0s = 0.01;
  const Fit below = s1(5e-4 * (1 - 1e-12), E0s, a);
  const Fit at = s1(5e-4, E0s, a);
  EXPECT_EQ(below.E, E0s);
  EXPECT_EQ(below.r, a);
  EXPECT_NEAR(at.E / E0s, 0.9990, 1e-4);  // 8/2.0005^2 - 1
  EXPECT_NEAR(at.r / a, 1.0, 1e-6);

  // The energy factor closes on zero as lambda nears 2.15994 ...
  const Fit last = s1(2.15994 - 1e-9, E0s, a);
  EXPECT_GT(last.E, 0.0);
  EXPECT_LT(last.E / E0s, 1e-6);
  EXPECT_EQ(last.flag, levfit::kBound);
  // ... and from there on the level has merged.
  for (double lambda : {2.15994, 3.0, 1e6}) {
    const Fit merged = s1(lambda, E0s, a);
    EXPECT_EQ(merged.E, 0.0);
    EXPECT_EQ(merged.flag, levfit::kMerged);
    EXPECT_DOUBLE_EQ(merged.r, 1000.0 * a);
  }
}

TEST(LevelFitS2, UnscreenedLevelIsQuarterOfGroundWithRadiusKa) {
  const Fit f = s2(1e-5, -1.0, 0.008, 1e-6, 4.0, levfit::kBound);
  EXPECT_DOUBLE_EQ(f.E, -0.002);
  EXPECT_DOUBLE_EQ(f.r, 4e-6);
  // Just inside the fitted range the radius factor -ln(...)/(5.236068 q) tends
  // to 1 because 5.236068 = 3 + sqrt(5) is the slope of the logarithm at q = 0.
  const Fit in = s2(2.5e-4, -1.0, 0.008, 1e-6, 4.0, levfit::kBound);
  EXPECT_NEAR(in.r / 4e-6, 1.0, 1e-5);
  EXPECT_EQ(in.flag, levfit::kBound);
}

// The same perturbation series for the 2s level (<r> = 6a, <r^2> = 42a^2):
// E2 = s*E0*(1/4 - 2 lambda + 6 lambda^2 - 14 lambda^3 + O(lambda^4)).
TEST(LevelFitS2, FollowsPerturbationTheoryAtWeakScreening) {
  const double E0 = 0.008;
  for (double lambda : {2.5e-4, 0.001, 0.01, 0.03, 0.06}) {
    const double l2 = lambda * lambda;
    const double series = 0.25 - 2.0 * lambda + 6.0 * l2 - 14.0 * l2 * lambda;
    const Fit f = s2(lambda, 1.0, E0, 1e-6, 4.0, levfit::kMerged);
    EXPECT_NEAR(f.E / E0, series, 30.0 * l2 * l2) << lambda;
    EXPECT_EQ(f.flag, levfit::kBound) << lambda;
  }
}

TEST(LevelFitS2, MergesAtTheFittedPointWithRadiusThousandKa) {
  const double a = 1e-6, k = 2.5;
  // 0.31026996 < lambda < 0.31027: q has passed 1/2, where the radius formula
  // has no value; the level counts as merged there as well.
  for (double lambda : {0.31027, 0.5, 0.3102700 - 1e-9, 0.31026997}) {
    const Fit f = s2(lambda, 1.0, 0.01, a, k, levfit::kBound);
    EXPECT_EQ(f.E, 0.0) << lambda;
    EXPECT_EQ(f.flag, levfit::kMerged) << lambda;
    EXPECT_DOUBLE_EQ(f.r, 1000.0 * k * a) << lambda;
  }
  // Before that the radius is finite and the energy has just left the bound
  // side (the fit B changes sign near lambda = 0.3084).
  const Fit before = s2(0.3102, 1.0, 0.01, a, k, levfit::kBound);
  EXPECT_TRUE(std::isfinite(before.r));
  EXPECT_GT(before.r, k * a);
  EXPECT_EQ(before.E, 0.0);
  EXPECT_EQ(before.flag, levfit::kMerged);
  const Fit bound = s2(0.25, 1.0, 0.01, a, k, levfit::kMerged);
  EXPECT_GT(bound.E, 0.0);
  EXPECT_LT(bound.E, 0.0025);
  EXPECT_EQ(bound.flag, levfit::kBound);
}

// Helium-like ground level: with u = 1/2 at lambda = 0 the variational energy
// is W(t) = t^2/4 - 27t/16, minimal at t = 27/8 with W = -(27/16)^2.
TEST(LevelFitH, WeakScreeningApproachesVariationalHeliumLevel) {
  EXPECT_NEAR(levfit::W(27.0 / 8.0, 0.0), -(27.0 / 16.0) * (27.0 / 16.0), 1e-12);
  EXPECT_NEAR(levfit::W(2.0, 0.0), 1.0 - 27.0 / 8.0, 1e-12);

  const double E0 = 0.005, a = 3e-6;
  const Fit unscreened = h(1e-4, -1.0, E0, a);
  EXPECT_DOUBLE_EQ(unscreened.E, -2.85 * E0);
  EXPECT_DOUBLE_EQ(unscreened.r, a / 1.6881943);
  EXPECT_EQ(unscreened.flag, levfit::kBound);

  // First order in the screening: each electron gains Z/D = 2/D from the
  // nucleus and loses 1/D of the repulsion, 3*lambda*E0 in all.
  for (double lambda : {0.002, 0.005, 0.01, 0.02}) {
    const Fit f = h(lambda, -1.0, E0, a);
    EXPECT_NEAR(f.E / E0, -(27.0 / 16.0) * (27.0 / 16.0) + 3.0 * lambda, 2.0 * lambda * lambda)
        << lambda;
    EXPECT_NEAR(f.r / unscreened.r, 1.0, 2.0 * lambda) << lambda;
    EXPECT_EQ(f.flag, levfit::kBound);
  }
}

TEST(LevelFitH, ContinuousAcrossTheFittedPieces) {
  const double E0 = 0.02, a = 1e-6;
  struct Joint { double lambda, tol_E, tol_r; };
  // The two polynomials for t meet at 0.12 to within the fit accuracy; the
  // tail beyond 1.893 is the end value of the middle piece.
  const Joint joints[] = {{0.12, 1e-6, 1e-3}, {1.893, 1e-9, 1e-9}};
  for (const auto& j : joints) {
    const Fit lo = h(j.lambda * (1 - 1e-13), 1.0, E0, a);
    const Fit hi = h(j.lambda * (1 + 1e-13), 1.0, E0, a);
    EXPECT_NEAR(hi.E / lo.E, 1.0, j.tol_E) << j.lambda;
    EXPECT_NEAR(hi.r / lo.r, 1.0, j.tol_r) << j.lambda;
    EXPECT_EQ(hi.flag, levfit::kBound);
  }
  // Beyond the fitted range the binding falls as 1/lambda, the radius stays.
  const Fit end = h(1.893, 1.0, E0, a);
  const Fit twice = h(2 * 1.893, 1.0, E0, a);
  EXPECT_NEAR(twice.E, end.E / 2, 1e-15);
  EXPECT_DOUBLE_EQ(twice.r, end.r);
  EXPECT_GT(twice.E, 0.0);
}

}  // namespace
