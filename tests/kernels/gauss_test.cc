#include "kernels/gauss.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The stored nodes and weights carry ten digits, which bounds the accuracy
// even where the rule itself is exact (degree <= 19).
TEST(Gauss10, IntegratesSquareToTenDigits) {
  EXPECT_NEAR(gauss10(0.0, 1.0, [](double x) { return x * x; }), 1.0 / 3.0, 1e-10);
}

TEST(Gauss10, ExactForDegreeNineteenUpToStoredDigits) {
  // p(x) = x^19 - 4 x^12 + 3 x^7 + x^2 - 5 on [-1, 2]:
  // (2^20 - 1)/20 - 4 (2^13 + 1)/13 + 3 (2^8 - 1)/8 + (8 + 1)/3 - 15.
  auto p = [](double x) {
    return std::pow(x, 19) - 4.0 * std::pow(x, 12) + 3.0 * std::pow(x, 7) + x * x - 5.0;
  };
  const double exact = (1048576.0 - 1.0) / 20.0 - 4.0 * (8192.0 + 1.0) / 13.0 +
                       3.0 * (256.0 - 1.0) / 8.0 + 3.0 - 15.0;
  EXPECT_NEAR(gauss10(-1.0, 2.0, p), exact, 1e-9 * std::fabs(exact));
}

TEST(Gauss10, TakesTenValues) {
  int calls = 0;
  gauss10(0.0, 1.0, [&](double) {
    ++calls;
    return 1.0;
  });
  EXPECT_EQ(calls, 10);
}

TEST(RGS10, EmptyIntervalGivesZero) {
  EXPECT_EQ(RGS10(1.5, 1.5, [](double x) { return std::exp(x); }), 0.0);
}

TEST(RGS10, IntegratesExponential) {
  EXPECT_NEAR(RGS10(0.0, 1.0, [](double x) { return std::exp(x); }), std::exp(1.0) - 1.0, 1e-9);
  EXPECT_NEAR(RGS10(-3.0, 2.0, [](double x) { return std::exp(x); }),
              std::exp(2.0) - std::exp(-3.0), 1e-9);
}

// A kink that lies on a break point of the 32 pieces is integrated as exactly
// as a straight line: int_0^1 |x - 1/4| dx = 1/32 + 9/32.
TEST(RGS10, KinkOnBreakPointIsExact) {
  EXPECT_NEAR(RGS10(0.0, 1.0, [](double x) { return std::fabs(x - 0.25); }), 10.0 / 32.0, 1e-10);
  EXPECT_NEAR(RGS10(0.0, 1.0, [](double x) { return std::fabs(x - 19.0 / 32.0); }),
              (19.0 * 19.0 + 13.0 * 13.0) / 2048.0, 1e-10);
}

TEST(RGS10, TakesThreeHundredTwentyValuesAllInsideTheInterval) {
  int calls = 0;
  bool inside = true;
  RGS10(-2.0, 3.0, [&](double x) {
    ++calls;
    inside = inside && x > -2.0 && x < 3.0;
    return 1.0;
  });
  EXPECT_EQ(calls, 320);
  EXPECT_TRUE(inside);
}

}  // namespace
