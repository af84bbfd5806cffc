#include "taucalc/rate_pieces.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(LogSeries, MatchesTheLogarithmOnBothSidesOfTheSwitch) {
  // The series of ln(1+c)/c stops after c^7: its error is below c^8/9.
  for (double c : {1e-9, 1e-4, 0.003, 0.0099999, 0.01, 0.5, 40.0}) {
    const LogSeries s = log_series(c);
    const double exact = std::log1p(c);
    EXPECT_NEAR(s.t, exact, 1e-13 * exact) << c;
    EXPECT_NEAR(s.r, exact / c, 1e-13) << c;
  }
}

TEST(PolarLog, SeriesJoinsTheLogarithm) {
  // Five terms of ln(1+v): the error is about v^6/6, 1.6e-9 at the switch.
  for (double v : {1e-6, 0.01, 0.0459, 0.046, 3.0}) EXPECT_NEAR(polar_log(v), std::log1p(v), 2e-9) << v;
}

TEST(CappedExp, ExponentAbove590IsHeldAt590001) {
  EXPECT_DOUBLE_EQ(capped_exp(590.0), std::exp(590.0));
  EXPECT_DOUBLE_EQ(capped_exp(800.0), std::exp(590.001));
  EXPECT_DOUBLE_EQ(capped_exp(-3.0), std::exp(-3.0));
}

// The efficiency is continuous at every joint of the fit: both formulas meet.
TEST(NeutralEfficiency, ContinuousAtTheJointsWithHandValues) {
  struct Joint { double y, value; NeutralForm form; };
  const Joint kJoints[] = {
      {3.0, 1.2, NeutralForm::band},          {10.0, 2.0, NeutralForm::band},
      {46.0, 1.0, NeutralForm::band},         {100.0, 0.67, NeutralForm::band},
      {200.0, 0.5, NeutralForm::band},        {1000.0, 0.25, NeutralForm::band},
      {10000.0, 0.075, NeutralForm::band},    {28000.0, 0.0075, NeutralForm::band},
      {1000.0, 0.25, NeutralForm::impurity_band},
  };
  for (const auto& j : kJoints) {
    EXPECT_NEAR(neutral_efficiency(j.y, j.form), j.value, 1e-12) << j.y;
    EXPECT_NEAR(neutral_efficiency(j.y * (1 + 1e-12), j.form), j.value, 1e-9) << j.y;
  }
  EXPECT_DOUBLE_EQ(neutral_efficiency(-1.0, NeutralForm::band), 0.0);
  EXPECT_DOUBLE_EQ(neutral_efficiency(1e6, NeutralForm::band), 0.0075);
}

TEST(NeutralEfficiency, ImpurityBandFormDropsToZeroAbove13600) {
  const double at = (97.0 - 0.007 * 13600.0) / 360.0;
  EXPECT_DOUBLE_EQ(neutral_efficiency(13600.0, NeutralForm::impurity_band), at);
  EXPECT_DOUBLE_EQ(neutral_efficiency(13600.5, NeutralForm::impurity_band), 0.0);
  EXPECT_GT(neutral_efficiency(13600.5, NeutralForm::band), 0.0);
}

TEST(NeutralSum, WeightsEachKindAndDropsATinySum) {
  const double eps[6] = {2.0, 10.0, 0.0, -1.0, 46.0, 1.0};
  const double P[6] = {1.0, 2.0, 5.0, 7.0, 3.0, 0.0};
  // e = 1: f(2) = 0.8, f(10) = 2, f(0) = 0, f(-1) = 0, f(46) = 1.
  EXPECT_NEAR(neutral_sum(eps, P, 1.0, NeutralForm::band), 0.8 + 4.0 + 3.0, 1e-12);
  const double tiny[6] = {1e-81, 0, 0, 0, 0, 0};
  EXPECT_EQ(neutral_sum(eps, tiny, 1.0, NeutralForm::band), 0.0);
}
