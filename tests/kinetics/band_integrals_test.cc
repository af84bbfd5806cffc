#include "kinetics/band_integrals.h"
#include "kinetics/constants.h"
#include "tests/kinetics/integrators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Relaxation time tau = a^r, the classic power laws of scattering theory
// (r = -1/2 acoustic phonons, r = 3/2 ionized impurities).
struct PowerTau {
  double r;
  long calls = 0;
  double operator()(double a) {
    ++calls;
    return std::pow(a, r);
  }
};

// A parabolic band with unit constants; eta far below the edge makes the gas
// non-degenerate, -df/dz = exp(eta - z) to 1e-9. zlow sits just above the
// 1e-8 cut so that the range starts at the edge; zhigh follows the Boltzmann
// tail to exp(-70).
BandSetup boltzmann_band(double mB) {
  BandSetup s;
  s.tb.parabolic = true;
  s.tb.dos = 1e9;  // compensates exp(eta) = 2e-9
  s.tb.tq = 1.0;
  s.tb.m = 1.0;
  s.tb.mB = mB;
  s.eta_b = -20.0;
  s.zlow = 2e-8;
  s.zhigh = s.eta_b + 70.0;
  s.gk_c = 0.001;
  s.gk_limit = 0.0025;  // no averaging
  s.rele = 1e-10;
  s.abserr = 0.0;
  return s;
}

struct HallFactorCase {
  double r, hall_factor;
};
const HallFactorCase kHallFactors[] = {
    {0.0, 1.0},
    {-0.5, 3.0 * M_PI / 8.0},
    {1.5, 315.0 * M_PI / 512.0},
};

// <tau^n> over a^(3/2) exp(-a): Gamma(5/2 + n r) exp(eta) (times dos tq).
double boltzmann_moment(double r, int n, double eta) {
  return std::tgamma(2.5 + n * r) * std::exp(eta);
}

TEST(BandIntegrals, ClassicHallFactorsOfPowerLawScattering) {
  for (const auto& c : kHallFactors) {
    const BandSetup s = boltzmann_band(0.0);
    PowerTau tau{c.r};
    const BandSums K = band_kinetic_integrals(s, tau);
    PowerTau one{0.0};
    const BandSums K0 = band_kinetic_integrals(s, one);
    ASSERT_FALSE(K.stopped);
    // Each integral against its Gamma-function value ...
    EXPECT_NEAR(K.K140 / (1e9 * boltzmann_moment(c.r, 1, s.eta_b)), 1.0, 1e-8) << c.r;
    EXPECT_NEAR(K.K251 / (1e9 * boltzmann_moment(c.r, 2, s.eta_b)), 1.0, 1e-8) << c.r;
    // ... and the Hall factor <tau^2><1>/<tau>^2 they make.
    EXPECT_NEAR(K.K251 * K0.K140 / (K.K140 * K.K140), c.hall_factor, 1e-8 * c.hall_factor)
        << c.r;
    // Without field the field integral is the conductivity integral.
    EXPECT_EQ(K.K141, K.K140) << c.r;
  }
}

// Weak field: 1/(1 + (mu B)^2) lowers the field integral below the
// conductivity integral. Two power laws have closed forms with mB = m:
// r = 0: K141 = K140/(1 + m); r = -1/2: Int a^2/(a + m) e^-a = 1 - m + m^2 e^m E1(m).
TEST(BandIntegrals, WeakFieldMagnetoresistanceAgainstClosedForms) {
  const double m = 1e-3;
  struct Case {
    double r, drop;
  };
  const Case cases[] = {
      {0.0, m / (1.0 + m)},
      {-0.5, m - m * m * std::exp(m) * -std::expint(-m)},
  };
  for (const auto& c : cases) {
    PowerTau tau{c.r};
    const BandSums K = band_kinetic_integrals(boltzmann_band(m), tau);
    EXPECT_NEAR((K.K140 - K.K141) / K.K140, c.drop, 1e-4 * c.drop) << c.r;
  }
}

