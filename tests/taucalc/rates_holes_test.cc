#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "taucalc/rates.h"
#include "tests/taucalc/tau_fixture.h"
#include "tests/test_support.h"

namespace {

struct HoleFixture : TauFixture {
  HoleCoef hh, lh;
  HoleFixture() { coef(); }
  void redo() {
    rebuild();
    coef();
  }
  void coef() {
    set_hole_coefficients(smp.mhh, tc, hh);
    set_hole_coefficients(b.mlohb, tc, lh);
  }
  double heavy(const char* tab, double x, HeavyParts* out = nullptr) {
    HeavyParts p;
    const double t = tau_heavy(x, mechanism_flags(tab), tc, hh, p);
    if (out) *out = p;
    return t;
  }
  double light(const char* tab, double x, LightParts* out = nullptr) {
    LightParts p;
    const double t = tau_light(x, mechanism_flags(tab), tc, lh, p);
    if (out) *out = p;
    return t;
  }
  double gam(double x) const { return x * (1 + b.beta_lh * x); }
  double dgam(double x) const { return 1 + 2 * b.beta_lh * x; }
  // The heavy-hole-like share 2 (Del/kT - x)^2/DNL of the light hole at x.
  double share(double x) const {
    const double D = tc.D, G = b.bet1, Ia = 2.0 / 3.0 * D - x;
    const double hw = smp.Epcv * b.mlohb / b.kt * gam(x) * (Ia / (G + x)) * (Ia / (G + x));
    return 2 * (D - x) * (D - x) / (hw + 2.0 / 9.0 * D * D + Ia * Ia);
  }
};

}  // namespace

TEST(TauHoles, EnergyBelowTheFloorGives1eMinus40) {
  HoleFixture f;
  EXPECT_EQ(f.heavy("TOTL", 7.9e-9), 1e-40);
  EXPECT_EQ(f.light("TOTL", 7.9e-9), 1e-40);
  EXPECT_GT(f.heavy("TOTL", 8e-9), 1e-40);
  EXPECT_GT(f.light("TOTL", 8e-9), 1e-40);
}

// Under strong screening (b < 0.03) the heavy holes scatter on acoustic
// phonons by the parabolic law 1/tau = sqrt(x) mhh^1.5 Dh^2 T^1.5 * const/c_av
// times the screened intraband factor, plus the same law in the light-hole
// band with its factor: both go as L^2 (the interband one is no longer
// switched off there) and the light band's share is small.
TEST(TauHoles, HeavyAcousticAloneIsTheParabolicDeformationPotentialLaw) {
  HoleFixture f;
  f.b.rdeb = 1e-8;
  f.redo();
  const double ml = f.b.mlohb;
  for (double x : {0.5, 2.0, 3.5}) {
    ASSERT_LT(f.hh.bscr_v * x, 0.03);
    HeavyParts p;
    const double tau = f.heavy("ACOU", x, &p);
    // Strong screening: the factor 4 Int xi^3 (1 - 3 xi + 3 xi^2)/(xi + 1/L)^2
    // of the p-like overlap goes as 0.6 L^2 (1 - O(L)).
    const double L = f.hh.bscr_v * x;
    EXPECT_NEAR(p.FacHH / (0.6 * L * L), 1.0, 0.1) << x;
    EXPECT_GT(p.FacHL, 0.0) << x;
    EXPECT_LT(p.FacHL, p.FacHH) << x;
    const double C = f.smp.Dh * f.smp.Dh * 208357730.0 / f.tc.cav * std::pow(77.0, 1.5);
    const double W = (std::sqrt(x) * std::pow(0.55, 1.5) * p.FacHH +
                      std::sqrt(f.gam(x)) * ml * std::sqrt(ml) * f.dgam(x) * p.FacHL) * C;
    EXPECT_NEAR(tau * W, 1.0, 1e-12) << x;
    EXPECT_LT(std::sqrt(f.gam(x)) * ml * std::sqrt(ml) * f.dgam(x) * p.FacHL * C, 1e-3 * W) << x;
  }
}

