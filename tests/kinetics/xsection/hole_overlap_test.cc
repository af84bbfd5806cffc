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

// The interband factors from their physics, by adaptive quadrature over the
// angle: a hole of wave vector k = 1 goes to k' = sqrt(K) in the other band,
// q^2 = 1 + K - 2 sqrt(K) mu (mu = cos theta), q_s^2 = 4/L; overlap
// sin^2 = 1 - mu^2 (times 3/4 outside), momentum weight 1 - mu; Coulomb
// 1/(q^2 + q_s^2)^2 in the unit 1/(2k^2)^2 = 1/4, or the screened acoustic
// coupling (q^2/(q^2 + q_s^2))^2.
double interband_reference(double K, double L, bool charged) {
  const double qs2 = 4.0 / L;
  return integral(
      [&](double mu) {
        const double q2 = 1.0 + K - 2.0 * std::sqrt(K) * mu;
        const double w = q2 + qs2;
        const double coupling = charged ? 4.0 / (w * w) : (q2 / w) * (q2 / w);
        return (1.0 - mu) * (1.0 - mu * mu) * coupling;
      },
      -1.0, 1.0);
}

// Mass ratios of the heavy-to-light (0.0145) and light-to-heavy (68.75)
// transitions and equal masses; screening from strong (the light hole at
// the band edge) to weak, across the former switch at L = 0.03.
TEST(HoleOverlap, InterbandFactorsMatchTheirAngularIntegrals) {
  for (double K : {0.0145, 0.3, 1.0, 3.0, 68.75}) {
    for (double L : {1e-4, 0.0299, 0.0301, 0.5, 2.0, 40.0, 1e4}) {
      const double cc = interband_reference(K, L, true), ac = interband_reference(K, L, false);
      EXPECT_NEAR(interband_charged_overlap(K, L), cc, 1e-10 * cc) << K << " " << L;
      EXPECT_NEAR(interband_acoustic_overlap(K, L), ac, 1e-10 * ac) << K << " " << L;
    }
  }
}

// Equal masses: the heavy-hole overlap (1 + 3 cos^2)/4 and the interband
// (3/4) sin^2 add up to 1, so the two channels together scatter like an
// s-like band: Brooks-Herring for charged centers, the screened
// Int_0^2 y^3/(y + R)^2 dy for acoustic phonons.
TEST(HoleOverlap, IntraAndInterbandAddUpToTheSLikeBandForEqualMasses) {
  for (double L : {1e-3, 0.2, 3.0, 500.0}) {
    const double R = 2.0 / L;
    const double s_ac = integral([&](double y) { return y * y * y / ((y + R) * (y + R)); }, 0.0, 2.0);
    EXPECT_NEAR(charged_overlap(L, kHeavyHoleOverlap) + 0.75 * interband_charged_overlap(1.0, L),
                brooks_herring(L), 1e-10 * brooks_herring(L))
        << L;
    EXPECT_NEAR(acoustic_overlap(L, kHeavyHoleOverlap) + 0.75 * interband_acoustic_overlap(1.0, L),
                s_ac, 1e-10 * s_ac)
        << L;
  }
}

// Nothing switched off: positive and smooth in L down to the strongest
// screening, where the charged factor tends to L^2/3 for any mass ratio.
TEST(HoleOverlap, InterbandFactorsArePositiveAndSmoothInL) {
  for (double K : {0.0145, 68.75}) {
    const int n = 2000;
    const double q2 = std::pow(1e8, 2.0 / n) * (1.0 + 1e-12);  // (step ratio of L)^2
    double prev_cc = 0.0, prev_ac = 0.0;
    for (double L : log_grid(1e-4, 1e4, n)) {
      const double cc = interband_charged_overlap(K, L), ac = interband_acoustic_overlap(K, L);
      ASSERT_GT(cc, 0.0) << K << " " << L;
      ASSERT_GT(ac, 0.0) << K << " " << L;
      if (prev_cc > 0.0) {
        EXPECT_GT(cc, prev_cc) << K << " " << L;
        EXPECT_LT(cc, prev_cc * q2) << K << " " << L;
        EXPECT_GT(ac, prev_ac) << K << " " << L;
        EXPECT_LT(ac, prev_ac * q2) << K << " " << L;
      }
      prev_cc = cc;
      prev_ac = ac;
    }
    const double L = 1e-6;
    EXPECT_NEAR(interband_charged_overlap(K, L), L * L / 3.0, 1e-3 * L * L) << K;
  }
}

}  // namespace