// Gaussian average of G(a) = a over the band-edge fluctuation, t from -inf to
// T: Int (z - t gk) exp(-t^2) dt, by erf.
double averaged_linear(double z, double gk, double T) {
  return z * std::sqrt(M_PI) / 2.0 * (1.0 + std::erf(T)) + gk / 2.0 * std::exp(-T * T);
}

TEST(BandIntegrals, GaussianAverageOfALinearTransportFunction) {
  // tau = a^(-1/2) on a parabolic band makes G140 = a. The averaged energy
  // integral is checked against a Simpson sum of the erf form, the
  // normalised Gaussian from -inf up to the band edge t = z/gk.
  BandSetup s = boltzmann_band(0.0);
  s.tb.dos = 1.0;
  s.eta_b = 1.0;
  s.gk_c = 1.0;
  s.gk_limit = 0.0025;
  s.zlow = -0.8 * s.gk_c;
  s.zhigh = s.eta_b + 18.0;
  s.rele = 1e-9;
  PowerTau tau{-0.5};
  const double K = band_selector_integral<true>(s, kCond, tau);

  const int n = 20000;
  const double h = (s.zhigh - s.zlow) / n;
  double sum = 0.0;
  for (int i = 0; i <= n; ++i) {
    const double z = s.zlow + i * h;
    const double w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
    const double T = z / s.gk_c;
    sum += w * averaged_linear(z, s.gk_c, T) / std::sqrt(M_PI) /
           (2.0 * (1.0 + std::cosh(z - s.eta_b)));
  }
  const double expected = sum * h / 3.0;
  EXPECT_NEAR(K / expected, 1.0, 1e-7);
}

// A Fermi level far below the band: a Boltzmann gas of density ~ e^eta,
// whose integrals are the Boltzmann moments times e^eta however deep eta is,
// from just above the depth where the scaled form takes over (40 kT below the
// percolation level) to e^-700; they give no conduction only where e^eta times
// the moment leaves the range of a double.
TEST(BandIntegrals, FermiLevelFarBelowTheBandGivesItsBoltzmannIntegrals) {
  for (const auto& c : kHallFactors) {
    BandSetup s = boltzmann_band(0.0);
    s.tb.dos = 1.0;
    s.zhigh = 70.0;
    for (double eta : {-39.9, -40.1, -150.0, -700.0}) {
      s.eta_b = s.zlow + eta;
      PowerTau tau{c.r};
      const BandSums K = band_kinetic_integrals(s, tau);
      ASSERT_FALSE(K.stopped) << eta;
      const double e = std::exp(0.5 * s.eta_b);  // e^eta in two halves: e^-700 is subnormal
      EXPECT_NEAR(K.K140 / e / e / std::tgamma(2.5 + c.r), 1.0, 1e-7) << c.r << " " << eta;
      EXPECT_NEAR(K.K251 / e / e / std::tgamma(2.5 + 2.0 * c.r), 1.0, 1e-7) << c.r << " " << eta;
    }
    s.eta_b = -1500.0;
    PowerTau tau{c.r};
    const BandSums K = band_kinetic_integrals(s, tau);
    EXPECT_TRUE(K.stopped);
    EXPECT_EQ(K.K140, 0.0);
  }
}

TEST(BandIntegrals, UnscatteredCarrierAndHallNanGetTheirLargeValues) {
  TransportBand tb;
  tb.dos = tb.tq = tb.m = 1.0;
  tb.mB = 1.0;
  auto free_flight = [](double) { return 1e100; };
  for (Selector sel : {kCond, kField, kHall})
    EXPECT_EQ(transport_value(tb, sel, 1.0, free_flight), 1e280);
  // A band without states (dos = 0) and without mass: 0 times an infinite
  // mobility is not a number; the Hall function takes its large value.
  TransportBand empty;
  auto tau = [](double) { return 1.0; };
  EXPECT_EQ(transport_value(empty, kHall, 1.0, tau), 1e260);
  // A not-a-number relaxation time stays one.
  auto nan_tau = [](double) { return std::nan(""); };
  EXPECT_TRUE(std::isnan(transport_value(tb, kCond, 1.0, nan_tau)));
}

