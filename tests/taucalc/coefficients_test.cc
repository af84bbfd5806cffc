#include <cmath>

#include <gtest/gtest.h>

#include "taucalc/rates.h"
#include "tests/taucalc/tau_fixture.h"

TEST(SampleConstants, AlloyValuesAtTheEndsOfTheComposition) {
  // x = 0 is HgTe and x = 1 CdTe: the mixed values become the pure ones.
  TauSettings s;
  AllDataHeader h = tau_header();
  TauSample smp;
  h.xc = 0.0;
  set_sample_constants(s, h, smp);
  EXPECT_DOUBLE_EQ(smp.epsin, kEpsinHgTe);
  EXPECT_DOUBLE_EQ(smp.Dc, s.dpmt);
  EXPECT_DOUBLE_EQ(smp.theta, s.tetdm);
  EXPECT_DOUBLE_EQ(smp.U2, 0.0);
  h.xc = 1.0;
  set_sample_constants(s, h, smp);
  EXPECT_NEAR(smp.epsin, kEpsinCdTe, 1e-12);
  EXPECT_DOUBLE_EQ(smp.Dh, s.dpcth);
  EXPECT_DOUBLE_EQ(smp.theta, s.tetdc);
  // U2 peaks at x = 1/2 with dedis^2/4.
  h.xc = 0.5;
  set_sample_constants(s, h, smp);
  EXPECT_DOUBLE_EQ(smp.U2, s.dedis * s.dedis / 4);
}

TEST(TauCoefficients, NegativeDeepCenterDensitiesCountAsZero) {
  TauFixture f;
  f.b.pdp1 = 0.0;
  f.b.nap1 = 0.0;
  f.rebuild();
  const TauCoefficients zero = f.tc;
  f.b.pdp1 = -4e14;
  f.b.nap1 = -2e14;
  f.rebuild();
  EXPECT_EQ(f.tc.blk.pdp1, 0.0);
  EXPECT_EQ(f.tc.blk.nap1, 0.0);
  EXPECT_EQ(f.tc.Np, zero.Np);
  EXPECT_EQ(f.tc.Nn, zero.Nn);
  EXPECT_EQ(f.tc.q1, zero.q1);
  const AllDataBlock& b = f.b;
  EXPECT_DOUBLE_EQ(zero.Np, b.pdd11 + b.pdo + b.pdd12);
  EXPECT_DOUBLE_EQ(zero.Nn, b.nad11 + b.nao + b.nad12);
}

TEST(TauCoefficients, ClusterRootsAreCubeRootsOfTheChargesInTheScreeningSphere) {
  TauFixture f;
  const double V = 4.0 / 3.0 * M_PI * std::pow(f.b.rdeb, 3);
  EXPECT_NEAR(f.tc.V, V, 1e-5 * V);
  EXPECT_NEAR(f.tc.q1, std::cbrt((f.tc.Np + f.tc.Nn) * f.tc.V), 1e-9 * f.tc.q1);
  EXPECT_NEAR(f.tc.q2, std::cbrt((f.b.pDd2_2 + f.b.nAd2_2) * f.tc.V), 1e-9 * f.tc.q2);
  EXPECT_DOUBLE_EQ(f.tc.Nfl, f.s.fnfl / f.tc.V);
  // Fewer than 1e-4 charges in the sphere: no fluctuation.
  f.b.rdeb = 1e-7;
  f.b.pDd2_2 = 1e11;
  f.b.nAd2_2 = 0.0;
  f.rebuild();
  EXPECT_LT((f.b.pDd2_2 + f.b.nAd2_2) * f.tc.V, 1e-4);
  EXPECT_EQ(f.tc.q2, 0.0);
}

TEST(TauCoefficients, IonizationEnergiesPositiveForBoundLevelsAndUnboundOnesDoNotScatter) {
  TauFixture f;
  for (int k = 0; k < 6; ++k) EXPECT_GT(f.tc.eps[k], 0.0) << k;
  EXPECT_DOUBLE_EQ(f.tc.eps[0], 0.0005 / f.b.kt);
  EXPECT_DOUBLE_EQ(f.tc.Pneu[1], f.b.rAs1 * f.b.Asn1);
  f.b.e1Ds = 0.001;  // a donor level above the band edge is merged into the band
  f.b.e1As = 0.0;
  f.rebuild();
  EXPECT_EQ(f.tc.Pneu[0], 0.0);
  EXPECT_EQ(f.tc.Pneu[1], 0.0);
  EXPECT_GT(f.tc.Pneu[2], 0.0);
}

TEST(TauCoefficients, FroehlichCouplingsAreTheDielectricDifferences) {
  // 1/(eps_inf*eps_0/(eps_0 - eps_inf)) = 1/eps_inf - 1/eps_0.
  TauFixture f;
  EXPECT_NEAR(f.tc.Fm, 397.353 * (1 / 15.2 - 1 / 20.0), 1e-12);
  EXPECT_NEAR(f.tc.Fc, 397.353 * (1 / 7.13 - 1 / f.tc.epso_CdTe), 1e-12);
  EXPECT_NEAR(f.tc.Fx, 397.353 * (1 / f.smp.epsin - 1 / f.tc.epso), 1e-12);
  // The alloy's static constant interpolates between HgTe (20) and CdTe.
  EXPECT_NEAR(f.tc.epso, 0.78 * 20.0 + 0.22 * f.tc.epso_CdTe, 1e-12);
  // Phonon numbers: Nc = w_c * x / (exp(Theta_c/T) - 1).
  const double tetdc = f.s.tetdc;
  EXPECT_NEAR(f.tc.Nc, tetdc * 1.309193e11 * 0.22 / std::expm1(tetdc / 77.0), 1e-6 * f.tc.Nc);
}
