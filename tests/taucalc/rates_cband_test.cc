#include <cmath>

#include <gtest/gtest.h>

#include "taucalc/rates.h"
#include "tests/taucalc/tau_fixture.h"

namespace {

const char* const kSingle[] = {"NEUT", "CHAC", "PIEZ", "ACOU", "DISO", "FLUC", "NPOL", "POLR"};

double kane_g(const TauCoefficients& tc, double x) { return x * (1 + tc.blk.beta_c * x); }

// Without spin-orbit coupling (Del = 0) the conduction-band state is
// sqrt(H)|s> + sqrt(F)|p>, H = (G + x)/(2x + G), F = x/(2x + G), and the
// squared overlap of two states at angle theta is (H + F cos(theta))^2.
struct TwoBand {
  double H, F;
  double overlap(double t) const {
    const double c = H + F * (1 - 2 * t);
    return c * c;
  }
};
TwoBand two_band(const TauCoefficients& tc, double x) {
  const double G = tc.blk.bet1;
  return {(G + x) / (2 * x + G), x / (2 * x + G)};
}

}  // namespace

TEST(TauCband, TotalIsTheSumOfTheMechanismsEachSwitchedOnAlone) {
  TauFixture f;
  CBandCoef cb;
  set_cband_coefficients(f.s, f.tc, cb);
  for (double x : {0.5, 2.0, 6.0}) {
    CBandParts all, one;
    const double tau = tau_cband(x, mechanism_flags("TOTL"), f.tc, cb, all);
    double sum = 0;
    for (const char* w : kSingle) {
      const double t1 = tau_cband(x, mechanism_flags(w), f.tc, cb, one);
      if (std::string(w) == "NPOL") {
        EXPECT_EQ(t1, 1e100);  // no non-polar optical scattering in the conduction band
        continue;
      }
      ASSERT_LT(t1, 1e100) << w;
      sum += 1 / t1;
    }
    EXPECT_NEAR(1 / tau, sum, 1e-12 * sum) << x;
    // Each part of the total is the part computed alone.
    CBandParts p;
    tau_cband(x, mechanism_flags("ACOU"), f.tc, cb, p);
    EXPECT_EQ(p.W_ac, all.W_ac);
    EXPECT_EQ(p.W_ion + p.W_pz + p.W_fl + p.W_dis + p.W_neu + p.W_po, 0.0);
    tau_cband(x, mechanism_flags("FLUC"), f.tc, cb, p);
    EXPECT_EQ(p.W_fl, all.W_fl);
  }
}

// Screened deformation-potential scattering: the rate is the unscreened
// prefactor times 4 Int_0^1 t overlap(t) (t/(t + 1/c))^2 dt, t = (q/2k)^2,
// c = (2 k rdeb)^2; alloy disorder, a point-like potential, is unscreened.
TEST(TauCband, AcousticAndDisorderAloneAreTheirOverlapIntegrals) {
  TauFixture f;
  f.h.Del = 0.0;
  for (double rdeb : {3e-7, 3e-6, 1e-4}) {
    f.b.rdeb = rdeb;
    f.rebuild();
    CBandCoef cb;
    set_cband_coefficients(f.s, f.tc, cb);
    for (double x : {0.5, 2.0, 6.0}) {
      const double g = kane_g(f.tc, x), c = cb.bc.bscr * g, a = 1 / c;
      const double e = 1 + 2 * f.tc.blk.beta_c * x;
      const TwoBand k = two_band(f.tc, x);
      const double bac = 4 * simpson([&](double t) { return t * k.overlap(t) * (t / (t + a)) * (t / (t + a)); }, 0, 1);
      const double bdis = 4 * simpson([&](double t) { return t * k.overlap(t); }, 0, 1);
      CBandParts p;
      const double tau_ac = tau_cband(x, mechanism_flags("ACOU"), f.tc, cb, p);
      // Weak screening: the closed form cancels terms of order 1/c^3.
      EXPECT_NEAR(tau_ac * cb.Cac_c * std::sqrt(g) * bac, 1.0, 1e-6) << rdeb << " " << x;
      const double tau_dis = tau_cband(x, mechanism_flags("DISO"), f.tc, cb, p);
      EXPECT_NEAR(tau_dis * cb.Cdis_c * e * std::sqrt(g) * bdis, 1.0, 1e-9) << rdeb << " " << x;
    }
  }
}

