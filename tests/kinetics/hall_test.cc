#include "kinetics/hall.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct HallFixture {
  KinRun run;
  KinConstants k;
  KinResults r;
  HallFixture(double B, double sT) {
    run.s.B = B;
    k.sT = sT;
  }
};

// Results of one electron band from its integrals K140, K141, K251, formed
// as the band routine forms them.
void electron_band(KinResults& r, double sT, double K140, double K141, double K251) {
  r.cec = sT * 5.717666948e18 * K140;
  r.mhn2 = 2.0 * K141;
  r.mhn1 = -2.0 * K251;
}

void expect_no_hall(const KinResults& r, double sigmB = 0.0) {
  EXPECT_EQ(r.R_H, kHallSentinel);
  EXPECT_EQ(r.mob_Hall, kHallSentinel);
  EXPECT_EQ(r.RHsig0, kHallSentinel);
  EXPECT_EQ(r.nhall, 0.0);
  EXPECT_EQ(r.sigmB, sigmB);
  for (double v : {r.cecB, r.cedsB, r.chasB, r.cedpB, r.chapB}) EXPECT_EQ(v, 0.0);
}

TEST(HallCombine, NoConductionGivesTheSentinelAndNoEarlierFieldValues) {
  HallFixture f(0.01, 10.0);
  // What an earlier temperature left in the record must not reach this row.
  f.r.cecB = f.r.cedsB = f.r.chasB = f.r.cedpB = f.r.chapB = f.r.sigmB = 5.0;
  f.r.R_H = f.r.nhall = 7.0;
  f.r.mhh2 = 1.0;
  EXPECT_FALSE(hall_combine(f.run, f.k, f.r));
  expect_no_hall(f.r);
  EXPECT_EQ(f.r.condh, 0.0);
  EXPECT_EQ(f.r.sigm0, 0.0);
}

// No field integral: no Hall coefficient and no field columns.
TEST(HallCombine, NoFieldIntegralStopsWithTheSentinel) {
  HallFixture f(0.01, 10.0);
  f.r.cecB = 5.0;
  electron_band(f.r, 10.0, 1e-15, 0.0, 1e-20);
  EXPECT_TRUE(hall_combine(f.run, f.k, f.r));
  expect_no_hall(f.r, 0.0);
}

// However few the carriers, a band that conducts has its Hall coefficient:
// an undoped wide-gap sample at low T (about 1e-3 electrons per cm^3, a
// conductivity near 1e-22 S/m and below) is the Drude band of its carriers,
// R_H sigm0 the Hall mobility. A Hall coefficient that overflows (a field
// conductivity near the bottom of the range of a double) keeps the sentinel.
TEST(HallCombine, FewCarriersConductWithTheirHallCoefficient) {
  HallFixture f(0.0, 10.0);
  const double K = 1e-42, K251 = 1e-48;
  electron_band(f.r, 10.0, K, K, K251);
  ASSERT_TRUE(hall_combine(f.run, f.k, f.r));
  EXPECT_LT(f.r.sigm0, 1e-22);
  const double mob = -K251 / K * 1.758820088e11;
  EXPECT_NEAR(f.r.mob_Hall / mob, 1.0, 1e-15);
  EXPECT_NEAR(f.r.RHsig0 / mob, 1.0, 1e-15);
  EXPECT_NEAR(f.r.sigmB / f.r.sigm0, 1.0, 1e-15);
  EXPECT_NEAR(f.r.nhall * std::fabs(f.r.R_H), 6.2415093e12, 1e-3);

  HallFixture g(0.0, 10.0);
  electron_band(g.r, 10.0, 1e-320, 1e-320, 1e-300);
  ASSERT_TRUE(hall_combine(g.run, g.k, g.r));
  EXPECT_GT(g.r.sigm0, 0.0);
  EXPECT_TRUE(std::isfinite(g.r.mob_Hall));
  EXPECT_EQ(g.r.R_H, kHallSentinel);
  EXPECT_EQ(g.r.RHsig0, kHallSentinel);
  EXPECT_EQ(g.r.nhall, 0.0);
}

