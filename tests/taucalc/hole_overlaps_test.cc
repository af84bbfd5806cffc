#include "taucalc/hole_overlaps.h"

#include <gtest/gtest.h>

#include "tests/taucalc/tau_fixture.h"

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
