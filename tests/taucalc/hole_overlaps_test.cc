#include "taucalc/hole_overlaps.h"

#include <gtest/gtest.h>

#include "tests/taucalc/tau_fixture.h"

struct OverlapCase { double r, s; };
const OverlapCase kOverlapCases[] = {{0.0145, 0.3}, {0.0145, 40.0}, {68.75, 0.02}, {68.75, 5.0}, {2.0, 1.0}};

// P1 is the antiderivative of the screened acoustic interband integrand
// z^2 (z - h - 1)(z - h + 1)^2/(a + z)^2: its drop over [h - 1, h + 1] is the
// integral of the (positive) overlap.
TEST(InterbandPrimitive, P1DropIsTheAcousticOverlapIntegral) {
  for (const auto& c : kOverlapCases) {
    const InterbandPrimitive p = interband_primitive(c.r, c.s);
    const double h = p.h, a = p.a;
    const double expected = simpson(
        [&](double z) { return z * z * (h + 1 - z) * (z - h + 1) * (z - h + 1) / ((a + z) * (a + z)); },
        h - 1, h + 1);
    // The closed form subtracts terms of order a^4 ln(a): strong screening
    // leaves it the digits that remain after that cancellation.
    const double lo = interband_P1(p, h - 1), hi = interband_P1(p, h + 1);
    const double tol = 1e-8 * std::fabs(expected) + 1e-14 * (std::fabs(lo) + std::fabs(hi));
    EXPECT_NEAR(lo - hi, expected, tol) << c.r << " " << c.s;
  }
}

// Strong screening of the heavy-to-light transfer: the antiderivative has
// lost its digits there, the integral itself has not.
TEST(InterbandPrimitive, AcousticIntegralKeepsItsDigitsUnderStrongScreening) {
  for (const auto& c : {OverlapCase{0.0145, 10.0}, OverlapCase{0.0145, 40.0}, OverlapCase{0.0145, 133.0},
                        OverlapCase{68.75, 133.0}, OverlapCase{1.0, 60.0}}) {
    const InterbandPrimitive p = interband_primitive(c.r, c.s);
    const double h = p.h, a = p.a;
    const double expected = simpson(
        [&](double z) { return z * z * (h + 1 - z) * (z - h + 1) * (z - h + 1) / ((a + z) * (a + z)); },
        h - 1, h + 1);
    EXPECT_NEAR(interband_acoustic(p), expected, 1e-10 * expected) << c.r << " " << c.s;
  }
}

// P2 integrates the charged-center interband integrand
// (h^3 - 3h^2 z - h^2 + 3h z^2 + 2h z - h + z^3 - z^2 + z + 1)/((a + z)^2 2 sqrt(r)).
TEST(InterbandPrimitive, P2DropIsTheChargedCenterOverlapIntegral) {
  for (const auto& c : kOverlapCases) {
    const InterbandPrimitive p = interband_primitive(c.r, c.s);
    const double h = p.h, a = p.a;
    const double expected = simpson(
        [&](double z) {
          const double poly = h * h * h - 3 * h * h * z - h * h + 3 * h * z * z + 2 * h * z - h +
                              z * z * z - z * z + z + 1;
          return poly / ((a + z) * (a + z) * 2 * std::sqrt(c.r));
        },
        h - 1, h + 1);
    const double lo = interband_P2(p, h - 1), hi = interband_P2(p, h + 1);
    const double tol = 1e-8 * std::fabs(expected) + 1e-14 * (std::fabs(lo) + std::fabs(hi));
    EXPECT_NEAR(lo - hi, expected, tol) << c.r << " " << c.s;
  }
}

TEST(InterbandPrimitive, MassRatioOneMakesTheIntervalStartAtZero) {
  // Equal masses: h = 1, the transfer runs from 0 to 2 (forward to backward).
  const InterbandPrimitive p = interband_primitive(1.0, 0.4);
  EXPECT_DOUBLE_EQ(p.h, 1.0);
  EXPECT_DOUBLE_EQ(p.a, 0.2);
}

// The non-polar optical overlap against the integral it closes.
TEST(OpticalOverlap, EqualsItsIntegral) {
  const double kCases[][2] = {{1.5, 0.01}, {1.05, 2.0}, {3.0, 0.5}, {20.0, 1e-3}};
  for (const auto& c : kCases) {
    const double X0 = c[0], p = c[1];
    const double expected = simpson(
        [&](double X) { return X * X * (X - X0 + 1) / ((X + p) * (X + p)); }, X0 - 1, X0 + 1);
    EXPECT_NEAR(optical_overlap(X0, p), expected, 1e-8 * std::fabs(expected)) << X0 << " " << p;
  }
}