TEST(BandIntegrals, NonParabolicTransportFunctionAgainstKaneForm) {
  // Electrons: G140 = sqrt(gamma) dos f (gamma tq / f^2) tau with the Kane
  // dispersion gamma = a(1 + beta a) and f = 1 + 2 beta a; in the field the
  // mobility carries the velocity mass f.
  TransportBand tb;
  tb.beta = 0.3;
  tb.f2 = 0.6;
  tb.dos = 2.0;
  tb.tq = 0.5;
  tb.m = 0.25;
  tb.mB = 0.1;
  auto tau = [](double) { return 3.0; };
  const double a = 2.0, gamma = 2.0 * 1.6, f = 2.2;
  const double g140 = std::sqrt(gamma) * 2.0 * f * gamma * 0.5 / (f * f) * 3.0;
  const double mu = 3.0 / f;
  EXPECT_NEAR(transport_value(tb, kCond, a, tau), g140, 1e-14 * g140);
  EXPECT_NEAR(transport_value(tb, kField, a, tau), g140 / (1 + mu * mu * 0.1), 1e-14 * g140);
  EXPECT_NEAR(transport_value(tb, kHall, a, tau), g140 / (1 + mu * mu * 0.1) * mu / 0.25,
              1e-14 * g140);
}

// Scans, counted by hand: f = 0 below 10 and 1 from there.
TEST(BandIntegrals, ScansStopAtTheFirstNonZeroPointOrStepBackAtTheLimit) {
  auto step_at_10 = [](double x) { return x >= 10.0 ? 1.0 : 0.0; };
  EXPECT_EQ(scan_up_while_zero(step_at_10, 0.0, 1.0), 10.0);
  auto zero = [](double) { return 0.0; };
  // 1899 moves, the 1900th is refused and the bound steps back one step.
  EXPECT_EQ(scan_up_while_zero(zero, 0.0, 1.0), 1898.0);
  EXPECT_EQ(scan_down_while_zero(zero, 3000.0, 0.0, 1.0), 3000.0 - 1898.0);
  // Downwards the scan does not pass below floor + step.
  EXPECT_EQ(scan_down_while_zero(zero, 3000.0, 2990.0, 1.0), 2991.0);
  auto nan_up = [](double x) { return x >= 5.0 ? std::nan("") : 0.0; };
  EXPECT_EQ(scan_up_while_zero(nan_up, 0.0, 1.0), 5.0);
  auto below = [](double x) { return x <= 20.0 ? 1.0 : 1e-12; };
  EXPECT_EQ(trim_down_while_below(below, 30.0, 1e-9, 1.0), 20.0);
}

TEST(BandIntegrals, MaximumSearchFallsBackToTheHalves) {
  // g is negative except for narrow bumps that the search over the whole
  // range does not meet; the halves are searched next, the lower first.
  auto bump = [](double z, double c) { return std::fabs(z - c) < 1e-3 ? 1.0 : 0.0; };
  const double lower = 0.1909830, upper = 0.5 + 0.1909830;  // first probes of the halves
  auto g_low = [&](double z) { return bump(z, lower) - 1e-3; };
  auto g_up = [&](double z) { return bump(z, upper) - 1e-3; };
  auto g_none = [](double) { return -1e-3; };
  double u = 0.0;
  ASSERT_LE(fextxm(0.0, 1.0, g_low, 1.0 / 120000.0, &u, 1), 0.0);
  ASSERT_LE(fextxm(0.0, 1.0, g_up, 1.0 / 120000.0, &u, 1), 0.0);
  EXPECT_NE(scanned_split_integral(g_low, 0.0, 1.0, 1e-6, 0.0), 0.0);
  EXPECT_NE(scanned_split_integral(g_up, 0.0, 1.0, 1e-6, 0.0), 0.0);
  EXPECT_EQ(scanned_split_integral(g_none, 0.0, 1.0, 1e-6, 0.0), 0.0);
}

