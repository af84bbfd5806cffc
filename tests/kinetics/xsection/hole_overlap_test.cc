#include "kinetics/xsection/hole_overlap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/kinetics/integrators.h"

namespace {

// The defining integrals by Simpson's rule on a grid graded towards y = 0,
// where the screened integrand changes on the scale R: y = 2 s^4, s in [0, 1].
double reference(double L, HoleOverlapShape g, int p) {
  const double R = 2.0 / L;
  auto f = [&](double s) {
    const double y = 2.0 * s * s * s * s;
    const double dy = 8.0 * s * s * s;
    return std::pow(y, p) * (1.0 + (g.B + g.C * y) * y) / ((y + R) * (y + R)) * dy;
  };
  return simpson(f, 0.0, 1.0, 20000);
}

double brooks_herring(double L) { return std::log1p(L) - L / (1.0 + L); }

std::vector<double> log_grid(double lo, double hi, int n) {
  std::vector<double> v;
  for (int i = 0; i <= n; ++i) v.push_back(lo * std::pow(hi / lo, double(i) / n));
  return v;
}

// A light hole with strong conduction-band admixture (Jn = 0.3, Kn = 0.5,
// Hn = 0.2): M and Nk as the relaxation times form them.
HoleOverlapShape light_shape() {
  const double Jn = 0.3, Kn = 0.5, Hn = 0.2;
  const double fk = std::sqrt(Kn * Hn) * std::sqrt(2.0);
  return light_hole_overlap((0.75 * Hn + fk) * Hn + Kn * Kn, 2.0 * Jn * (Kn + Hn));
}

TEST(HoleOverlap, MatchTheirAngularIntegrals) {
  for (HoleOverlapShape g : {kHeavyHoleOverlap, light_shape()}) {
    for (double L : {1e-3, 0.1, 1.0, 1.999, 2.001, 30.0, 1e4}) {
      EXPECT_NEAR(charged_overlap(L, g), reference(L, g, 1), 1e-9 * reference(L, g, 1)) << L;
      EXPECT_NEAR(acoustic_overlap(L, g), reference(L, g, 3), 1e-9 * reference(L, g, 3)) << L;
    }
  }
}

TEST(HoleOverlap, WithinBoundsAndContinuousInL) {
  for (HoleOverlapShape g : {kHeavyHoleOverlap, light_shape()}) {
    // Unscreened acoustic value Int_0^2 y G dy.
    const double ac_max = 2.0 + g.B * 8.0 / 3.0 + g.C * 4.0;
    const int n = 3000;
    const double q2 = std::pow(1e7, 2.0 / n) * (1.0 + 1e-12);  // (step ratio of L)^2
    double prev_cc = 0.0, prev_ac = 0.0;
    for (double L : log_grid(1e-3, 1e4, n)) {
      const double cc = charged_overlap(L, g), ac = acoustic_overlap(L, g);
      EXPECT_GT(cc, 0.0) << L;
      EXPECT_LE(cc, brooks_herring(L)) << L;
      EXPECT_GT(ac, 0.0) << L;
      EXPECT_LE(ac, ac_max) << L;
      // Both factors rise with L, at most as L^2 (their strong-screening form).
      if (prev_cc > 0.0) {
        EXPECT_GT(cc, prev_cc) << L;
        EXPECT_LT(cc, prev_cc * q2) << L;
        EXPECT_GT(ac, prev_ac) << L;
        EXPECT_LT(ac, prev_ac * q2) << L;
      }
      prev_cc = cc;
      prev_ac = ac;
    }
  }
}

TEST(HoleOverlap, HeavyHoleLimits) {
  // Strong screening: y/(y + R)^2 -> y/R^2, so F_cc -> L^2/4 Int_0^2 y G dy =
  // L^2/4 and F_ac -> L^2/4 Int_0^2 y^3 G dy = 0.6 L^2.
  const double L = 1e-4;
  EXPECT_NEAR(charged_overlap(L, kHeavyHoleOverlap), L * L / 4.0, 1e-3 * L * L);
  EXPECT_NEAR(acoustic_overlap(L, kHeavyHoleOverlap), 0.6 * L * L, 1e-3 * L * L);
  // Weak screening: F_ac -> 1 - 2R, F_cc -> Brooks-Herring minus
  // Int_0^2 (1 - G)/y dy = 3/2.
  const double W = 1e7;
  EXPECT_NEAR(acoustic_overlap(W, kHeavyHoleOverlap), 1.0 - 4.0 / W, 1e-10);
  EXPECT_NEAR(charged_overlap(W, kHeavyHoleOverlap), brooks_herring(W) - 1.5, 1e-5);
}

TEST(HoleOverlap, SLikeBandGivesBrooksHerring) {
  // G = 1: the charged factor is the Brooks-Herring function itself.
  for (double L : {0.5, 3.0, 1e3}) {
    EXPECT_NEAR(charged_overlap(L, HoleOverlapShape{}), brooks_herring(L),
                1e-11 * brooks_herring(L))
        << L;
  }
}

}  // namespace
