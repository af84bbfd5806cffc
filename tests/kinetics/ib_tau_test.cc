#include "kinetics/ib_tau.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/kinetics/integrators.h"

namespace {

// A band of mass 0.3 at 10 K with every mechanism's constant set to a plain
// value; each test switches on the mechanisms it checks.
struct TauCase {
  KinRun run;
  KinConstants k;
  IbConstants c;
  IbTauBand band;
  TauCase(const char* tab, int ib_corr) {
    run.s.tab = tab;
    run.tab = mechanism_flags(tab);
    run.xmode = make_xsec_mode("BORN", 1e-4);
    run.s.B = 0.5;
    k.T = 10.0;
    k.epso = 17.0;
    k.epso2 = 289.0;
    k.b.rdeb = 2e-6;
    k.disw = 0.2;
    k.pze = 5.0;
    k.acoe = 3.0;
    k.poc = 0.7;
    k.pom = 0.4;
    k.poc2 = 0.02;
    k.pom2 = 0.03;
    k.nqc = 2.0;
    k.nqm = 3.0;
    c = make_ib_constants(0.3, run, k);
    set_ib_born(k.born, c, ib_corr);
    band.zw2 = 6.0;
    band.yref = 1.5;
    band.ib_corr = ib_corr;
  }
  double tau(double x) const { return tau_ib(x, run, k, c, band); }
};

// The constants carry the physical constants: the screening parameter is
// (2 k r_D)^2 per unit of reduced energy, 8 m0 kB/hbar^2 = 9.0471e11 cm^-2 K^-1;
// the field term is (e B/m)^2; the velocity scale sqrt(2 kB T/m); and the
// Born wave-vector measure k12*kq_ib is the reduced energy itself.
TEST(IbConstants, CarryThePhysicalConstants) {
  const double m0 = 9.1093837015e-31, kB = 1.380649e-23, hbar = 1.054571817e-34,
               e = 1.602176634e-19;
  TauCase t("TOTL", 0);
  const double mb = 0.3, T = 10.0, rdeb = 2e-6;
  EXPECT_NEAR(t.c.bscr_ib / (rdeb * rdeb * mb * T * 8 * m0 * kB / (hbar * hbar) * 1e-4), 1.0, 1e-6);
  EXPECT_NEAR(t.c.mB_ib / std::pow(e / m0 * 0.5 / mb, 2), 1.0, 1e-4);
  EXPECT_NEAR(t.c.v_ib / (100 * std::sqrt(2 * kB * T / (mb * m0))), 1.0, 1e-5);
  EXPECT_NEAR(t.c.k12_ib * t.c.kq_ib, 1.0, 1e-4);
  // Born group of the band.
  EXPECT_EQ(t.k.born.kq_ib, t.c.kq_ib);
  EXPECT_EQ(t.k.born.bscr_ib, t.c.bscr_ib);
  EXPECT_EQ(t.k.born.afac_ib, t.c.afac_ib);
}

TEST(IbConstants, HeavyBandTakesTheLimitingPolarPrefactor) {
  TauCase t("TOTL", 0);
  const IbConstants light = make_ib_constants(40.0, t.run, t.k);
  const IbConstants heavy = make_ib_constants(40.5, t.run, t.k);
  EXPECT_DOUBLE_EQ(light.poc_ib, std::sqrt(40.0 / t.run.s.tetdc) * 0.7 * 2.0);
  EXPECT_DOUBLE_EQ(light.pom_ib, std::sqrt(40.0 / t.run.s.tetdm) * 0.4 * 3.0);
  EXPECT_DOUBLE_EQ(heavy.poc_ib, 0.02 * 2.0);
  EXPECT_DOUBLE_EQ(heavy.pom_ib, 0.03 * 3.0);
}

// Screened acoustic factor against its integral over the scattering angle,
// xi = q^2/(2k)^2: s-like bands D = 4 Int xi^3/(xi + 1/h)^2, p-like bands the
// same with the overlap 1 - 3 xi + 3 xi^2; piezoelectric E = 2 Int xi^2/(xi + 1/h)^2.
TEST(IbTau, ScreeningFactorsMatchTheirAngularIntegrals) {
  for (double h : {2.5e-4, 1e-3, 0.05, 0.0999, 0.1, 0.7, 3.0, 40.0, 1e4}) {
    const double a = 1.0 / h;
    const double Ds = simpson([&](double x) { return 4 * x * x * x / ((x + a) * (x + a)); }, 0, 1, 100000);
    const double Dp = simpson(
        [&](double x) { return 4 * x * x * x * (1 - 3 * x + 3 * x * x) / ((x + a) * (x + a)); }, 0, 1, 100000);
    const double E = simpson([&](double x) { return 2 * x * x / ((x + a) * (x + a)); }, 0, 1, 100000);
    // Below h ~ 1e-3 the s-like closed form loses digits to cancellation.
    const double tol_s = h < 2e-3 ? 0.05 : 1e-7;
    EXPECT_NEAR(ib_acoustic_factor(h, 0) / Ds, 1.0, tol_s) << h;
    // The acceptor-like factor is the p-like integral at every screening.
    EXPECT_NEAR(ib_acoustic_factor(h, 1) / Dp, 1.0, 1e-7) << h;
    if (h >= 1e-3) {
      EXPECT_NEAR(ib_piezo_factor(h) / E, 1.0, 1e-6) << h;
    }
  }
  // The switches of the s-like factor at its two ends.
  EXPECT_EQ(ib_acoustic_factor(1.9e-4, 0), 3e-8);
  EXPECT_EQ(ib_acoustic_factor(6.1e6, 0), 2.0);
  EXPECT_NE(ib_acoustic_factor(5.9e6, 0), 2.0);
  EXPECT_NEAR(ib_acoustic_factor(5.9e6, 0), 2.0, 1e-5);
}

TEST(IbTau, SingleMechanismsAtTheirClosedForms) {
  const double x = 0.8;
  {
    TauCase t("DISO", 0);
    EXPECT_DOUBLE_EQ(t.tau(x), 1.0 / (2 * t.c.dis_ib * std::sqrt(x)));
  }
  for (int corr : {0, 1}) {
    TauCase t("ACOU", corr);
    const double h = x * t.c.bscr_ib;
    EXPECT_DOUBLE_EQ(t.tau(x), 1.0 / (t.c.ac_ib * std::sqrt(x) * ib_acoustic_factor(h, corr)));
  }
  {
    TauCase t("PIEZ", 1);
    const double h = x * t.c.bscr_ib;
    EXPECT_DOUBLE_EQ(t.tau(x), std::sqrt(x) / (t.c.pz_ib * ib_piezo_factor(h)));
  }
}

// In the Born approximation a double-charged center scatters as four single
// ones (rate ~ Z^2, the same screening at the same wave vector).
TEST(IbTau, DoubleChargedCentersScatterFourTimesAsStrongly) {
  TauCase one("CHAC", 0);
  one.k.ph = 1e14;
  one.k.natt = 2e14;
  one.k.nrep = 3e14;
  TauCase two("CHAC", 0);
  two.k.nd2 = 1.5e14;
  for (double x : {0.01, 0.3, 2.0}) EXPECT_NEAR(two.tau(x) / one.tau(x), 1.0, 1e-12) << x;
}

TEST(IbTau, NeutralCentersHalvedForAcceptorBands) {
  for (int corr : {0, 1}) {
    TauCase t("NEUT", corr);
    t.k.zDs1 = 20.0;
    t.k.nnDs1 = 1e10;
    t.k.zAp1 = 5000.0;
    t.k.nnAp1 = 1e12;
    const double x = 0.5;  // level ratios 40 and 10000
    const double S = (82.0 - 40.0) / 36.0 * 1e10 + (97.0 - 0.007 * 10000.0) / 360.0 * 1e12;
    EXPECT_NEAR(t.tau(x) * S * t.c.cneu_ib * (corr ? 0.5 : 1.0), 1.0, 1e-13) << corr;
    // A slow carrier (ratio above 13600) is not scattered at all: no rate, tau = 1e100.
    t.k.nnDs1 = 0.0;
    EXPECT_EQ(t.tau(5000.0 / 13601.0), 1e100);
  }
  EXPECT_EQ(ib_neutral_phi(-1.0), 0.0);
  EXPECT_DOUBLE_EQ(ib_neutral_phi(13600.0), (97.0 - 0.007 * 13600.0) / 360.0);
  EXPECT_EQ(ib_neutral_phi(13600.5), 0.0);
  EXPECT_DOUBLE_EQ(ib_neutral_phi(1000.0), (18.0 - 10.0) * 0.03125);
}

// The upper half mirrors the lower: the rates see the energy from the nearer
// edge; only the phonon occupation of the polar term keeps the energy itself.
TEST(IbTau, UpperHalfMirrorsTheLowerHalf) {
  TauCase all("TOTL", 1);
  all.k.ph = 1e14;
  all.k.zDs1 = 3.0;
  all.k.nnDs1 = 1e12;
  all.run.tab.polr = false;
  all.run.tab.totl = false;
  all.run.tab.diso = all.run.tab.chac = all.run.tab.acou = all.run.tab.piez = all.run.tab.neut = true;
  for (double y : {6.1, 8.0, 11.5}) EXPECT_EQ(all.tau(y), all.tau(12.0 - y)) << y;
  // Energies at the edge itself carry no rate worth forming.
  EXPECT_EQ(all.tau(5e-9), 1e-40);
  EXPECT_EQ(all.tau(12.0 - 5e-9), 1e-40);
}

}  // namespace
