#include <cmath>

#include <gtest/gtest.h>

#include "taucalc/rates.h"
#include "tests/taucalc/tau_fixture.h"

namespace {

struct DsFixture : TauFixture {
  DsBandCoef db;
  DsFixture() { set_dsband_coefficients(s, tc, db); }
  void redo() {
    rebuild();
    set_dsband_coefficients(s, tc, db);
  }
  double tau(const char* tab, double z, DsBandParts* out = nullptr) {
    DsBandParts p;
    const double t = tau_dsband(z, mechanism_flags(tab), tc, db, p);
    if (out) *out = p;
    return t;
  }
};

}  // namespace

// In a parabolic band the screened deformation-potential rate is the
// unscreened one times 4 Int_0^1 t^3/(t + 1/c)^2 dt and the piezoelectric one
// times 2 Int_0^1 t^2/(t + 1/c)^2 dt (t = (q/2k)^2, c = (2 k rdeb)^2).
TEST(TauDsband, AcousticAndPiezoelectricAloneAreTheirScreeningIntegrals) {
  DsFixture f;
  for (double rdeb : {3e-7, 3e-6, 3e-5}) {
    f.b.rdeb = rdeb;
    f.redo();
    for (double frac : {0.1, 0.5, 1.0}) {
      const double z = frac * f.db.zw2, c = f.db.bc.bscr_ib * z, a = 1 / c;
      const double pac = 4 * simpson([&](double t) { return t * t * t / ((t + a) * (t + a)); }, 0, 1);
      const double ppz = 2 * simpson([&](double t) { return t * t / ((t + a) * (t + a)); }, 0, 1);
      EXPECT_NEAR(f.tau("ACOU", z) * f.db.Cac_b * std::sqrt(z) * pac, 1.0, 1e-6) << rdeb << " " << z;
      EXPECT_NEAR(f.tau("PIEZ", z) * f.db.Cpz_b / std::sqrt(z) * ppz, 1.0, 1e-6) << rdeb << " " << z;
    }
  }
}

TEST(TauDsband, DisorderAloneGrowsWithTheRootOfTheEnergy) {
  DsFixture f;
  for (double z : {0.01, 0.05, 0.1}) {
    const double W = 2 * std::sqrt(f.b.mbDs1 * f.b.T) * 2.0433e13 * f.b.mbDs1 * f.smp.U2 * std::sqrt(z);
    EXPECT_NEAR(f.tau("DISO", z) * W, 1.0, 1e-12) << z;
  }
}

TEST(TauDsband, StatesMirrorAboutTheMiddleOfTheBandWithoutPolarPhonons) {
  DsFixture f;
  const double zw = f.db.zw;
  ASSERT_GT(zw, 0.0);
  for (const char* tab : {"ACOU", "PIEZ", "CHAC", "NEUT", "DISO"}) {
    for (double z : {0.05 * zw, 0.3 * zw, 0.45 * zw}) {
      const double t = f.tau(tab, z);
      EXPECT_NEAR(f.tau(tab, zw - z), t, 1e-12 * t) << tab << z;
    }
    EXPECT_EQ(f.tau(tab, 0.0), 0.0);
    EXPECT_EQ(f.tau(tab, zw), 0.0);
  }
  // The polar Fermi factors see the true energy, so the mirror breaks there.
  EXPECT_NE(f.tau("POLR", 0.3 * zw), f.tau("POLR", 0.7 * zw));
  EXPECT_EQ(f.tau("ACOU", 5.9e-9), 0.0);
  EXPECT_GT(f.tau("ACOU", 6e-9), 0.0);
}

TEST(TauDsband, WithoutJibcTheBandsOwnDonorsDoNotScatter) {
  DsFixture f;
  f.s.jibc = 0;
  f.redo();
  EXPECT_DOUBLE_EQ(f.db.Np, f.b.pdd11 + f.b.pdd12 + f.b.pdp1);
  EXPECT_EQ(f.db.Pneu[0], 0.0);
  const double z = 0.5 * f.db.zw2;
  const double tion0 = f.tau("CHAC", z), tneu0 = f.tau("NEUT", z);
  f.s.jibc = 1;
  f.redo();
  EXPECT_DOUBLE_EQ(f.db.Np, f.tc.Np);
  EXPECT_GT(f.db.Pneu[0], 0.0);
  EXPECT_LT(f.tau("CHAC", z), tion0);
  EXPECT_LT(f.tau("NEUT", z), tneu0);
}