// The program's form skips outer points whose Gaussian window lies beyond the
// weight cut and remembers relaxation times by their energy; it must give the
// bits of the plain form, with and without averaging, over Fermi levels and
// widths that put the window on and off.
struct SameBitsCase {
  double eta, gk, r, zlow_coef;
};
const SameBitsCase kSameBits[] = {
    {-3.0, 0.001, -0.5, 0.77}, {2.0, 0.001, 1.5, 0.77},  {0.5, 0.02, 0.0, 0.67},
    {5.0, 0.3, -0.5, 1.0},     {-1.0, 1.5, 1.5, 0.67},   {1.0, 0.0005, 0.0, 0.77},
};

TEST(BandIntegrals, FastFormGivesTheBitsOfThePlainForm) {
  for (const auto& c : kSameBits) {
    BandSetup s;
    s.tb.beta = 0.05;
    s.tb.f2 = 0.1;
    s.tb.dos = 1e-3;
    s.tb.tq = 2e-3;
    s.tb.m = 0.01;
    s.tb.mB = 1e-4;
    s.eta_b = c.eta;
    s.gk_c = c.gk;
    s.gk_limit = 1e-4;
    s.zlow = -c.zlow_coef * c.gk;
    s.zhigh = c.eta + 18.0;
    s.rele = 2e-6;
    s.abserr = 4.0 * 0x1p-53;
    PowerTau fast_tau{c.r}, plain_tau{c.r};
    const BandSums fast = band_kinetic_integrals_memo(s, fast_tau);
    const BandSums plain = band_kinetic_integrals<false>(s, plain_tau);
    EXPECT_EQ(fast.K140, plain.K140) << c.eta << " " << c.gk;
    EXPECT_EQ(fast.K141, plain.K141) << c.eta << " " << c.gk;
    EXPECT_EQ(fast.K251, plain.K251) << c.eta << " " << c.gk;
    EXPECT_GT(plain.K140, 0.0);
    // With averaging the remembered relaxation times spare evaluations.
    if (c.gk > s.gk_limit) {
      EXPECT_LT(fast_tau.calls, plain_tau.calls) << c.eta << " " << c.gk;
    }
  }
}

// The memo of relaxation times answers only for the very energy it holds:
// with more energies than slots some must share a slot, and each still gets
// its own value. And it lives for one band at one temperature: the same
// energies with other relaxation times (the next temperature, the next band)
// give what a fresh evaluation gives.
TEST(BandIntegrals, RememberedTauBelongsToItsEnergyAndItsBand) {
  auto label = [](double a) { return 3.0 * a + 1.0; };
  TauMemo memo;
  MemoTau<decltype(label)> cached{label, memo};
  const int n = 3 << TauMemo::kBits;  // three energies per slot on average
  for (int pass = 0; pass < 2; ++pass) {
    int wrong = 0;
    for (int i = 0; i < n; ++i) {
      const double a = 1.0 + i * 0x1p-40;
      wrong += cached(a) != label(a);
    }
    EXPECT_EQ(wrong, 0) << pass;
  }

  struct ScaledTau {
    double scale;
    double operator()(double a) const { return scale * std::pow(a, -0.5); }
  };
  BandSetup s = boltzmann_band(1e-3);
  s.tb.dos = 1.0;
  s.eta_b = 1.0;
  s.gk_c = 1.0;  // averaging: the memo is in use
  s.gk_limit = 0.0025;
  s.zlow = -0.8;
  s.zhigh = 19.0;
  s.rele = 1e-6;
  s.abserr = 4.0 * 0x1p-53;
  ScaledTau first{1.0}, second{3.0};
  const BandSums K1 = band_kinetic_integrals_memo(s, first);
  const BandSums K2 = band_kinetic_integrals_memo(s, second);
  const BandSums plain = band_kinetic_integrals<false>(s, second);
  EXPECT_NE(K2.K140, K1.K140);
  EXPECT_EQ(K2.K140, plain.K140);
  EXPECT_EQ(K2.K141, plain.K141);
  EXPECT_EQ(K2.K251, plain.K251);
}

}  // namespace