TEST(HallCombine, OneBandWithoutFieldIsTheDrudePicture) {
  // B = 0: J = 1 and the conductivity in the field is the zero-field one, so
  // R_H sigm0 is the Hall mobility and nhall = 1/(e R_H); the Hall mobility is
  // e/m0 times the ratio of the Hall to the field integral (negative: electrons).
  HallFixture f(0.0, 8.774964387392123);  // sqrt(77)
  const double K = 2.5e-17, K251 = 3.0e-22;
  electron_band(f.r, f.k.sT, K, K, K251);
  ASSERT_TRUE(hall_combine(f.run, f.k, f.r));
  EXPECT_NEAR(f.r.sigmB / f.r.cec, 1.0, 1e-15);
  EXPECT_NEAR(f.r.cecB / f.r.cec, 1.0, 1e-15);
  const double mob = -K251 / K * 1.758820088e11;
  EXPECT_NEAR(f.r.mob_Hall / mob, 1.0, 1e-15);
  EXPECT_NEAR(f.r.RHsig0 / mob, 1.0, 1e-15);
  EXPECT_LT(f.r.R_H, 0.0);
  EXPECT_NEAR(f.r.nhall * 1.602176634e-19 * std::fabs(f.r.R_H) * 1e6, 1.0, 1e-7);
}

TEST(HallCombine, FieldRestoresTheConductivityByOnePlusMuBSquared) {
  // mu_H B = 1 doubles the field conductivity over 2.86e18 sT (2 K141).
  const double K = 1e-17, K251 = 2e-23;
  const double mob = K251 / K * 1.758820088e11;
  HallFixture f(1.0 / mob, 3.0);
  electron_band(f.r, 3.0, K, K, K251);
  ASSERT_TRUE(hall_combine(f.run, f.k, f.r));
  EXPECT_NEAR(f.r.sigmB / (2.0 * 2.858833474e18 * 3.0 * 2.0 * K), 1.0, 1e-14);
}

TEST(HallCombine, OverflowingFieldConductivityIsCapped) {
  HallFixture f(1e150, 10.0);
  electron_band(f.r, 10.0, 1e-15, 1e-15, 1e-20);
  ASSERT_TRUE(hall_combine(f.run, f.k, f.r));
  for (double v : {f.r.sigmB, f.r.cecB, f.r.cedsB, f.r.chasB, f.r.cedpB, f.r.chapB})
    EXPECT_EQ(v, 1e300);
  EXPECT_EQ(f.r.R_H, f.r.mob_Hall / 1e300);
  EXPECT_DOUBLE_EQ(f.r.nhall * std::fabs(f.r.R_H), 6.2415093e12);
  // A weaker Hall mobility under the capped field conductivity: R_H so small
  // that 1/R_H overflows gives no Hall concentration, not an infinite one.
  HallFixture g(1e155, 10.0);
  electron_band(g.r, 10.0, 1e-15, 1e-15, 1e-23);
  ASSERT_TRUE(hall_combine(g.run, g.k, g.r));
  ASSERT_EQ(g.r.sigmB, 1e300);
  EXPECT_EQ(g.r.nhall, 0.0);
}

TEST(HallCombine, CompensatedHallVoltageDefinesNoHallConcentration) {
  HallFixture f(0.01, 10.0);
  electron_band(f.r, 10.0, 1e-15, 1e-15, 1e-20);
  f.r.chh = f.r.cec;
  f.r.mhh2 = f.r.mhn2;
  f.r.mhh1 = -f.r.mhn1;
  ASSERT_TRUE(hall_combine(f.run, f.k, f.r));
  EXPECT_EQ(f.r.mob_Hall, 0.0);
  EXPECT_EQ(f.r.R_H, 0.0);
  EXPECT_EQ(f.r.nhall, 0.0);
}

}  // namespace
