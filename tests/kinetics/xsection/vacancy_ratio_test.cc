#include "kinetics/xsection/vacancy_ratio.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The vacancy 1 - f(z) = e^z/(e^z + 1), in long double.
long double vacancy_ld(long double z) { return std::exp(z) / (std::exp(z) + 1.0L); }

struct RatioCase {
  double z, s;
};

// Around and below the point where the double form 1 - 1/(e^z + 1) loses
// every digit (z < -36): absorption and emission of a phonon of 2.3 kT.
TEST(VacancyRatio, KeepsItsDigitsWhereTheDifferenceFormCancels) {
  const RatioCase kCases[] = {{-5.0, 2.3},  {-30.0, 2.3}, {-36.5, 2.3}, {-39.0, 2.3},
                              {-41.0, 2.3}, {-30.0, -2.3}, {-38.0, -2.3}, {-41.0, -2.3}};
  for (const RatioCase& c : kCases) {
    const long double want = vacancy_ld(c.z + c.s) / vacancy_ld(c.z);
    EXPECT_NEAR(vacancy_ratio(c.z, c.s) / double(want), 1.0, 1e-14) << c.z << " " << c.s;
  }
  // The difference form in double: 0/0 below z = -37.5 where it used to be taken.
  const double z = -39.0, naive_q0 = 1.0 - 1.0 / (std::exp(z) + 1.0);
  EXPECT_EQ(naive_q0, 0.0);
}

// The limits: a state far above the Fermi level (non-degenerate gas) has a
// free final state, ratio 1; deep inside a degenerate gas the ratio is the
// Boltzmann factor e^s of the energy gained; nothing overflows on the way.
TEST(VacancyRatio, TendsToOneAndToTheBoltzmannFactor) {
  for (double s : {0.4, 3.0, -3.0, 25.0}) {
    EXPECT_NEAR(vacancy_ratio(60.0, s), 1.0, 1e-15) << s;
    EXPECT_EQ(vacancy_ratio(1e4, s), 1.0) << s;
    EXPECT_NEAR(vacancy_ratio(-800.0, s) / std::exp(s), 1.0, 1e-14) << s;
    EXPECT_NEAR(vacancy_ratio(-1e6, s) / std::exp(s), 1.0, 1e-14) << s;
  }
}

// Gaining s and giving it back returns to the start: v(z, s) v(z + s, -s) = 1.
TEST(VacancyRatio, ForwardAndBackwardStepsCancel) {
  for (double z : {-700.0, -40.0, -2.0, 0.0, 1.5, 30.0}) {
    for (double s : {0.7, 5.0}) {
      EXPECT_NEAR(vacancy_ratio(z, s) * vacancy_ratio(z + s, -s), 1.0, 1e-14) << z << " " << s;
    }
  }
}

// Smooth in z through the former cancellation: d ln v/dz = f(z + s) - f(z),
// about (1 - e^s) e^z this deep, so neighbours 0.01 apart differ by at most
// 0.01 (e^s - 1) e^z and the rounding.
TEST(VacancyRatio, ContinuousThroughTheFormerCancellation) {
  const double s = 2.3;
  double prev = vacancy_ratio(-30.0, s);
  for (int i = 1; i <= 1500; ++i) {
    const double z = -30.0 - 0.01 * i;
    const double v = vacancy_ratio(z, s);
    ASSERT_LT(std::fabs(std::log(v / prev)), 0.01 * std::expm1(s) * std::exp(z + 0.01) + 1e-14)
        << z;
    prev = v;
  }
  EXPECT_NEAR(prev / std::exp(s), 1.0, 1e-15);
}

}  // namespace
