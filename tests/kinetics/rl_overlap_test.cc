#include "kinetics/rl_overlap.h"

#include <cmath>

#include <gtest/gtest.h>

#include "kernels/quadrature.h"
#include "tests/kinetics/integrators.h"

namespace {

// The screening logarithm against the library's log1p on both sides of the
// switch from the series to the logarithm. Above the switch ln(1 + d) carries
// the rounding of 1 + d, an absolute 1.1e-16; the series below is better.
TEST(ScreeningLog, MatchesLog1pAcrossTheSwitch) {
  const double kD[] = {1e-7, 0.003, 0.0099999999999, 0.01, 0.0100000000001, 0.4, 7.0, 3e4};
  for (double d : kD) {
    const ScreeningLog s = screening_log(d);
    const double tol_t = 2.3e-16 * (1.0 + d) + 2.3e-16 * std::log1p(d);
    EXPECT_NEAR(s.t, std::log1p(d), tol_t) << d;
    EXPECT_NEAR(s.u, std::log1p(d) / d, tol_t / d + 2.3e-16) << d;
  }
  // The logarithm itself from d = 0.01 on, the series just below it; the two
  // meet to the rounding of the logarithm.
  EXPECT_EQ(screening_log(0.01).t, std::log(1.01));
  const double below = std::nextafter(0.01, 0.0);
  EXPECT_NEAR(screening_log(below).u, screening_log(0.01).u, 2.5e-14);
}

// The polar logarithm: below 0.046 its series stops after v^5, so it is off by
// about the next term, v^6/6 (plus 3.3e-9 v^3 from the rounded 1/3); above
// 0.046 it is the logarithm itself.
TEST(Ln1Polar, SeriesBelowSwitchLogarithmAbove) {
  const double kV[] = {1e-6, 0.01, 0.03, 0.0459999};
  for (double v : kV)
    EXPECT_NEAR(ln1_polar(v), std::log1p(v), std::pow(v, 6) / 6.0 + 4e-9 * v * v * v + 1e-18)
        << v;
  const double kLog[] = {0.046, 0.5, 40.0};
  for (double v : kLog) EXPECT_EQ(ln1_polar(v), std::log(1.0 + v)) << v;
}

// Psi is the integral of X^2 (X - alpha + 1)/(X + beta)^2 over
// [alpha - 1, alpha + 1]; the closed form must agree with direct quadrature.
TEST(Psi, EqualsItsDefiningIntegral) {
  struct Case { double alpha, beta; };
  const Case kCases[] = {{1.0, 0.3}, {1.25, 2.0}, {3.0, 0.01}, {1.7, 40.0}, {12.0, 5.0}};
  for (const Case& c : kCases) {
    const double am = c.alpha - 1.0;
    const double want = integral(
        [&](double X) { return X * X * (X - am) / ((X + c.beta) * (X + c.beta)); }, am,
        c.alpha + 1.0);
    // The antiderivatives are of order (alpha + beta)^2 ln(alpha + beta): their difference
    // keeps the absolute digits of that size.
    const double big = c.alpha + c.beta + 1.0;
    const double tol = 1e-10 * std::fabs(want) + 1e-15 * big * big * (1.0 + std::log(big));
    EXPECT_NEAR(Psi(c.alpha, c.beta), want, tol) << c.alpha << " " << c.beta;
  }
}

// V3 at hand-picked arguments: ((2 - a) b - 2 c d) e - (b^2 (1.5 - a) - (b - c d) 3 d).
TEST(V3, HandValues) {
  EXPECT_DOUBLE_EQ(V3(0.0, 1.0, 0.0, 0.0, 1.0), 2.0 - 1.5);
  EXPECT_DOUBLE_EQ(V3(0.5, 2.0, 1.0, 1.0, 3.0), (3.0 - 2.0) * 3.0 - (4.0 - 3.0));
}

// The neutral-center factor at every bound (where both neighbouring pieces
// give the same number), inside each piece, and just above each bound.
struct PhiCase { double a, phi; };
const PhiCase kPhiCases[] = {
    {-5.0, 0.0},   {0.0, 0.0},      {1.5, 0.6},     {3.0, 1.2},       {5.0, 10.0 / 7.0},
    {10.0, 2.0},   {28.0, 1.5},     {46.0, 1.0},    {73.0, 0.835},    {100.0, 0.67},
    {150.0, 0.585}, {200.0, 0.5},   {600.0, 0.375}, {1000.0, 0.25},   {5500.0, 0.1625},
    {1e4, 0.075},  {1.9e4, 0.04125}, {2.8e4, 0.0075}, {1e7, 0.0075},
};

TEST(PhiNeutral, PiecesAndBounds) {
  for (const PhiCase& c : kPhiCases) {
    EXPECT_NEAR(phi_neutral(c.a), c.phi, 1e-14) << c.a;
    if (c.a > 0.0 && c.a < 1e7) {
      EXPECT_NEAR(phi_neutral(c.a * (1.0 + 1e-12)), c.phi, 1e-11) << "above " << c.a;
    }
  }
}

// Holes: the same factor up to a = 1000, the same line up to 13600, which
// belongs to the last piece (closed above); nothing beyond.
TEST(PhiNeutral, HoleFactorEndsAt13600) {
  for (const PhiCase& c : kPhiCases) {
    if (c.a <= 1000.0) {
      EXPECT_EQ(phi_neutral_hole(c.a), phi_neutral(c.a)) << c.a;
    }
  }
  EXPECT_NEAR(phi_neutral_hole(5500.0), 0.1625, 1e-14);
  EXPECT_NEAR(phi_neutral_hole(13600.0), 0.005, 1e-14);
  EXPECT_EQ(phi_neutral_hole(std::nextafter(13600.0, 2e4)), 0.0);
  EXPECT_EQ(phi_neutral_hole(2e4), 0.0);
}

}  // namespace