// Clusters of charged centers scatter like screened Coulomb centers: the
// Brooks-Herring integral Int_0^1 t overlap(t)/(t + 1/c)^2 dt, times
// ((1 + 2 beta x)/g)^2 from the Kane band.
TEST(TauCband, FluctuationsAloneAreTheScreenedCoulombIntegral) {
  TauFixture f;
  f.h.Del = 0.0;
  for (double rdeb : {3e-7, 3e-6, 3e-5}) {
    f.b.rdeb = rdeb;
    f.rebuild();
    CBandCoef cb;
    set_cband_coefficients(f.s, f.tc, cb);
    for (double x : {0.5, 2.0, 6.0}) {
      const double g = kane_g(f.tc, x), a = 1 / (cb.bc.bscr * g), e = 1 + 2 * f.tc.blk.beta_c * x;
      const TwoBand k = two_band(f.tc, x);
      const double bh = simpson_peaked([&](double t) { return t * k.overlap(t) / ((t + a) * (t + a)); }, a);
      const double W = f.tc.Nfl * (cb.Cion_c * std::sqrt(g) / e) * bh * (e / g) * (e / g) * cb.bc.afac *
                       (cb.aBe * cb.aBe / 0.28) * (4 * f.tc.q2 + f.tc.q1);
      CBandParts p;
      EXPECT_NEAR(tau_cband(x, mechanism_flags("FLUC"), f.tc, cb, p) * W, 1.0, 1e-6)
          << rdeb << " " << x;
    }
  }
}

// The piezoelectric bracket in the form the rate uses, with the two-band
// overlap coefficients A2 = H^2, L = 2FH, K = F^2.
TEST(TauCband, PiezoelectricAloneFollowsItsBracket) {
  TauFixture f;
  f.h.Del = 0.0;
  f.rebuild();
  CBandCoef cb;
  set_cband_coefficients(f.s, f.tc, cb);
  for (double x : {0.5, 2.0, 6.0}) {
    const double g = kane_g(f.tc, x), c = cb.bc.bscr * g, s = 4 / c, fc = 1 + c;
    const double r = std::log1p(c) / c;
    const TwoBand k = two_band(f.tc, x);
    const double A2 = k.H * k.H, L = 2 * k.F * k.H, K = k.F * k.F, N = 2 * K;
    const double P = ((3 / c + 1) * K + L) * (8 / c) + 2.0 / 3.0 * K + 2 * A2 -
                     ((s + 3) * N + 3 * L + 1) * 4 * r + (((1 / c + 1) * N + L) * (2 / c) + 1) * (2 / fc);
    CBandParts p;
    const double tau = tau_cband(x, mechanism_flags("PIEZ"), f.tc, cb, p);
    EXPECT_NEAR(tau * std::max(P, 4e-8) * cb.Cpz_c / std::sqrt(g), 1.0, 1e-9) << x;
  }
}

// Polar optical scattering of a non-degenerate gas without screening: each
// mode absorbs with ln((sqrt(x + th) + sqrt(x))/(sqrt(x + th) - sqrt(x))) and,
// above the phonon energy th, emits with exp(th) ln((sqrt(x) + sqrt(x - th))/(sqrt(x) - sqrt(x - th))).
TEST(TauCband, PolarAloneIsTheFroehlichLogarithmOfBothModes) {
  struct Case { double T, x; };
  const Case kCases[] = {{77, 0.5}, {77, 2.0}, {77, 2.8}, {77, 6.0}, {300, 0.2}, {300, 3.0}};
  for (const auto& cs : kCases) {
    TauFixture f;
    f.b.T = cs.T;
    f.b.kt = 8.617333e-5 * cs.T;
    f.b.rdeb = 1e-2;
    f.b.eta1 = -60.0;
    f.rebuild();
    CBandCoef cb;
    set_cband_coefficients(f.s, f.tc, cb);
    const double x = cs.x;
    auto mode = [&](double th, double E, double TPO) {
      const double sx = std::sqrt(x);
      double F = std::log((std::sqrt(x + th) + sx) / (std::sqrt(x + th) - sx));
      if (x > th) F += E * std::log((sx + std::sqrt(x - th)) / (sx - std::sqrt(x - th)));
      const double high_t = th < 2.264 ? std::sqrt(th) * 0.66477 : 1.0;
      return std::sqrt(th / x) * TPO * F * high_t;
    };
    const double W = mode(f.tc.tcT, f.tc.Ec, cb.TPO_CdTe) + mode(f.tc.tmT, f.tc.Em, cb.TPO_HgTe);
    CBandParts p;
    const double tau = tau_cband(x, mechanism_flags("POLR"), f.tc, cb, p);
    EXPECT_NEAR(tau * W, 1.0, 2e-5) << cs.T << " " << x;
    EXPECT_DOUBLE_EQ(p.W_po, 1 / tau);
  }
  // The printed prefactors: sqrt(m/Theta) times the Froehlich coupling times
  // the phonon frequency, number and share of the mode.
  TauFixture f;
  CBandCoef cb;
  set_cband_coefficients(f.s, f.tc, cb);
  const double tetdc = f.s.tetdc;
  const double Nq = 1 / std::expm1(tetdc / 77.0);
  EXPECT_NEAR(cb.TPO_CdTe,
              std::sqrt(0.0075 / tetdc) * 397.353 * (1 / 7.13 - 1 / f.tc.epso_CdTe) * tetdc * 1.309193e11 * Nq * 0.22,
              1e-6 * cb.TPO_CdTe);
}

