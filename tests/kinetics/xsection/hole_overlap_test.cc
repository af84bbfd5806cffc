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

// The polar-optical factors from their physics, by adaptive quadrature over
// the angle: a hole of wave vector k_i = 1 lands at k_f = m, q^2 = 1 + m^2 -
// 2 m mu, q_s^2 = delta; the screened Froehlich element q^2/(q^2 + q_s^2)^2,
// the overlap G (intraband, in y = 1 - mu) or sin^2 = 1 - mu^2 (interband),
// the momentum weight 1 - mu; F is m times the integral over mu. The pole of
// forward scattering is split off at mu = 1 - 1e-3 where it is sharp.
double polar_reference(double m, double delta, const HoleOverlapShape* g) {
  auto f = [&](double mu) {
    const double q2 = 1.0 + m * m - 2.0 * m * mu;
    const double w = q2 + delta;
    const double y = 1.0 - mu;
    const double over = g ? 1.0 + (g->B + g->C * y) * y : 1.0 - mu * mu;
    return over * y * q2 / (w * w);
  };
  return m * (integral(f, -1.0, 0.999) + integral(f, 0.999, 1.0));
}

// m from a hole emitted nearly at rest (0.05) through elastic (1) to the
// light-to-heavy transition (8); screening from weak (delta = 1e-4) to
// strong (100), on both sides of rho = 1, where the closed form gives way to
// the quadrature.
TEST(HoleOverlap, PolarFactorsMatchTheirAngularIntegrals) {
  const HoleOverlapShape light = light_shape();
  for (double m : {0.05, 0.4, 0.9, 1.0, 1.2, 1.8, 3.5, 8.0}) {
    for (double delta : {1e-4, 0.05, 0.5, 1.9, 2.1, 10.0, 100.0}) {
      for (const HoleOverlapShape* g : {&kHeavyHoleOverlap, &light}) {
        const double ref = polar_reference(m, delta, g);
        EXPECT_NEAR(polar_intraband_overlap(m, delta, *g), ref, 1e-9 * std::fabs(ref))
            << m << " " << delta;
      }
      const double ref = polar_reference(m, delta, nullptr);
      EXPECT_NEAR(polar_interband_overlap(m, delta), ref, 1e-9 * ref) << m << " " << delta;
    }
  }
  EXPECT_EQ(polar_intraband_overlap(0.0, 1.0, kHeavyHoleOverlap), 0.0);
  EXPECT_EQ(polar_interband_overlap(0.0, 1.0), 0.0);
}

// A parabolic s-like band without screening (S = hbar omega/E): the Froehlich
// out-scattering logarithm of absorption, ln((m + 1)/(m - 1)) =
// 2 asinh(1/sqrt S) with m^2 = 1 + S (Conwell's polar rate), and of emission,
// ln((1 + m)/(1 - m)) = 2 asinh(sqrt(1/S - 1)) with m^2 = 1 - S, enter the
// y-weighted factor as F = 1 - ((m - 1)^2/(2m)) ln|(m + 1)/(m - 1)|
// ((1/2) Int_0^2 y/(y + e) dy); F -> 1 in the elastic limit.
TEST(HoleOverlap, PolarFactorOfAParabolicBandIsTheFroehlichLogarithm) {
  const HoleOverlapShape s_like{0.0, 0.0};
  for (double S : {1e-6, 0.01, 0.3, 0.9, 3.0, 40.0}) {
    const double ma = std::sqrt(1.0 + S);
    const double abs = 1.0 - (ma - 1.0) * (ma - 1.0) / (2.0 * ma) * 2.0 * std::asinh(1.0 / std::sqrt(S));
    EXPECT_NEAR(polar_intraband_overlap(ma, 1e-14, s_like), abs, 1e-8 * abs) << S;
    if (S < 1.0) {
      const double me = std::sqrt(1.0 - S);
      const double em =
          1.0 - (1.0 - me) * (1.0 - me) / (2.0 * me) * 2.0 * std::asinh(std::sqrt(1.0 / S - 1.0));
      EXPECT_NEAR(polar_intraband_overlap(me, 1e-14, s_like), em, 1e-8 * em) << S;
    }
  }
}

// Positive wherever a final state exists, and smooth in the screening.
TEST(HoleOverlap, PolarFactorsArePositiveAndFallWithScreening) {
  const HoleOverlapShape light = light_shape();
  for (double m : {0.1, 0.99, 1.01, 2.0, 7.0}) {
    double prev_a = 1e300, prev_l = 1e300, prev_i = 1e300;
    for (double delta : log_grid(1e-5, 1e3, 400)) {
      const double a = polar_intraband_overlap(m, delta, kHeavyHoleOverlap);
      const double l = polar_intraband_overlap(m, delta, light);
      const double i = polar_interband_overlap(m, delta);
      ASSERT_GT(a, 0.0) << m << " " << delta;
      ASSERT_GT(l, 0.0) << m << " " << delta;
      ASSERT_GT(i, 0.0) << m << " " << delta;
      EXPECT_LT(a, prev_a) << m << " " << delta;
      EXPECT_LT(l, prev_l) << m << " " << delta;
      EXPECT_LT(i, prev_i) << m << " " << delta;
      prev_a = a, prev_l = l, prev_i = i;
    }
  }
}

}  // namespace
