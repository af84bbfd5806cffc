#include "solver/carriers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "solver/range_scan.h"

namespace {

const double kSqrtPi = 1.7724538509055159;
const double kAbsErr = 6 * 1.1102230246251565e-16;

// Sample of x = 0.22 at 77 K (band constants as in the example input).
SampleParams sample_022() {
  SampleParams p;
  p.xc = 0.22;
  p.Epcv = 18.52079337;
  p.Del = 1.0382;
  p.Aprime = -0.645;
  p.dv20 = -7.319396;
  p.mhh = 0.410151;
  p.rele = 1e-6;
  p.gDEF_gk_limit = 0.0025;
  p.sec = 0.1;
  p.shv = 0.1;
  return p;
}

BandState band_at(const SampleParams& p, double T) {
  BandState b;
  b.epso300K = 20 - 9.4 * p.xc;
  b.mhh32 = p.mhh * std::sqrt(p.mhh);
  band_at_temperature(p, T, b);
  return b;
}

Fluct fluct_of(double gk) {
  Fluct f;
  f.gk = gk;
  f.gnorm = std::sqrt(gk) / 1.77245385090552;
  return f;
}

IntegrandSettings plain_parabolic(double eta, double rele) {
  IntegrandSettings s;
  s.fer = eta;
  s.rele = rele;
  s.abserr = kAbsErr;
  return s;
}

// Gamma(3/2)*F_1/2(eta) = int_0^inf sqrt(z)/(1 + e^(z - eta)) dz, computed
// apart from the code under test: the alternating series below eta = 0,
// composite Simpson in t = sqrt(z) (a smooth integrand) otherwise.
double fermi_half_integral(double eta) {
  if (eta < 0) {
    double sum = 0;
    for (int k = 1; k < 400; ++k) sum += ((k % 2) ? 1 : -1) * std::exp(k * eta) / std::pow(k, 1.5);
    return sum * kSqrtPi / 2;
  }
  const double tmax = std::sqrt(eta + 60);
  const int n = 40000;
  const double h = tmax / n;
  auto f = [eta](double t) { return 2 * t * t / (1 + std::exp(t * t - eta)); };
  double sum = f(0) + f(tmax);
  for (int i = 1; i < n; ++i) sum += f(i * h) * ((i % 2) ? 4 : 2);
  return sum * h / 3;
}

// What a scan from 0 to density_top(eta) leaves out of the complete integral: the
// first step [0, s1] (the edge point itself holds no states), by Taylor
// expansion of the Fermi factor, and the tail beyond U - s2, by the
// Boltzmann limit: e^eta * Gamma(3/2, b) = e^eta*(sqrt(b) e^-b + sqrt(pi)/2 erfc(sqrt(b))).
double scanned_fermi_half_integral(double eta) {
  const double U = std::fmax(eta, 0.0) + 20;
  const double s1 = U / 2055;
  const double s2 = (U - s1) / 2055;
  const double b = U - s2;
  const double f0 = 1 / (1 + std::exp(-eta));
  const double f1 = -f0 * (1 - f0);
  const double f2 = -f1 * (1 - 2 * f0);
  const double lower = f0 * (2.0 / 3) * std::pow(s1, 1.5) + f1 * (2.0 / 5) * std::pow(s1, 2.5) +
                       f2 / 2 * (2.0 / 7) * std::pow(s1, 3.5);
  const double tail =
      std::exp(eta) * (std::sqrt(b) * std::exp(-b) + kSqrtPi / 2 * std::erfc(std::sqrt(b)));
  return fermi_half_integral(eta) - lower - tail;
}

TEST(FermiHalfIntegral, IndependentFormsAgree) {
  // The series and the quadrature meet at eta = -1; eta = 0 is the known
  // Gamma(3/2)*(1 - 2^-1/2)*zeta(3/2).
  const double tmax = std::sqrt(59.0);
  const int n = 40000;
  const double h = tmax / n;
  auto f = [](double t) { return 2 * t * t / (1 + std::exp(t * t + 1)); };
  double sum = f(0) + f(tmax);
  for (int i = 1; i < n; ++i) sum += f(i * h) * ((i % 2) ? 4 : 2);
  EXPECT_NEAR(sum * h / 3, fermi_half_integral(-1), 1e-12);
  EXPECT_NEAR(fermi_half_integral(0), 0.678093895153127, 1e-12);
}

TEST(Carriers, PlainParabolicElectronIntegralIsFermiHalf) {
  for (double eta : {-15.0, -5.0, -1.0, 0.0, 1.0, 3.0, 8.0}) {
    const IntegrandSettings s = plain_parabolic(eta, 1e-9);
    const double got = fnhg_integral(s, 0.0, std::fmax(eta, 0.0) + 20);
    EXPECT_NEAR(got / scanned_fermi_half_integral(eta), 1, 1e-7) << eta;
  }
}

TEST(Carriers, NonDegenerateLimitIsBoltzmann) {
  const double eta = -15;
  const IntegrandSettings s = plain_parabolic(eta, 1e-9);
  const double lost = fermi_half_integral(eta) - scanned_fermi_half_integral(eta);
  const double got = fnhg_integral(s, 0.0, 20.0) + lost;
  EXPECT_NEAR(got / (kSqrtPi / 2 * std::exp(eta)), 1, 1e-6);
}

// Boltzmann integral of the Kane band, int_0^inf sqrt(z(1 + b z)) (1 + 2 b z) e^(-k z) dz.
// With z = s/k it is k^(-3/2) times the integral at b/k; with 1 + 2 b z = cosh t
// that one is e^a K2(a) / (4 a b^(3/2)), a = 1/(2b); Gamma(3/2) = sqrt(pi)/2 at b = 0.
double kane_boltzmann(double b, double k) {
  const double bk = b / k;
  if (bk == 0) return kSqrtPi / 2 * std::pow(k, -1.5);
  const double a = 0.5 / bk;
  return std::pow(k, -1.5) * std::exp(a) * std::cyl_bessel_k(2.0, a) / (4 * a * std::pow(bk, 1.5));
}

// The Fermi-Dirac density of the Kane band below its edge (eta < 0): the
// alternating series of 1/(1 + e^(z - eta)) in e^(eta - z), term by term.
// The first term is the Boltzmann limit Nc e^eta; the next ones are its
// degeneracy correction, 2e-5 of it at eta = -10.
double kane_fermi(double b, double eta) {
  double sum = 0;
  for (int k = 1; k <= 4; ++k) sum += ((k % 2) ? 1 : -1) * std::exp(k * eta) * kane_boltzmann(b, k);
  return sum;
}

// The part of the Kane density below the first scan point s1 (the band
// edge itself holds no states), to first order in s1:
// sqrt(z)(1 + (5b/2 - 1) z) e^eta.
double kane_head(double b, double eta, double s1) {
  return std::exp(eta) * (2.0 / 3 * std::pow(s1, 1.5) + 0.4 * (2.5 * b - 1) * std::pow(s1, 2.5));
}

// Far below the band edge the electron and hole densities are the Boltzmann
// tails Nc e^eta; the integrals reach them whatever the distance, as long as
// the Fermi factor stays above its 590 guard. Electrons see eta1 = eta, holes
// -met1 = eta (heavy holes parabolic, light holes Kane).
TEST(Carriers, DensitiesFarBelowTheEdgeAreBoltzmann) {
  SampleParams p = sample_022();
  p.xc = 0.3;
  const BandState b = band_at(p, 60);
  const NumericContext ctx = make_solver_context();
  const double s1 = 20.0 / 2055;  // first scan step from the edge
  for (double eta : {-10.0, -30.0, -60.0}) {
    const CarrierIntegrals ci = carrier_integrals(b, p, ctx, eta, -eta, fluct_of(0.0));
    const double n = kane_fermi(b.beta_c, eta) - kane_head(b.beta_c, eta, s1);
    const double ph = b.mhh32 * (kane_fermi(0.0, eta) - kane_head(0.0, eta, s1)) +
                      b.mlohb32 * (kane_fermi(b.beta_lh, eta) - kane_head(b.beta_lh, eta, s1));
    // Below about eta = -25 the densities fall under the integrator's absolute
    // floor (6 machine epsilons), and it takes its first estimate of every
    // quarter: 1e-3 instead of the relative tolerance 1e-6.
    const double tol = eta > -25 ? 1e-5 : 2e-3;
    EXPECT_NEAR(ci.I_e / n, 1, tol) << eta;
    EXPECT_NEAR(ci.I_h / ph, 1, tol) << eta;
    // The reference forms take the same ends.
    const CarrierIntegrals ref = reference::carrier_integrals(b, p, ctx, eta, -eta, fluct_of(0.0));
    EXPECT_EQ(ci.I_e, ref.I_e) << eta;
    EXPECT_EQ(ci.I_h, ref.I_h) << eta;
  }
  // Beyond the guard a band holds nothing.
  const CarrierIntegrals none = carrier_integrals(b, p, ctx, -600.0, 600.0, fluct_of(0.0));
  EXPECT_EQ(none.I_e, 0.0);
  EXPECT_EQ(none.I_h, 0.0);
}

TEST(Carriers, IntegrandsVanishBeyondTheFermiGuard) {
  for (double gk : {0.0, 1.5}) {
    IntegrandSettings s = plain_parabolic(2.0, 1e-6);
    s.gk = gk;
    s.gnorm = std::sqrt(gk) / kSqrtPi;
    s.gk_lim = 0.0025;
    s.bnp = 0.05;
    s.bnp_gk = 0.05 * gk;
    s.mhh32 = 0.26;
    s.mlohb32 = 0.001;
    s.qm032 = 3.6e18;
    EXPECT_EQ(fnhg(s, 2.0 + 590.5), 0.0) << gk;
    EXPECT_EQ(fhole(s, 2.0 + 590.5), 0.0) << gk;
    EXPECT_GT(fnhg(s, 2.0 + 589.5), 0.0) << gk;
  }
}

TEST(Carriers, SharpEdgeHoldsNoStatesBelowIt) {
  IntegrandSettings s = plain_parabolic(0.0, 1e-6);
  EXPECT_EQ(fnhg(s, 0.5e-7), 0.0);
  EXPECT_EQ(fnhg(s, -1.0), 0.0);
  EXPECT_DOUBLE_EQ(fnhg(s, 4.0), 2 / (1 + std::exp(4.0)));
  s.bnp = 0.1;  // Kane: sqrt(z(1 + b z))(1 + 2 b z)
  EXPECT_DOUBLE_EQ(fnhg(s, 4.0), std::sqrt(4 * 1.4) * 1.8 / (1 + std::exp(4.0)));
}

// A band whose Fermi level lies more than 590 kT below the whole (smeared)
// band holds nothing; 20 kT below it, only its Boltzmann tail.
TEST(Carriers, ElectronIntegralIsZeroFarBelowTheSmearedEdge) {
  const SampleParams p = sample_022();
  const BandState b = band_at(p, 77);
  const NumericContext ctx = make_solver_context();
  for (double gk : {0.0, 1.0}) {
    const CarrierIntegrals far = carrier_integrals(b, p, ctx, -600 - 8 * gk, 5.0, fluct_of(gk));
    EXPECT_EQ(far.I_e, 0.0) << gk;
    EXPECT_GT(far.I_h, 0.0) << gk;
    const CarrierIntegrals tail = carrier_integrals(b, p, ctx, -20 - 8 * gk, 5.0, fluct_of(gk));
    EXPECT_GT(tail.I_e, 0.0) << gk;
    EXPECT_LT(tail.I_e, 1e-8) << gk;
  }
}

TEST(Carriers, WeakSmearingTendsToTheSharpEdge) {
  // A Gaussian of width gk around sqrt(z) changes the integral by O(gk^1.5).
  const double gk = 1e-3;
  for (double eta : {-2.0, 2.0}) {
    IntegrandSettings s = plain_parabolic(eta, 1e-8);
    s.gk = gk;
    s.gk_lim = 1e-4;
    s.gnorm = std::sqrt(gk) / kSqrtPi;
    const double got = fnhg_integral(s, -8 * gk, eta + 20);
    const double U = eta + 20;
    const double b = U - (U + 8 * gk) / 2055;
    const double tail =
        std::exp(eta) * (std::sqrt(b) * std::exp(-b) + kSqrtPi / 2 * std::erfc(std::sqrt(b)));
    const double want = fermi_half_integral(eta) - tail;
    EXPECT_NEAR(got / want, 1, 1e-4) << eta;
  }
}

// At the unperturbed edge (z = 0) of a parabolic band the smeared density of
// states is sqrt(gk/pi) times int_{-inf}^0 exp(-y^2) sqrt(-y) dy = Gamma(3/4)/2.
// The smearing range ends one scan step below the edge, y = -s, which leaves
// out int_{-s}^0 exp(-y^2) sqrt(-y) dy = (2/3) s^1.5 - (2/7) s^3.5 + O(s^5.5);
// s = 18/2055 for the electrons (range from -18), (0 + 10)/2055 for the holes
// (lower edge -10).
TEST(Carriers, SmearedEdgeIsTheGaussianAverageOfTheRootDensity) {
  const double half_gamma_3_4 = 0.6127083512325888;
  const double gk = 1.5, fer = 0.7;
  IntegrandSettings s = plain_parabolic(fer, 1e-10);
  s.gk = gk;
  s.gk_lim = 0.0025;
  s.gnorm = std::sqrt(gk) / kSqrtPi;
  s.mhh32 = 0.26;
  s.mlohb32 = 0.0012;
  s.qm032 = 1e30;  // threshold 0.01/qm032 far below the value
  const double den = 1 + std::exp(-fer);
  const double s_e = 18.0 / 2055;
  auto left_out = [](double step) {
    return 2.0 / 3 * std::pow(step, 1.5) - 2.0 / 7 * std::pow(step, 3.5);
  };
  const double want_e = s.gnorm * (half_gamma_3_4 - left_out(s_e)) / den;
  EXPECT_NEAR(fnhg(s, 0.0) / want_e, 1, 1e-10);
  const double s_h = 10.0 / 2055;
  const double want_h =
      s.gnorm * (half_gamma_3_4 - left_out(s_h)) * (0.26 + 0.0012) / den;
  EXPECT_NEAR(fhole(s, 0.0) / want_h, 1, 1e-8);  // 10-digit Gauss constants
  // A smeared hole value counts only from 0.01/qm032 on.
  s.qm032 = 0.01 / (want_h * 0.999);
  EXPECT_GT(fhole(s, 0.0), 0.0);
  s.qm032 = 0.01 / (want_h * 1.001);
  EXPECT_EQ(fhole(s, 0.0), 0.0);
}

// ---- fast forms against the reference forms, bit for bit -------------------

struct PointCase {
  double gk, fer, bnp, z;
  int fl_imp;
};
const PointCase kPointCases[] = {
    {0.001, 1.0, 0.05, 0.3, 1},  {0.3, -10.0, 0.05, -2.0, 1}, {0.3, 0.0, 0.0, 5.0, 1},
    {1.5, -10.0, 0.05, -12.0, 1}, {1.5, -10.0, 0.05, 0.0, 1}, {1.5, 3.0, 0.05, 2.5, 1},
    {1.5, 3.0, 0.05, 40.0, 1},   {4.0, 5.0, 0.02, -30.0, 1},  {4.0, 5.0, 0.02, 120.0, 1},
    {1.5, 0.0, -0.05, 3.0, 1},   {1.5, 0.0, -0.3, 8.0, 1},    {0.8, 0.0, -0.05, -4.0, 1},
    {1.5, 1.0, 0.05, -1.0, 0},   {1.5, 1.0, 0.05, 2.0, 0},    {0.2, 1.0, 0.05, -3.7, 1},
    // z/gk far beyond the smearing guards (sqrt(560), sqrt(590)): long edge walks.
    {0.16, 3.0, 0.05, 15.0, 1},  {0.3, -10.0, 0.05, 30.0, 1}, {0.16, 3.0, 0.05, 3.79, 1},
    // z/gk below the start of the smearing scan (-18): every point of its walk
    // lies at or below the band edge, where the shape is 0, not a number (plain
    // band, or a negative product) or negative (1 + bnp_gk*u < 0).
    {0.1, 1.0, 0.05, -2.3, 1},   {0.1, 1.0, 0.0, -2.0, 1},    {0.1, 1.0, 2.0, -2.4, 1},
    {0.1, 1.0, 0.05, -3.0, 1},
};

IntegrandSettings point_settings(const PointCase& c) {
  IntegrandSettings s;
  s.fer = c.fer;
  s.bnp = c.bnp;
  s.bnp_gk = c.bnp * c.gk;
  s.gk = c.gk;
  s.gk_lim = 0.0025;
  s.gnorm = std::sqrt(c.gk) / 1.77245385090552;
  s._fl_imp = c.fl_imp;
  s.zw = 3.0;
  s.eb_ds1 = -2.5;
  s.rele = 1e-6;
  s.abserr = kAbsErr;
  s.mhh32 = 0.2627;
  s.mlohb32 = 0.0012;
  s.qm032 = 3.68e18;
  return s;
}

TEST(CarriersFast, PointValuesMatchReferenceExactly) {
  for (const auto& c : kPointCases) {
    const IntegrandSettings s = point_settings(c);
    EXPECT_EQ(fnhg(s, c.z), reference::fnhg(s, c.z)) << c.gk << " " << c.z << " " << c.fl_imp;
    EXPECT_EQ(fhole(s, c.z), reference::fhole(s, c.z)) << c.gk << " " << c.z;
  }
}

// The smearing range of fnhg needs no walk when z/gk lies in [-18 + 1e-6, 24]
// (it is [-18, z/gk - step] there); points on both sides of those limits and
// between them give the reference values bit for bit.
TEST(CarriersFast, SmearingRangeShortcutMatchesReferenceExactly) {
  PointCase c = {1.5, 3.0, 0.05, 0.0, 1};
  const double zs[] = {-27.0,        -27.0 + 1e-6, -27.0 + 1.6e-6, -26.9, -13.0, -0.4,
                       0.0,          7.7,          35.99999,       36.0,  36.00001, 36.5,
                       -27.0 + 1e-9, 44.0};
  for (double z : zs) {
    c.z = z;
    const IntegrandSettings s = point_settings(c);
    EXPECT_EQ(fnhg(s, z), reference::fnhg(s, z)) << z;
  }
}

struct IntegralCase {
  double T, gk, eta1;
};

// The electron integral is the reference's bit for bit (the outer scan is
// decided without values, the same points and the same inner integrations).
// The hole integral takes its smearing passes from smeared_kane_pair, within
// 1e-8 of the 32-piece rule; held to 1e-7. The cases include the states the
// solver reaches in n- and p-type samples of x = 0.22 between 300 and 20 K
// (a hole Fermi level 61 kT inside the gap, an electron one 53 kT), where
// the hole values cross their 0.01/qm032 threshold inside the scanned range
// (30 K: 0.1 holes per cm3 in all).
TEST(CarriersFast, CarrierIntegralsMatchReference) {
  const SampleParams p = sample_022();
  const NumericContext ctx = make_solver_context();
  const IntegralCase cases[] = {{77, 1.5, -10.0}, {77, 1.5, 3.0},   {77, 0.6, 0.5},
                                {77, 2.5, 5.0},   {77, 0.16, -1.0}, {300, 0.16, -1.06},
                                {20, 1.0, 4.25},  {20, 1.7, -52.7}, {45, 1.2, -22.2},
                                {30, 1.0, 3.0}};
  for (const auto& c : cases) {
    const BandState b = band_at(p, c.T);
    const Fluct fl = fluct_of(c.gk);
    const double met1 = c.eta1 + b.bet1;
    const CarrierIntegrals fast = carrier_integrals(b, p, ctx, c.eta1, met1, fl);
    const CarrierIntegrals ref = reference::carrier_integrals(b, p, ctx, c.eta1, met1, fl);
    SCOPED_TRACE(testing::Message() << "T=" << c.T << " gk=" << c.gk << " eta1=" << c.eta1);
    EXPECT_EQ(fast.I_e, ref.I_e);
    EXPECT_NEAR(fast.I_h, ref.I_h, 1e-7 * ref.I_h);
    EXPECT_GT(fast.I_e, 0.0);
    // At 20 K in the n-type state no smeared hole value reaches the threshold.
    EXPECT_EQ(fast.I_h > 0, c.T != 20 || c.eta1 < 0);
  }
}

// Sharp edges: the scans are decided by the edge and the Fermi guard alone,
// to the same ends; the values are the same bits. The cases put the guard
// inside the range (a Fermi level 580 kT below the edge), the Fermi level
// in the band, and a non-parabolic light-hole band.
TEST(CarriersFast, SharpEdgedIntegralsMatchReferenceExactly) {
  const SampleParams p = sample_022();
  const NumericContext ctx = make_solver_context();
  const BandState b = band_at(p, 77);
  for (double eta1 : {-580.0, -30.0, -1.0, 4.0}) {
    const double met1 = -eta1;
    const CarrierIntegrals fast = carrier_integrals(b, p, ctx, eta1, met1, fluct_of(0.0));
    const CarrierIntegrals ref = reference::carrier_integrals(b, p, ctx, eta1, met1, fluct_of(0.0));
    EXPECT_EQ(fast.I_e, ref.I_e) << eta1;
    EXPECT_EQ(fast.I_h, ref.I_h) << eta1;
    EXPECT_GT(fast.I_e, 0.0) << eta1;
  }
}

TEST(CarriersFast, SemimetalIntegralsMatchReferenceExactly) {
  // Negative gap: negative non-parabolicity, where the band shape turns
  // undefined inside the scanned range and every point is evaluated.
  SampleParams p = sample_022();
  p.xc = 0.12;
  const BandState b = band_at(p, 30);
  ASSERT_LT(b.beta_c, 0.0);
  const NumericContext ctx = make_solver_context();
  IntegrandSettings s = electron_settings(b, p, ctx, fluct_of(0.8), 1.0);
  EXPECT_EQ(fnhg_integral(s, -6.4, 21.0), reference::fnhg_integral(s, -6.4, 21.0));
  s.fer = -1.0;
  s.bnp = b.beta_lh;
  s.bnp_gk = b.beta_lh * s.gk;
  EXPECT_EQ(fhole_integral(s, -6.4, 19.0), reference::fhole_integral(s, -6.4, 19.0));
}

// ---- npcalc ----------------------------------------------------------------

TEST(Npcalc, SharpEdgesHaveNoLocalizedCarriers) {
  const SampleParams p = sample_022();
  const BandState b = band_at(p, 77);
  const NumericContext ctx = make_solver_context();
  const double eta1 = 1.0, met1 = eta1 + b.bet1;
  FreeCarriers fc;
  fc.nloc = fc.phhloc = 123;  // overwritten
  npcalc(b, p, ctx, eta1, met1, fluct_of(0.0), ReducedBands{}, 0.0, fc);
  EXPECT_EQ(fc.nloc, 0.0);
  EXPECT_EQ(fc.phhloc, 0.0);
  EXPECT_EQ(fc.plhloc, 0.0);  // ptot = 0 leaves nothing, never a negative rest
  EXPECT_GT(fc.phhmob, 0.0);
  EXPECT_GT(fc.plhmob, 0.0);
  // Heavy holes are parabolic: qmhh32 times the Fermi integral at -met1,
  // scanned up to 20 kT into the band (the Fermi level lies in the gap).
  EXPECT_NEAR(fc.phhmob / (b.qmhh32 * scanned_fermi_half_integral(-met1)), 1, 5e-5);  // rele = 1e-6

  const double ptot = 10 * (fc.phhmob + fc.plhmob);
  npcalc(b, p, ctx, eta1, met1, fluct_of(0.0), ReducedBands{}, ptot, fc);
  EXPECT_DOUBLE_EQ(fc.plhloc, ptot - (fc.phhmob + fc.plhmob));
}

TEST(Npcalc, SmearedBandsSplitIntoMobileAndLocalized) {
  const SampleParams p = sample_022();
  const BandState b = band_at(p, 77);
  const NumericContext ctx = make_solver_context();
  const double eta1 = -2.0, met1 = eta1 + b.bet1;
  const Fluct fl = fluct_of(1.5);
  FreeCarriers fc;
  npcalc(b, p, ctx, eta1, met1, fl, ReducedBands{}, 0.0, fc);
  EXPECT_GT(fc.nloc, 0.0);
  EXPECT_GT(fc.phhloc, 0.0);
  EXPECT_EQ(fc.plhloc, 0.0);
  // Mobile plus localized electrons: the whole smeared band down to
  // -8 gk - 2, less the last scan step below the percolation level, where
  // the localized scan stops (the integrand is positive up to its end).
  IntegrandSettings s = electron_settings(b, p, ctx, fl, eta1);
  const double all = b.qmet32 * fnhg_integral(s, -8 * 1.5 - 2, 20.0);
  const double amobl = -(p.sec + 0.67) * 1.5;
  const double last_step = (amobl - (-8 * 1.5 - 2)) / 2055;
  const double gap = b.qmet32 * fnhg(s, amobl - last_step / 2) * last_step;
  // The inner integrations (rele = 1e-6) leave a noise of a few 1e-6 in every
  // value of the smeared integrand, which the two sums meet differently.
  EXPECT_NEAR((fc.nmob + fc.nloc + gap) / all, 1, 2e-5);
}

}  // namespace
