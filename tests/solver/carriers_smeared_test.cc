#include "solver/carriers_smeared.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double kSqrtPi = 1.7724538509055159;

// Independent values of the parabolic average (b = 0):
// - at the band edge, int_{-inf}^0 exp(-y^2) sqrt(-y) dy = Gamma(3/4)/2, less
//   the sliver [-s, 0] next to the root: (2/3) s^1.5 - (2/7) s^3.5;
// - far inside the band (zz = 30, the whole Gaussian below zz), the moments
//   of the Gaussian: sqrt(pi zz) (1 - 1/(16 zz^2) - 15/(512 zz^4) - 945/(24576 zz^6));
// - far below it (zz = -6), the Laplace expansion of the tail at y -> zz:
//   exp(-zz^2) int_0^inf sqrt(u) exp(2 zz u - u^2) du, summed by its series
//   in 1/|zz| below (terms Gamma(3/2 + 2k)/(k! (2|zz|)^(3/2 + 2k)) (-1)^k).
double tail_series(double zz) {
  const double a = -2 * zz;
  double sum = 0, fact = 1;
  for (int k = 0; k < 6; ++k) {
    if (k > 0) fact *= k;
    sum += ((k % 2) ? -1 : 1) * std::tgamma(1.5 + 2 * k) / (fact * std::pow(a, 1.5 + 2 * k));
  }
  return std::exp(-zz * zz) * sum;
}

TEST(SmearedKane, ParabolicAveragesMatchClosedForms) {
  double S = 0, same = 0;
  const double s = 1e-3;
  smeared_kane_pair(0.0, 0.0, 0.0, -30.0, -s, S, same);
  const double edge = 0.6127083512325888 - (2.0 / 3 * std::pow(s, 1.5) - 2.0 / 7 * std::pow(s, 3.5));
  EXPECT_NEAR(S / edge, 1, 1e-11);
  EXPECT_EQ(S, same);

  smeared_kane_pair(30.0, 0.0, 0.0, -40.0, 30.0 - 1e-3, S, same);
  const double z2 = 900;
  EXPECT_NEAR(S / (std::sqrt(kSqrtPi * kSqrtPi * 30) *
                   (1 - 1 / (16 * z2) - 15 / (512 * z2 * z2) - 945 / (24576 * z2 * z2 * z2))),
              1, 1e-11);

  smeared_kane_pair(-6.0, 0.0, 0.0, -10.0, -6.0 - 1e-9, S, same);
  EXPECT_NEAR(S / tail_series(-6.0), 1, 2e-5);  // the series is asymptotic
}

// Two bands in one call share only the exponential: each sum is the one the
// band gets alone.
TEST(SmearedKane, TwoBandsAtOnceEqualEachAlone) {
  for (double zz : {-3.0, 0.4, 7.0, 25.0}) {
    double S1 = 0, S2 = 0, a = 0, b = 0, unused = 0;
    smeared_kane_pair(zz, 0.0, 0.05, -10.0, zz - 0.01, S1, S2);
    smeared_kane_pair(zz, 0.0, 0.0, -10.0, zz - 0.01, a, unused);
    smeared_kane_pair(zz, 0.05, 0.05, -10.0, zz - 0.01, b, unused);
    EXPECT_EQ(S1, a) << zz;
    EXPECT_EQ(S2, b) << zz;
    EXPECT_GT(S2, S1) << zz;  // the non-parabolic band holds more states
  }
}

// Over a Gaussian much narrower than zz, the average of the Kane shape
// f(u) = sqrt(u(1 + bu))(1 + 2bu) is its expansion in the Gaussian moments,
// sqrt(pi) (f + f''/4 + f''''/32 + ...), the derivatives by central
// differences of step 1e-2 (their error, weighted by 1/4 and zz^-2 against
// f, and the next term stay below 1e-8).
TEST(SmearedKane, KaneAverageFarInsideTheBand) {
  const double zz = 40, b = 0.02;
  auto f = [b](double u) { return std::sqrt(u * (1 + b * u)) * (1 + 2 * b * u); };
  const double h = 1e-2;
  const double f2 = (f(zz + h) - 2 * f(zz) + f(zz - h)) / (h * h);
  const double f4 = (f(zz + 2 * h) - 4 * f(zz + h) + 6 * f(zz) - 4 * f(zz - h) + f(zz - 2 * h)) /
                    (h * h * h * h);
  const double expected = kSqrtPi * (f(zz) + f2 / 4 + f4 / 32);
  double S = 0, unused = 0;
  smeared_kane_pair(zz, b, b, -40.0, zz - 1e-3, S, unused);
  EXPECT_NEAR(S / expected, 1, 1e-8);
}

}  // namespace
