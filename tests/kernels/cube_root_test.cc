#include "kernels/cube_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Powers of two with exponent divisible by 3 reduce to y = 1 and come out
// exact; other scalings carry the stored cube root of 2, 1.25992105, whose
// relative error against 2^(1/3) is 8.3e-11. 27 = 2^5 * 0.84375 takes it
// squared, so the result is 3 (1 + 8.3e-11)^2 = 3 + 5.0e-10, the rational
// part adding nothing visible.
const double kStoredOverTrue = 1.25992105 / std::cbrt(2.0);

struct CubeRootCase {
  double x, expected, tol;
};
const CubeRootCase kCases[] = {
    {8.0, 2.0, 0.0},
    {2.0, 1.25992105, 0.0},
    {-64.0, -4.0, 0.0},
    {27.0, 3.0 * kStoredOverTrue* kStoredOverTrue, 2e-12},
    {0.5, 0.7937005259840998 / kStoredOverTrue, 2e-15},
    {0.5, 0.7937005259840998, 1e-9 * 0.7937005259840998},
    {0.0, 0.0, 0.0},
    {1.0, 1.0, 0.0},
    {-1.0, -1.0, 0.0},
    {0.125, 0.5, 0.0},
    {1e-300, 1e-100, 1e-9 * 1e-100},
    {-3.375, -1.5, 1.5e-9},
    {1000.0, 10.0 * kStoredOverTrue, 1e-12},  // 2^10 * 0.9765625
};

TEST(CubeRoot, MatchesIndependentValues) {
  for (const auto& c : kCases) EXPECT_NEAR(cube_root(c.x), c.expected, c.tol) << c.x;
}

TEST(CubeRoot, CubesBackAcrossTheReducedRange) {
  for (double x = 0.01; x < 20.0; x *= 1.37) {
    const double r = cube_root(x);
    EXPECT_NEAR(r * r * r, x, 1e-9 * x) << x;
    EXPECT_EQ(cube_root(-x), -r) << x;
  }
}

// Infinities would otherwise be halved forever.
TEST(CubeRoot, NonFiniteArgumentsComeBackUnchanged) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(cube_root(inf), inf);
  EXPECT_EQ(cube_root(-inf), -inf);
  EXPECT_TRUE(std::isnan(cube_root(std::nan(""))));
}

}  // namespace
