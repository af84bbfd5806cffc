#include "solver/mott.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(MottDensity, IsTheCubeOfTheCriterionOverTheBohrRadius) {
  // N_M^(1/3) a_B = 0.26: a_B = 1e-5 cm gives (2.6e4)^3 = 1.7576e13 cm-3.
  EXPECT_NEAR(mott_density(1e-5), 1.7576e13, 1e13 * 1e-12);
  EXPECT_NEAR(mott_density(2.6e-7), 1e18, 1e18 * 1e-12);
}

// b(N) = 1/(1 + (N/N_M)^2): all centers in the band far below the Mott
// density, half at it, the fall (N_M/N)^2 far above it.
TEST(SeparateBandShare, LimitsAndTheMottDensity) {
  const double aB = 1.5e-5, NM = mott_density(aB);
  const struct {
    double ratio, share, tol;
  } cases[] = {
      {1e-3, 1.0 / (1.0 + 1e-6), 1e-15},
      {0.1, 1.0 / 1.01, 1e-14},
      {1.0, 0.5, 1e-13},
      {10.0, 1.0 / 101.0, 1e-14},
      {1e3, 1.0 / (1.0 + 1e6), 1e-18},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(separate_band_share(c.ratio * NM, aB, true), c.share, c.tol) << c.ratio;
}

TEST(SeparateBandShare, ContinuousAndFallingAcrossTheMottDensity) {
  const double aB = 4e-6, NM = mott_density(aB);
  double before = separate_band_share(0.5 * NM, aB, true);
  for (double r = 0.5 * 1.001; r <= 2.0; r *= 1.001) {
    const double b = separate_band_share(r * NM, aB, true);
    EXPECT_LT(b, before) << r;
    // A step of 0.1 % in N moves b by at most its slope 2 b (1 - b) times 1e-3.
    EXPECT_LT(before - b, 2.0 * 0.25 * 1.0001e-3 + 1e-12) << r;
    before = b;
  }
  const double below = separate_band_share(NM * (1 - 1e-9), aB, true);
  const double above = separate_band_share(NM * (1 + 1e-9), aB, true);
  EXPECT_NEAR(below, 0.5, 1e-9);
  EXPECT_NEAR(above, 0.5, 1e-9);
}

TEST(SeparateBandShare, TheSeparateBandSettingAndEmptyInputsKeepEveryCenter) {
  EXPECT_EQ(separate_band_share(1e18, 1.5e-5, false), 1.0);
  EXPECT_EQ(separate_band_share(0.0, 1.5e-5, true), 1.0);
  EXPECT_EQ(separate_band_share(1e15, 0.0, true), 1.0);
  // A huge radius merges every center, without overflow.
  const double b = separate_band_share(1e15, 1000.0, true);
  EXPECT_TRUE(b >= 0.0 && b < 1e-40) << b;
}

}  // namespace