// Under strong screening (b < 0.03) the heavy-hole Coulomb factor is
// Int_0^1 xi (1 - 3 xi + 3 xi^2)/(xi + 1/b)^2 dxi -> b^2/4 and the interband
// one, (1/r) Int_0^2 y^2 (2 - y)/(y + c)^2 dy with c -> 2/(b sqrt(r)), tends to
// b^2/3 times the weight aRL/4: 1/tau = Ch1 Q4 (FccHH/sqrt(x) + r^1.5 gamma'
// FccHL/sqrt(gamma))/(x sqrt(mhh)) with every center counted by the square of
// its charge.
TEST(TauHoles, HeavyChargedCentersAloneUnderStrongScreening) {
  HoleFixture f;
  f.b.rdeb = 1e-8;
  f.redo();
  const AllDataBlock& b = f.b;
  const double Q4 = 4 * (b.pDd2_2 + b.nAd2_2) + b.pdo + b.pdp1 + b.pdd11 + b.pdd12 + b.nao + b.nap1 +
                    b.nad11 + b.nad12;
  const double r = b.mlohb / 0.55, D = f.tc.D;
  for (double x : {0.5, 2.0, 3.5}) {
    HeavyParts p;
    const double tau = f.heavy("CHAC", x, &p);
    const double L = f.hh.bscr_v * x;
    EXPECT_NEAR(p.FccHH / (L * L / 4.0), 1.0, 0.1) << x;
    const double Ia = 2.0 / 3.0 * D - x, G = b.bet1;
    const double DNL = f.smp.Epcv * b.mlohb / b.kt * f.gam(x) * (Ia / (G + x)) * (Ia / (G + x)) +
                       2.0 / 9.0 * D * D + Ia * Ia;
    const double aRL = 2.0 * (D - x) * (D - x) / DNL;
    EXPECT_NEAR(p.FccHL / (aRL / 4.0 * L * L / 3.0), 1.0, 0.1) << x;
    const double W = 2.41484796166 / (f.tc.epso * f.tc.epso * std::pow(77.0, 1.5)) * Q4 /
                     (x * std::sqrt(0.55)) *
                     (p.FccHH / std::sqrt(x) + r * std::sqrt(r) * f.dgam(x) * p.FccHL / std::sqrt(f.gam(x)));
    EXPECT_NEAR(tau * W, 1.0, 1e-12) << x;
  }
}

// Without screening (s -> 0) and for a non-degenerate gas (the hole Fermi
// level -met1 60 kT above the valence-band edge, in the gap) the polar factor
// of the heavy holes is ln((a1 + 1)/(a1 - 1)) for absorption and, above the
// phonon energy, exp(th) ln((1 + a2)/(1 - a2)) for emission.
TEST(TauHoles, HeavyPolarAloneIsTheFroehlichLogarithm) {
  HoleFixture f;
  f.b.rdeb = 1e-2;
  f.b.met1 = 60.0;
  f.redo();
  const double th = f.tc.thT, E0 = std::exp(th);
  for (double x : {0.5, 2.0, 6.0}) {
    const double a1 = std::sqrt(1 + th / x);
    double F = std::log((a1 + 1) / (a1 - 1));
    if (x > th) {
      const double a2 = std::sqrt(1 - th / x);
      F += E0 * std::log((1 + a2) / (1 - a2));
    }
    const double A = std::sqrt(th / f.smp.theta) * f.tc.Fx * f.smp.w0 / (E0 - 1) * 0.5;
    // Into the light band: unscreened, overlap (aRL/4) sin^2, weight 1 - cos,
    // F' = (1/2) Int_0^2 y^2 (2 - y)/(y + e) dy with e = (k' - k)^2/(2 k k').
    auto into_light = [&](double z) {
      if (z <= 0) return 0.0;
      const double m = std::sqrt(f.b.mlohb * f.gam(z) / (0.55 * x)), e = (m - 1) * (m - 1) / (2 * m);
      const double Fi = 0.5 * simpson([&](double y) { return y * y * (2 - y) / (y + e); }, 0, 2);
      return f.b.mlohb * f.dgam(z) / std::sqrt(0.55 * x) * f.share(x) * 0.25 * Fi;
    };
    const double W = A * std::sqrt(0.55 / x) * F + A * (into_light(x + th) + E0 * into_light(x - th));
    HeavyParts p;
    EXPECT_NEAR(f.heavy("POLR", x, &p) * W, 1.0, 1e-6) << x;
    EXPECT_EQ(p.FpoHHm == 0.0, x < th) << x;
  }
}

