#include "solver/band.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A sample of x = 0.2 with the preparation program's default band inputs.
SampleParams sample_x02() {
  SampleParams p;
  p.xc = 0.2;
  p.Epcv = 7.056e-15 / 3.809772e-16;
  p.Del = 1.042;
  p.Aprime = -0.65;
  p.M = -4.78;
  p.LMN = 6.6358;
  p.Lprime = -6.6548;
  p.dv20 = (2 * p.Lprime + p.M) / 3 - 0.2 * p.LMN;
  p.mhh = 0.40769;
  p.Ds = 1e15;
  p.As = 2e15;
  p.Dp1 = 3e14;
  p.Ap1 = 4e14;
  p.eDp10 = -0.05;
  p.eAp10 = 0.03;
  return p;
}

BandState band_with_eps(const SampleParams& p, double eps) {
  BandState b;
  b.epso300K = eps;
  b.mhh32 = std::pow(p.mhh, 1.5);
  return b;
}

}  // namespace

TEST(Band, GapOfPointTwoAtLiquidNitrogen) {
  const SampleParams p = sample_x02();
  BandState b = band_with_eps(p, 18.12);
  band_at_temperature(p, 77.0, b);
  EXPECT_NEAR(b.Eg, 0.082973, 5e-7);
  EXPECT_EQ(b.T, 77.0);
  EXPECT_NEAR(b.kt, 77.0 * 8.6173324e-05, 1e-18);
  EXPECT_NEAR(b.bet1, b.Eg / b.kt, 1e-12);
}

TEST(Band, KaneMassAndLightHoleMassForAnOpenGap) {
  const SampleParams p = sample_x02();
  BandState b = band_with_eps(p, 18.12);
  band_at_temperature(p, 77.0, b);
  // Kane two-band-plus-split-off mass: m0/m = 1 + A' + Ep (Eg + 2D/3) / (Eg (Eg + D)).
  const double Eg = b.Eg, D = p.Del, Ep = p.Epcv;
  const double inv_mass = 1 + p.Aprime + Ep * (Eg + 2 * D / 3) / (Eg * (Eg + D));
  EXPECT_NEAR(b.meo, 1 / inv_mass, 1e-12);
  EXPECT_GT(b.meo, 0.004);
  EXPECT_LT(b.meo, 0.01);
  // Light holes: m = r / (1 - r dv20) with r = Eg / (2 Ep/3 - Eg).
  const double r = Eg / (2 * Ep / 3 - Eg);
  EXPECT_NEAR(b.mlohb, r / (1 - r * p.dv20), 1e-12);
  EXPECT_NEAR(b.mlohb32, std::pow(b.mlohb, 1.5), 1e-14);
}

TEST(Band, SemimetalGapGivesTinyEdgeMass) {
  SampleParams p = sample_x02();
  p.xc = 0.1;  // Eg = -0.1145 eV at 4.2 K
  BandState b = band_with_eps(p, 19.06);
  band_at_temperature(p, 4.2, b);
  EXPECT_LT(b.Eg, 0.0);
  EXPECT_EQ(b.d, 100000.0);
  EXPECT_EQ(b.meo, 1e-5);
  EXPECT_TRUE(std::isfinite(b.beta_c));
  EXPECT_TRUE(std::isfinite(b.deD));
}

struct DeepRadiusCase {
  double eDp10, eAp10;
  bool donor_sentinel, acceptor_sentinel;
};

TEST(Band, DeepCenterRadii) {
  // For a hydrogen-like state a_B * E_R = 13.6 eV * 5.29177e-9 cm / eps whatever
  // the mass, so the deep radii follow from the level depth alone.
  const DeepRadiusCase cases[] = {
      {-0.05, 0.03, false, false}, {0.0, 0.0, true, true},
      {0.01, -0.02, true, true},   {-1e-9, 1e-9, false, false},
  };
  const double eps = 18.12;
  for (const auto& c : cases) {
    SampleParams p = sample_x02();
    p.eDp10 = c.eDp10;
    p.eAp10 = c.eAp10;
    BandState b = band_with_eps(p, eps);
    band_at_temperature(p, 77.0, b);
    const double aE = 13.6 * 5.29177e-9 / eps;
    if (c.donor_sentinel)
      EXPECT_EQ(b.rb0dp1, 1000.0) << c.eDp10;
    else
      EXPECT_NEAR(b.rb0dp1, aE / -c.eDp10, aE / -c.eDp10 * 1e-12) << c.eDp10;
    if (c.acceptor_sentinel)
      EXPECT_EQ(b.rb0ap1, 1000.0) << c.eAp10;
    else
      EXPECT_NEAR(b.rb0ap1, aE / c.eAp10, aE / c.eAp10 * 1e-12) << c.eAp10;
  }
}

