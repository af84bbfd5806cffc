#include "hallfit/residuals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

MeasuredData two_points(bool weighted) {
  MeasuredData d;
  MeasuredPoint a, b;
  a.T = 300, a.R_H = -2000, a.sigma = 50, a.has_sigma = true, a.dR_H = 40, a.dsigma = 5;
  b.T = 100, b.R_H = 0, b.dR_H = 3;  // at a Hall-sign reversal, no sigma
  d.points = {a, b};
  d.sigma_count = 1;
  d.weighted = weighted;
  return d;
}

// The factor of a residual is 1 over its standard deviation: for the asinh
// residual of R_H, d asinh(R/s)/dR dR_H = dR_H / sqrt(s^2 + R^2) (the
// relative uncertainty far above s, dR_H / s at R = 0); for ln sigma,
// dsigma / sigma; with one relative uncertainty u for every value, u.
TEST(Residuals, FactorsAreOneOverTheStandardDeviationOfEachResidual) {
  const double s = 2;  // 1e-3 of the largest |R_H|
  ASSERT_EQ(hall_scale(two_points(true)), s);
  std::vector<double> f = residual_factors(two_points(true), s, 0, 1);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_NEAR(f[0], std::sqrt(4 + 2000.0 * 2000.0) / 40, 1e-12);
  EXPECT_NEAR(f[1], 2.0 / 3, 1e-15);
  EXPECT_NEAR(f[2], 10, 1e-15);
  f = residual_factors(two_points(false), s, 0.02, 4);  // weight 4: every factor doubled
  for (double x : f) EXPECT_NEAR(x, 2 / 0.02, 1e-12);
  EXPECT_TRUE(residual_factors(two_points(false), s, 0, 1).empty());
}

}  // namespace