// Unscreened non-polar optical overlaps are 2: the rate becomes the textbook
// N sqrt(x + th) + (N + 1) sqrt(x - th) in each final band (non-degenerate
// gas), the light band with its non-parabolic density of states.
TEST(TauHoles, NonPolarOpticalAloneWithoutScreening) {
  HoleFixture f;
  f.b.rdeb = 1e-2;
  f.b.met1 = 60.0;
  f.redo();
  const double th = f.tc.thT, N = 1 / std::expm1(th), E0 = std::exp(th);
  const double mh = 0.55, ml = f.b.mlohb;
  const double C = std::sqrt(77.0) * f.smp.Dop * f.smp.Dop * f.smp.w0 / f.tc.cav * 0.0007957424346 * N;
  for (double x : {0.5, 6.0}) {
    auto light_dos = [&](double e) { return std::sqrt(f.gam(e)) * f.dgam(e); };
    double heavy_final = 2 * std::sqrt(x + th), light_final = 2 * light_dos(x + th);
    if (x > th) {
      heavy_final += 2 * E0 * std::sqrt(x - th);
      light_final += 2 * E0 * light_dos(x - th);
    }
    const double Wh = (std::pow(ml / mh, 1.5) * light_final + heavy_final) * C * std::pow(mh, 1.5);
    const double Wl = (std::pow(mh / ml, 1.5) * heavy_final + light_final) * C * std::pow(ml, 1.5);
    HeavyParts hp;
    LightParts lp;
    EXPECT_NEAR(f.heavy("NPOL", x, &hp) * Wh, 1.0, 1e-5) << x;
    EXPECT_NEAR(f.light("NPOL", x, &lp) * Wl, 1.0, 1e-5) << x;
    EXPECT_NEAR(hp.FnopHHp, 2.0, 1e-5);
    EXPECT_NEAR(lp.FnopLHp, 2.0, 1e-5);
  }
}

TEST(TauHoles, EmissionOverlapsVanishBelowThePhononEnergy) {
  HoleFixture f;
  const double th = f.tc.thT;
  HeavyParts hp;
  LightParts lp;
  f.heavy("TOTL", 0.9 * th, &hp);
  f.light("TOTL", 0.9 * th, &lp);
  EXPECT_GT(hp.FnopHHp, 0.0);
  EXPECT_EQ(hp.FnopHHm + hp.FnopHLm + hp.FpoHHm, 0.0);
  EXPECT_EQ(lp.FnopLLm + lp.FnopLHm, 0.0);
  // At the threshold itself the emitted hole is at rest: no term, no 0/0.
  EXPECT_TRUE(std::isfinite(f.heavy("TOTL", th, &hp)));
  EXPECT_TRUE(std::isfinite(f.light("TOTL", th, &lp)));
  f.heavy("TOTL", 1.5 * th, &hp);
  f.light("TOTL", 1.5 * th, &lp);
  EXPECT_GT(hp.FnopHHm, 0.0);
  EXPECT_GT(hp.FpoHHm, 0.0);
  EXPECT_GT(lp.FnopLLm, 0.0);
}

// Alloy disorder of the holes takes the valence-band potential dedish (its
// rate goes as dedish^2, and dedis of the electrons plays no part), alone as
// in the total; heavy holes scatter within their band with the average
// (1/2) Int y (1 + 3 cos^2)/4 dy and into the light band with (aRL/4) sin^2.
// Light holes have a polar rate of their own, emission only above the phonon.
TEST(TauHoles, AlloyDisorderAndLightPolarRatesOfBothBands) {
  HoleFixture f;
  const double x = 2.0;
  auto avg = [](auto G) { return 0.5 * simpson([&](double y) { return y * G(y); }, 0, 2); };
  const double hh = avg([](double y) { return (1 + 3 * (1 - y) * (1 - y)) / 4; });
  const double hl = avg([](double y) { return y * (2 - y); });
  const double W = 2 * 2.0433e13 * std::sqrt(77.0) * f.smp.U2h *
                   (std::pow(0.55, 1.5) * std::sqrt(x) * hh +
                    std::pow(f.b.mlohb, 1.5) * std::sqrt(f.gam(x)) * f.dgam(x) * f.share(x) * 0.25 * hl);
  HeavyParts hp;
  EXPECT_NEAR(f.heavy("DISO", x) * W, 1.0, 1e-9);
  f.heavy("TOTL", x, &hp);
  EXPECT_NEAR(hp.W_dis / W, 1.0, 1e-9);
  LightParts lp, lp2;
  const double light = 1 / f.light("DISO", x, &lp);
  EXPECT_GT(lp.FdiLH, 0.0);
  EXPECT_LT(lp.FdiLH, 2.0);
  f.s.dedis = 3.2;
  f.s.dedish = 2.0 * f.s.dedish;
  f.redo();
  EXPECT_NEAR(f.heavy("DISO", x) * 4 * W, 1.0, 1e-9);
  EXPECT_NEAR(light / (1 / f.light("DISO", x)), 0.25, 1e-9);
  for (double z : {0.5, 6.0}) {
    const double tau = f.light("POLR", z, &lp2);
    EXPECT_GT(tau, 0.0);
    EXPECT_LT(tau, 1e-9);
    EXPECT_GT(lp2.FpoLHp, 0.0);
    EXPECT_EQ(lp2.FpoLHm == 0.0, z < f.tc.thT) << z;
  }
}