TEST(TauCband, NeutralAloneFollowsTheEfficiencyOfEachCenter) {
  TauFixture f;
  f.b.Asn1 = f.b.Ddn1 = f.b.Adn1 = f.b.Dp1n = f.b.Ap1n = 0.0;
  f.b.e1Ds = -20.0 * f.b.kt;  // eps = 20
  f.rebuild();
  CBandCoef cb;
  set_cband_coefficients(f.s, f.tc, cb);
  struct Case { double x, eff; };
  const Case kCases[] = {{10.0, 0.8}, {2.0, 2.0}, {0.5, (82.0 - 40.0) / 36.0}, {40.0, 0.2}};
  for (const auto& c : kCases) {
    const double e = 1 + 2 * f.b.beta_c * c.x;
    const double W = 23.15348 / f.b.meo / e * f.b.rDs1 * f.b.dsn1 * c.eff;
    CBandParts p;
    EXPECT_NEAR(tau_cband(c.x, mechanism_flags("NEUT"), f.tc, cb, p) * W, 1.0, 1e-12) << c.x;
  }
  f.b.dsn1 = 0.0;
  f.rebuild();
  CBandParts p;
  EXPECT_EQ(tau_cband(2.0, mechanism_flags("NEUT"), f.tc, cb, p), 1e100);
}

TEST(TauCband, PositiveCentersAndHolesAttractNegativeCentersRepel) {
  TauFixture f;
  f.b.pDd2_2 = f.b.nAd2_2 = 0.0;
  f.b.pdp1 = f.b.pdd11 = f.b.pdd12 = f.b.nap1 = f.b.nad11 = f.b.nad12 = 0.0;
  f.b.phhmob = f.b.phhloc = 0.0;
  f.b.nao = 0.0;
  f.rebuild();
  CBandCoef cb;
  set_cband_coefficients(f.s, f.tc, cb);
  CBandParts p;
  const double x = 0.01;  // slow electrons, where the partial waves tell the two signs apart
  tau_cband(x, mechanism_flags("CHAC"), f.tc, cb, p);
  const double W_pos = p.W_ion;
  f.b.nao = f.b.pdo;
  f.b.pdo = 0.0;
  f.rebuild();
  tau_cband(x, mechanism_flags("CHAC"), f.tc, cb, p);
  const a1_pair a = a1_charged(cb.bc, cb.mode, 0, cb.R1c, kane_g(f.tc, x) * cb.kscale_c, 1.0);
  ASSERT_NE(a.repuls, a.attract);
  EXPECT_NEAR(p.W_ion / W_pos, a.repuls / a.attract, 1e-12);
}

TEST(TauCband, EnergyBelowTheFloorGivesZero) {
  TauFixture f;
  CBandCoef cb;
  set_cband_coefficients(f.s, f.tc, cb);
  CBandParts p;
  EXPECT_EQ(tau_cband(0.99e-10, mechanism_flags("TOTL"), f.tc, cb, p), 0.0);
  const double at = tau_cband(1e-10, mechanism_flags("TOTL"), f.tc, cb, p);
  EXPECT_GT(at, 0.0);
  EXPECT_TRUE(std::isfinite(at));
}

TEST(CbandRow, SwitchedOffRatesShowAs1e300) {
  TauFixture f;
  f.s.tab = "ACOU";
  CBandRow row = cband_row(f.s, mechanism_flags(f.s.tab), f.tc);
  EXPECT_EQ(row.tion_05kT, 1e300);
  EXPECT_EQ(row.tion_2kT, 1e300);
  EXPECT_EQ(row.tpol_2kT, 1e300);
  EXPECT_EQ(row.Fpoct, 0.0);
  EXPECT_LT(row.t2, 1e100);
  row = cband_row(f.s, mechanism_flags("TOTL"), f.tc);
  CBandCoef cb;
  set_cband_coefficients(f.s, f.tc, cb);
  CBandParts p;
  EXPECT_EQ(row.t2, tau_cband(2.0, mechanism_flags("TOTL"), f.tc, cb, p));
  EXPECT_EQ(row.tion_2kT, 1 / p.W_ion);
  EXPECT_EQ(row.tpol_2kT, 1 / p.W_po);
  EXPECT_EQ(row.T, 77.0);
  EXPECT_GT(row.Fpoct, 0.0);
}