TEST(TauDsband, NeutralEfficiencyOfTheBandEndsAbove13600) {
  DsFixture f;
  f.s.jibc = 1;
  f.b.Asn1 = f.b.Ddn1 = f.b.Adn1 = f.b.Dp1n = f.b.Ap1n = 0.0;
  f.redo();
  const double z = 0.5 * f.db.zw2;
  const double eps_at = 13600.0 * z;
  f.b.e1Ds = -eps_at * f.b.kt;
  f.redo();
  const double W = 23.15348 / f.b.mbDs1 * f.b.rDs1 * f.b.dsn1 * (97 - 0.007 * 13600) / 360;
  EXPECT_NEAR(f.tau("NEUT", z) * W, 1.0, 1e-9);
  f.b.e1Ds = -1.001 * eps_at * f.b.kt;
  f.redo();
  EXPECT_EQ(f.tau("NEUT", z), 1e100);
}

// Unscreened LO absorption by a non-degenerate band: each mode gives
// ln((sqrt(z + th) + sqrt(z))/(sqrt(z + th) - sqrt(z))); a band of 0.15 kT
// cannot emit.
TEST(TauDsband, PolarAloneIsTheFroehlichAbsorptionLogarithm) {
  DsFixture f;
  f.b.rdeb = 1e-2;
  f.b.eta1 = -60.0;
  f.redo();
  for (double frac : {0.2, 0.5, 0.9}) {
    const double z = frac * f.db.zw2, sz = std::sqrt(z);
    auto mode = [&](double th, double C) {
      return std::sqrt(th / z) * C * std::log((std::sqrt(z + th) + sz) / (std::sqrt(z + th) - sz));
    };
    const double W = mode(f.tc.tcT, f.db.Cpo_c) + mode(f.tc.tmT, f.db.Cpo_m);
    EXPECT_NEAR(f.tau("POLR", z) * W, 1.0, 1e-5) << z;
  }
}

TEST(DsbandRow, ATemperatureWithoutMobileCarriersGivesTAndZeros) {
  DsFixture f;
  f.b.ds1mp = 6e-5;
  f.b.ds1mn = 4e-5;  // 1e-4 in all: not mobile
  f.rebuild();
  const DsBandRow row = dsband_row(f.s, mechanism_flags("TOTL"), f.tc);
  EXPECT_EQ(row.T, f.b.T);
  const double v[] = {row.zbfs, row.zw2, row.tion1_4, row.tpol1_4, row.taubw1_8, row.taubw1_4, row.taubw1_2};
  for (double x : v) EXPECT_EQ(x, 0.0);
}

TEST(DsbandRow, ValuesAtTheEighthQuarterAndMiddleOfTheBand) {
  DsFixture f;
  DsBandRow row = dsband_row(f.s, mechanism_flags("ACOU"), f.tc);
  EXPECT_DOUBLE_EQ(row.zbfs, f.b.ebDs1 / f.b.kt);
  EXPECT_DOUBLE_EQ(row.zw2, 0.5 * f.b.wds1 / f.b.kt);
  EXPECT_EQ(row.taubw1_8, f.tau("ACOU", 0.25 * row.zw2));
  EXPECT_EQ(row.taubw1_2, f.tau("ACOU", row.zw2));
  EXPECT_EQ(row.tion1_4, 1e300);  // switched off
  EXPECT_EQ(row.tpol1_4, 1e300);
  row = dsband_row(f.s, mechanism_flags("TOTL"), f.tc);
  DsBandParts p;
  EXPECT_EQ(row.taubw1_4, f.tau("TOTL", 0.5 * row.zw2, &p));
  EXPECT_EQ(row.tion1_4, 1 / p.W_ion);
  EXPECT_EQ(row.tpol1_4, 1 / p.W_po);
}

TEST(DsbandCoef, HeavyBandTakesTheAlloyCouplingScaledToEachMode) {
  DsFixture f;
  const double tetdc = f.s.tetdc, tetdm = f.s.tetdm;
  EXPECT_DOUBLE_EQ(f.db.Cpo_c, std::sqrt(0.5 / tetdc) * f.tc.Fc * f.tc.Nc);
  f.b.mbDs1 = 50.0;
  f.redo();
  EXPECT_DOUBLE_EQ(f.db.Cpo_c, std::sqrt(20.1 / tetdc) * f.tc.Fx * f.tc.Nc);
  EXPECT_DOUBLE_EQ(f.db.Cpo_m, std::sqrt(20.1 / tetdm) * f.tc.Fx * f.tc.Nm);
}