// The cluster rate borrows the charged-center bracket, which only the
// charged term computes: asked for alone it is 0 and the time is 1e100.
TEST(TauHoles, FluctuationsAloneGiveNoRate) {
  HoleFixture f;
  HeavyParts hp;
  LightParts lp;
  EXPECT_EQ(f.heavy("FLUC", 2.0, &hp), 1e100);
  EXPECT_EQ(f.light("FLUC", 2.0, &lp), 1e100);
  EXPECT_EQ(hp.W_fl, 0.0);
  EXPECT_EQ(lp.W_fl, 0.0);
  f.heavy("TOTL", 2.0, &hp);
  f.light("TOTL", 2.0, &lp);
  EXPECT_GT(hp.W_fl, 0.0);
  EXPECT_GT(lp.W_fl, 0.0);
  // With the charged term on, the cluster rate is the screened Coulomb rate
  // of Nfl clusters weighted by 4 q2 + q1, halved for holes.
  const double x = 2.0;
  const double Wh = f.tc.Nfl * 550569.47 / std::sqrt(0.55 / 77.0) * std::sqrt(x) * f.hh.afac_v / (x * x) *
                    hp.FccHH * f.hh.aB_v * f.hh.aB_v / 0.28 * (4 * f.tc.q2 + f.tc.q1) * 0.5;
  EXPECT_NEAR(hp.W_fl / Wh, 1.0, 1e-12);
  const HeavyRow row = heavy_row(mechanism_flags("FLUC"), f.tc);
  EXPECT_EQ(row.t2, 1e100);
  EXPECT_EQ(row.tflHH, 1e200);
  EXPECT_EQ(row.FccHH, 0.0);
}

// Intraband brackets are overlap integrals over t = (q/2k)^2 with the
// squared overlap A2 + L cos + K cos^2 of the band's states (forward overlap
// 1): heavy holes are p-like, (1 + 3 cos^2)/4; a light hole mixes heavy-like,
// spin-orbit and conduction-band parts with Kane weights Fl, Gl, Hl.
TEST(TauHoles, IntrabandBracketsAreTheirOverlapIntegrals) {
  HoleFixture f;
  for (double rdeb : {1e-6, 3e-6, 2e-5}) {
    f.b.rdeb = rdeb;
    f.redo();
    for (double x : {0.5, 2.0, 6.0}) {
      const double D = f.tc.D, G = f.b.bet1, Ia = 2.0 / 3.0 * D - x;
      const double hw = f.smp.Epcv * f.b.mlohb / f.b.kt * f.gam(x) * (Ia / (G + x)) * (Ia / (G + x));
      const double DNL = hw + 2.0 / 9.0 * D * D + Ia * Ia;
      const double Fl = Ia * Ia / DNL, Gl = 2.0 / 9.0 * D * D / DNL, Hl = hw / DNL;
      const double I = std::sqrt(2 * Fl * Gl);
      const double A2 = (2 * Fl + Gl / 4 - I) * Gl + Hl * Hl, L = 2 * (Fl + Gl) * Hl;
      const double K = (0.75 * Gl + I) * Gl + Fl * Fl;
      auto light = [&](double t) { return A2 + L * (1 - 2 * t) + K * (1 - 2 * t) * (1 - 2 * t); };
      const double bl = f.lh.bscr_v * f.gam(x), al = 1 / bl;
      LightParts lp;
      f.light("TOTL", x, &lp);
      const double ac = 4 * simpson([&](double t) { return t * light(t) * (t / (t + al)) * (t / (t + al)); }, 0, 1);
      const double cc = simpson_peaked([&](double t) { return t * light(t) / ((t + al) * (t + al)); }, al);
      EXPECT_NEAR(lp.FacLL, ac, 1e-6 * ac) << rdeb << " " << x;
      EXPECT_NEAR(lp.FccLL, cc, 1e-6 * cc) << rdeb << " " << x;

      const double bh = f.hh.bscr_v * x, ah = 1 / bh;
      auto heavy = [](double t) { return (1 + 3 * (1 - 2 * t) * (1 - 2 * t)) / 4; };
      const double ch = simpson_peaked([&](double t) { return t * heavy(t) / ((t + ah) * (t + ah)); }, ah);
      HeavyParts hp;
      f.heavy("TOTL", x, &hp);
      EXPECT_NEAR(hp.FccHH, std::max(1.0, ch), 1e-6 * ch) << rdeb << " " << x;
    }
  }
}