namespace {

// The unit chain of the conduction band: with a constant relaxation time the
// conductivity is n e mu with mu = e tau/m, for any degeneracy, since both
// the density and the conductivity integral are Fermi integrals of order 1/2.
// n = Nc F_1/2(eta), Nc = 2 (2 pi m kT/h^2)^(3/2); SI values of the constants.
TEST(BandIntegrals, ConstantTauConductivityIsNeMuOfTheElectronGas) {
  const double e = 1.602176634e-19, m0 = 9.1093837015e-31, kB = 1.380649e-23,
               h = 6.62607015e-34;
  KinRun run;
  run.sample.h.xc = 0.2;
  run.sample.h.mhh = 0.55;
  run.sample.h.gDEF_gk_limit = 0.0025;
  run.sample.h.rele = 1e-10;
  KinConstants k;
  AllDataBlock b;
  b.T = 40.0;  // at or below 55 K the range reaches 24 kT above the Fermi level
  b.meo = 0.01;
  b.mlohb = 0.01;
  b.kt = 8.617333e-5 * b.T;
  b.eta1 = -4.0;
  b.gk = 0.001;
  b.rdeb = 1e-5;
  set_temperature_constants(run, b, k);
  const double tau_s = 1e-13;
  auto tau = [&](double) { return tau_s; };
  const BandSums K = band_kinetic_integrals(electron_band_setup(run, k, 0.0), tau);
  ASSERT_FALSE(K.stopped);

  double F = 0.0;  // F_1/2(eta) = sum (-1)^(j+1) e^(j eta)/j^(3/2)
  for (int j = 1; j <= 40; ++j) F += (j % 2 ? 1.0 : -1.0) * std::exp(j * b.eta1) / std::pow(j, 1.5);
  const double Nc = 2.0 * std::pow(2.0 * M_PI * b.meo * m0 * kB * b.T / (h * h), 1.5);  // m^-3
  const double mu = e * tau_s / (b.meo * m0);
  EXPECT_NEAR(band_conductivity(K.K140, k.sT) / (Nc * F * e * mu), 1.0, 1e-5);
  // One relaxation time: the Hall mobility is the drift mobility.
  EXPECT_NEAR(K.K251 / K.K141 * 1.758820088e11 / mu, 1.0, 1e-6);
}

// Hall factor of one Kane band, r_H = n e R_H, from its integrals without
// field. With the velocity mass m f, a carrier of wave number k contributes
// w = v tau/k to the conductivity with the weight k^3 (-df): so
// r_H = <w^2><1>/<w>^2 >= 1 (Cauchy-Schwarz) for any tau(a) and degeneracy,
// and a constant tau in a degenerate band (one k, one w) gives 1. In the
// band's units: <1> = (3/2) N with N = Int sqrt(gamma) f F(a) da the
// density, <w> = K140/tq, <w^2> = m K251/tq.
struct KaneHall {
  double r_H;
  bool stopped;
};
template <class Tau>
KaneHall kane_hall_factor(double beta, double eta, Tau& tau) {
  BandSetup s = boltzmann_band(0.0);
  s.tb.parabolic = false;
  s.tb.beta = beta;
  s.tb.f2 = 2.0 * beta;
  s.tb.dos = 1.0;
  s.tb.m = 0.5;
  s.tb.tq = 2.0;
  s.eta_b = eta;
  s.zhigh = std::max(eta, 0.0) + 40.0;
  const BandSums K = band_kinetic_integrals(s, tau);
  auto dens = [&](double a) {
    return std::sqrt(a * (1.0 + beta * a)) * (1.0 + 2.0 * beta * a) / (std::exp(a - eta) + 1.0);
  };
  const double N = integral(dens, 0.0, std::max(eta, 0.0) + 60.0);
  return {1.5 * s.tb.m * s.tb.tq * K.K251 * N / (K.K140 * K.K140), K.stopped};
}

TEST(BandIntegrals, ConstantTauInADegenerateKaneBandHasHallFactorOne) {
  // f = 1 + 2 beta a reaches 3 and 5 at the Fermi level: with the curvature
  // mass f^3 the Hall factor would be 1/f^2.
  for (double beta : {0.01, 0.02}) {
    PowerTau tau{0.0};
    const KaneHall h = kane_hall_factor(beta, 100.0, tau);
    ASSERT_FALSE(h.stopped);
    EXPECT_NEAR(h.r_H, 1.0, 1e-3) << beta;
  }
}

TEST(BandIntegrals, PowerLawScatteringInANonDegenerateKaneBandHasHallFactorAtLeastOne) {
  for (double beta : {0.05, 0.5, 3.0}) {
    for (double r : {-0.5, 0.0, 0.5, 1.5}) {
      PowerTau tau{r};
      const KaneHall h = kane_hall_factor(beta, -20.0, tau);
      ASSERT_FALSE(h.stopped);
      EXPECT_GE(h.r_H, 1.0 - 1e-7) << beta << " " << r;
    }
  }
}

// With the averaging narrower and narrower the averaged integrals become
// the plain ones: the normalised weight has nothing to jump by.
TEST(BandIntegrals, NarrowGaussianAverageTendsToThePlainIntegrals) {
  BandSetup s = boltzmann_band(0.5);
  s.tb.parabolic = false;
  s.tb.beta = 0.2;
  s.tb.f2 = 0.4;
  s.tb.dos = 1.0;
  s.eta_b = 2.0;
  s.zlow = -0.67e-3;
  s.zhigh = 26.0;
  s.rele = 1e-8;
  s.gk_c = 1e-3;
  PowerTau tau{-0.5};
  s.gk_limit = 1e-2;
  const BandSums plain = band_kinetic_integrals(s, tau);
  s.gk_limit = 1e-4;
  const BandSums averaged = band_kinetic_integrals_memo(s, tau);
  EXPECT_NEAR(averaged.K140 / plain.K140, 1.0, 1e-3);
  EXPECT_NEAR(averaged.K141 / plain.K141, 1.0, 1e-3);
  EXPECT_NEAR(averaged.K251 / plain.K251, 1.0, 1e-3);
}

// A band whose Fermi level lies far below its edge holds Boltzmann carriers
// at the edge: the conductivity integral follows exp(eta) to the digit as
// eta falls, the drift mobility stays, whether the level is 12 or 35 kT
// below the edge, or 45 and 300 kT (the scaled form).
TEST(BandIntegrals, NonDegenerateHoleBandKeepsItsTailWhereverItsLevelLies) {
  KinRun run;
  run.sample.h.xc = 0.25;
  run.sample.h.mhh = 0.55;
  run.sample.h.gDEF_gk_limit = 0.0025;
  run.sample.h.rele = 1e-10;
  for (double T : {40.0, 77.0}) {
    KinConstants k;
    AllDataBlock b;
    b.T = T;
    b.meo = 0.02;
    b.mlohb = 0.02;
    b.kt = 8.617333e-5 * b.T;
    b.gk = 0.001;
    b.rdeb = 1e-5;
    PowerTau tau{-0.5};
    double ref = 0.0;
    for (double eta : {-12.0, -17.0, -19.0, -23.0, -25.0, -35.0, -45.0, -300.0}) {
      b.met1 = -eta;
      set_temperature_constants(run, b, k);
      const BandSums K = band_kinetic_integrals(heavy_hole_band_setup(run, k, 0.0), tau);
      ASSERT_FALSE(K.stopped) << T << " " << eta;
      const double per_carrier = K.K140 / std::exp(eta);
      if (ref == 0.0) ref = per_carrier;
      EXPECT_NEAR(per_carrier / ref, 1.0, 1e-4) << T << " " << eta;
    }
  }
}

}  // namespace