TEST(Band, ShallowRadiiTimesRydbergsAreFixedByThePermittivity) {
  // Hydrogen-like states: a_B * E_R = e^2/(2 eps) whatever the mass, and the
  // acceptor ground state scales its energy up by the factor its radius
  // shrinks by.
  const SampleParams p = sample_x02();
  for (double eps : {17.0, 18.12}) {
    BandState b = band_with_eps(p, eps);
    band_at_temperature(p, 77.0, b);
    const double aE = 13.6 * 5.29177e-9 / eps;
    EXPECT_NEAR(b.rb0d * b.deD / aE, 1, 1e-14) << eps;
    EXPECT_NEAR(b.rb0a * b.eApu / aE, 1, 1e-14) << eps;
    EXPECT_NEAR(b.rb0ao * b.eAo / aE, 1, 1e-14) << eps;
    EXPECT_NEAR(b.eApu, 13.6 * p.mhh / (eps * eps), 1e-15) << eps;
  }
}

TEST(Band, UsesThePermittivityItIsGivenAndTheUpdateFollowsT) {
  const SampleParams p = sample_x02();
  BandState b = band_with_eps(p, 17.0);
  band_at_temperature(p, 150.0, b);
  EXPECT_NEAR(b.deD, 13.6 * b.meo / (17.0 * 17.0), 1e-15);
  EXPECT_NEAR(b.epsT, 17.0 * 150.0, 1e-9);
  EXPECT_NEAR(b.gamma_k, 5.1045540940874e-07 / 17.0, 1e-20);
  const double deD = b.deD;
  update_permittivity(p, b);
  EXPECT_NE(b.epso300K, 17.0);
  EXPECT_EQ(b.deD, deD);  // the band values keep the previous permittivity
}

TEST(Band, PermittivityAtRoomTemperatureAndAtZero) {
  for (double xc : {0.0, 0.2, 0.22, 0.3, 1.0}) {
    SampleParams p;
    p.xc = xc;
    BandState b;
    b.T = 300.0;
    update_permittivity(p, b);
    EXPECT_NEAR(b.epso300K, 20.0 - 9.4 * xc, 1e-12) << xc;
    b.T = 0.0;
    update_permittivity(p, b);
    EXPECT_NEAR(b.epso300K, 20.0 - (20.0 - 9.81316) * xc, 1e-12) << xc;
  }
}

TEST(Band, DensityOfStatesPrefactorFromConstants) {
  // 4 pi (2 m0 k T / h^2)^(3/2) in cm-3 from the SI constants.
  const double m0 = 9.1093837015e-31, k = 1.380649e-23, h = 6.62607015e-34;
  const double T = 100.0;
  const double expected = 4 * M_PI * std::pow(2 * m0 * k * T / (h * h), 1.5) * 1e-6;
  const SampleParams p = sample_x02();
  BandState b = band_with_eps(p, 18.12);
  band_at_temperature(p, T, b);
  EXPECT_NEAR(b.qm032 / expected, 1.0, 1e-6);
  EXPECT_NEAR(b.qmhh32, b.qm032 * std::pow(p.mhh, 1.5), b.qmhh32 * 1e-12);
  EXPECT_NEAR(b.qmet32, b.qm032 * std::pow(b.meo, 1.5), b.qmet32 * 1e-12);
  EXPECT_NEAR(b.qmlh32, b.qm032 * std::pow(b.mlohb, 1.5), b.qmlh32 * 1e-12);
  // Ds = 1e15 lies far above the Mott density of x = 0.2: only the share bDs
  // of the donors still forms the Ds band.
  EXPECT_NEAR(b.ds_r, 0.4231421877e15 * b.bDs, b.ds_r * 1e-12);
  EXPECT_LT(b.bDs, 1e-3);
}