TEST(TauHoles, HeavyIntrabandAcousticFactorIsBelowOneAndZeroWhenOff) {
  HoleFixture f;
  for (double rdeb : {1e-7, 3e-6, 1e-4}) {
    f.b.rdeb = rdeb;
    f.redo();
    HeavyParts p;
    f.heavy("TOTL", 2.0, &p);
    EXPECT_GT(p.FacHH, 0.0) << rdeb;
    EXPECT_LT(p.FacHH, 1.0) << rdeb;
    f.heavy("CHAC", 2.0, &p);
    EXPECT_EQ(p.FacHH, 0.0);
    EXPECT_EQ(p.W_ac, 0.0);
  }
}

TEST(TauHoles, NeutralCentersUseTheFormThatEndsAbove13600) {
  HoleFixture f;
  f.b.dsn1 = f.b.Ddn1 = f.b.Adn1 = f.b.Dp1n = f.b.Ap1n = 0.0;
  f.b.e1As = 20.0 * f.b.kt;
  f.redo();
  const double x = 2.0;  // eps/x = 10: efficiency 2
  EXPECT_NEAR(f.heavy("NEUT", x) * 23.153483 / 0.55 * f.b.rAs1 * f.b.Asn1 * 2.0, 1.0, 1e-12);
  EXPECT_NEAR(f.light("NEUT", x) * 23.153483 / f.b.mlohb * f.b.rAs1 * f.b.Asn1 * 2.0, 1.0, 1e-12);
  f.b.e1As = 13601.0 * x * f.b.kt;
  f.redo();
  EXPECT_EQ(f.heavy("NEUT", x), 1e100);
}

TEST(HoleRows, ReciprocalsOfSwitchedOffRatesAre1e200) {
  HoleFixture f;
  const HeavyRow h = heavy_row(mechanism_flags("ACOU"), f.tc);
  HeavyParts p;
  EXPECT_EQ(h.t2, f.heavy("ACOU", 2.0, &p));
  EXPECT_EQ(h.tdefHH, 1 / p.W_ac);
  for (double v : {h.tflHH, h.tionHH, h.tnpolHH, h.tpolHH, h.tneuHH, h.tdisHH}) EXPECT_EQ(v, 1e200);
  EXPECT_EQ(h.FacHH, p.FacHH);
  const LightRow l = light_row(mechanism_flags("DISO"), f.tc);
  LightParts lp;
  f.light("DISO", 2.0, &lp);
  EXPECT_EQ(l.tdisLH, 1 / lp.W_dis);
  EXPECT_EQ(l.tdefLH, 1e200);
  EXPECT_EQ(l.FdiLH, lp.FdiLH);
  EXPECT_EQ(l.T, 77.0);
  EXPECT_EQ(l.kt, f.b.kt);
}

// A Kane weight DNL_ that is not positive has no light-hole state to scatter
// into: the program stops with 200 after its message and a key.
TEST(TauHoles, NonPositiveKaneWeightStopsWith200) {
  HoleFixture f;
  f.h.Epcv = -1e6;
  f.redo();
  struct Band { const char* fmt; bool heavy; };
  for (const Band band : {Band{kHeavyDnlStop, true}, Band{kLightDnlStop, false}}) {
    const Stop s = stopped_by([&] {
      if (band.heavy) f.heavy("TOTL", 2.0); else f.light("TOTL", 2.0);
    });
    EXPECT_EQ(s.code, 200);
    EXPECT_TRUE(s.key_wait);
    // The console text: the message, and the line end after the key.
    const std::string text = s.message + "\n";
    const std::string head(band.fmt, std::strstr(band.fmt, "DNL_=") + 5 - band.fmt);
    ASSERT_EQ(text.compare(0, head.size(), head), 0) << text;
    EXPECT_NE(text.find(", T=77.0000, epkan=-1.000000e+06. \t\t\t   Надо DNL_>0!\n\n!!! STOP... Press any key.\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.back(), '\n');
  }
}
