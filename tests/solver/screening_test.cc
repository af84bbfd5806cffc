#include "solver/screening.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "solver/eight_node.h"

namespace {

const double kPi = 3.14159265358979323846;
const double kSqrtPi = 1.7724538509055159;

// 4*pi*e^2/k in cm*K from the CGS constants (e in esu, k in erg/K).
double debye_constant() {
  const double e = 4.80320471e-10, k = 1.380649e-16;
  return 4 * kPi * e * e / k;
}

// Lower incomplete gamma function of order 3/2.
double gamma32_lower(double x) {
  return kSqrtPi / 2 * std::erf(std::sqrt(x)) - std::sqrt(x) * std::exp(-x);
}

struct Sample77 {
  SampleParams p;
  BandState band;
  SolverState s;
  NumericContext ctx = make_solver_context();
};

// A sample at 77 K with both Fermi levels deep in the gap, no smearing and no
// impurity band; each test moves what it examines.
Sample77 base() {
  Sample77 u;
  u.p.reld = 1e-9;
  u.p.gDEF_gk_limit = 0.0025;
  u.p.Tim = 700;
  u.p.sec = 0.1;
  u.p.shv = 0.1;
  u.band.T = 77;
  u.band.epso300K = 17.9;        // this temperature's permittivity
  u.band.epsT = 17.85 * 77;      // the previous one times T
  u.band.Eg = 0.1;
  u.band.qmet32 = 3.2e14;
  u.band.qm032 = 3.7e18;
  u.band.mhh32 = 0.26;
  u.band.mlohb32 = 0.0012;
  u.s.eta1 = -1000;
  u.s.met1 = 1000;
  return u;
}

Screening run(const Sample77& u, double pd, double na) {
  Screening out;
  ldcalc(u.band, u.p, u.ctx, u.s, pd, na, out);
  return out;
}

TEST(Ldcalc, RoundedConstantsAreFourPiESquaredOverK) {
  const double K = debye_constant();
  EXPECT_NEAR(kDebyeFree / K, 1, 2e-7);
  EXPECT_NEAR(kDebyeSingle / K, 1, 1e-5);
  EXPECT_NEAR(kDebyeDouble / K, 1, 1e-5);
}

// Sharp parabolic bands far from the Fermi level: the Fermi derivative
// 1/(2*(cosh(x) + 1)) = sum over k of (-1)^(k+1)*k*exp(-k*x), x = z - eta,
// whose first term is the Boltzmann factor, so that Sn*qmet32 is the electron
// density n and zld the Debye length sqrt(eps*T/(K*(n + p))); the next terms
// are the first Fermi corrections. The range starts one scan step above the
// band edge (where the sharp integrand is still zero) and ends 40 kT
// (electrons) or 40.01 kT (holes) into the band, past its edge, since both
// Fermi levels lie in the gap; incomplete gamma functions take both ends into
// account.
double boltzmann_series(double eta, double z0, double b) {
  double sum = 0;
  for (int k = 1; k <= 3; ++k)
    sum += ((k % 2) ? 1 : -1) * k * std::exp(k * eta) *
           (gamma32_lower(k * b) - gamma32_lower(k * z0)) / std::pow(k, 1.5);
  return sum;
}

TEST(Ldcalc, NonDegenerateFreeCarriersGiveTheDebyeLength) {
  Sample77 u = base();
  const double eta = -12, met = 14;
  u.s.eta1 = eta;
  u.s.met1 = met;
  const double be = 40, bh = 40.01;
  const double n = u.band.qmet32 * boltzmann_series(eta, be / 2001, be);
  const double p =
      u.band.qm032 * (u.band.mhh32 + u.band.mlohb32) * boltzmann_series(-met, bh / 1055, bh);
  const Screening out = run(u, 0, 0);
  const double expected = std::sqrt(u.band.epsT / (debye_constant() * (n + p)));
  EXPECT_NEAR(out.zld / expected, 1, 1e-6);
  // Without the two ends and the corrections: n = qmet32*sqrt(pi)/2*exp(eta);
  // the first scan step, 40/2001 above the edge, holds 2.1e-3 of it.
  EXPECT_NEAR(n / (u.band.qmet32 * kSqrtPi / 2 * std::exp(eta)), 1, 3e-3);
}

// Smeared parabolic bands far above the edge (x = z/gk = 30): the Gaussian
// average of sqrt(x - y) is sqrt(pi*x)*(1 - 1/(16x^2) - 15/(512x^4)) and the
// scans cut it where exp(-y^2) vanishes, so the integrands have a closed form.
// Their prefactor is 2*gnorm, twice the Gaussian average of the sharp band.
TEST(Ldcalc, SmearedIntegrandsFarAboveTheEdgeFollowTheGaussianAverage) {
  FreeScreeningSettings s;
  s.gk = 0.01;
  s.gnorm = std::sqrt(s.gk) / kSqrtPi;
  s.gk_limit = 0.0025;
  s.eta1 = 0.1;
  s.met1 = -0.2;
  s.mhh32 = 0.26;
  s.mlohb32 = 0.0012;
  s.qm032 = 3.7e18;
  s.reld = 1e-10;
  s.abserr = 6 * std::numeric_limits<double>::epsilon() / 2;
  const double x = 30, z = x * s.gk;
  const double avg = std::sqrt(kPi * x) * (1 - 1 / (16 * x * x) - 15 / (512 * std::pow(x, 4)));
  const double Fn = 2 * s.gnorm * avg / (2 * (std::cosh(z - s.eta1) + 1));
  const double Fp =
      2 * s.gnorm * avg * (s.mhh32 + s.mlohb32) / (2 * (std::cosh(z + s.met1) + 1));
  EXPECT_NEAR(screening_Fn(s, z) / Fn, 1, 1e-8);
  EXPECT_NEAR(screening_Fp(s, z) / Fp, 1, 1e-8);
  // Far below the edge nothing is left.
  EXPECT_EQ(screening_Fn(s, -10.5 * s.gk), 0);
  EXPECT_EQ(screening_Fp(s, -10.5 * s.gk), 0);
}

// The smeared hole term with its averages from smeared_kane_pair against the
// same term with the 32-part rule at every point: within 1e-7, at states the
// solver meets (x = 0.22, hole Fermi levels from 44 kT inside the gap to 5 kT
// into the band, gk from 0.16 to 2.5), including hole values that cross the
// 1e-4/qm032 floor inside the range.
TEST(Ldcalc, SmearedHoleTermMatchesTheRuleAtEveryPoint) {
  struct HoleCase {
    double gk, met1, beta_lh;
  };
  const HoleCase cases[] = {{0.16, 6.0, 0.02}, {0.6, 18.7, 0.05}, {1.0, 44.0, 0.2},
                            {1.7, 4.3, 0.2},   {2.5, -5.0, 0.1},  {1.2, 40.0, 0.1}};
  for (const auto& c : cases) {
    FreeScreeningSettings s;
    s.gk = c.gk;
    s.gnorm = std::sqrt(s.gk) / kSqrtPi;
    s.gk_limit = 0.0025;
    s.met1 = c.met1;
    s.beta_lh = c.beta_lh;
    s.mhh32 = 0.26;
    s.mlohb32 = 0.0012;
    s.qm032 = 3.7e18;
    s.reld = 1e-6;
    s.abserr = 6 * std::numeric_limits<double>::epsilon() / 2;
    const double fast = screening_Sp(s, 0.1);
    const double rule = reference::screening_Sp(s, 0.1);
    EXPECT_NEAR(fast, rule, 1e-7 * rule) << c.gk << " " << c.met1;
    EXPECT_GT(rule, 0.0) << c.gk << " " << c.met1;
  }
}

// Gaussian average of the Kane band sqrt((b*u + 1)*u)*(2*b*u + 1), u = x - y,
// far above the edge, by the trapezoidal rule on a fine grid (for a Gaussian
// weight it converges faster than any power of the step).
double kane_gaussian_average(double x, double b) {
  const double h = 1e-3;
  double sum = 0;
  for (int i = -12000; i <= 12000; ++i) {
    const double y = i * h, u = x - y;
    sum += std::exp(-y * y) * std::sqrt((b * u + 1) * u) * (2 * b * u + 1);
  }
  return sum * h;
}

struct KaneCase {
  double gk, gk_limit, beta_c, beta_lh;
  bool smeared_n, smeared_p;  // electrons smear from gk = gk_limit on, holes only above it
};

TEST(Ldcalc, FreeIntegrandsWithNonParabolicBandsAndTheSmearingLimit) {
  const KaneCase cases[] = {
      {0.01, 0.0025, 0.5, 0.8, true, true},
      {0.01, 0.01, 0.5, 0.8, true, false},
  };
  for (const KaneCase& c : cases) {
    FreeScreeningSettings s;
    s.gk = c.gk;
    s.gnorm = std::sqrt(s.gk) / kSqrtPi;
    s.gk_limit = c.gk_limit;
    s.beta_c = c.beta_c;
    s.beta_lh = c.beta_lh;
    s.eta1 = 0.1;
    s.met1 = -0.2;
    s.mhh32 = 0.26;
    s.mlohb32 = 0.05;
    s.qm032 = 3.7e18;
    s.reld = 1e-10;
    s.abserr = 6 * std::numeric_limits<double>::epsilon() / 2;
    const double x = 30, z = x * s.gk;
    const double Fe = 2 * (std::cosh(z - s.eta1) + 1), Fh = 2 * (std::cosh(z + s.met1) + 1);
    auto sharp = [z](double b) { return std::sqrt((b * z + 1) * z) * (2 * b * z + 1); };
    const double Fn = c.smeared_n
                          ? 2 * s.gnorm * kane_gaussian_average(x, c.beta_c * s.gk) / Fe
                          : sharp(c.beta_c) / Fe;
    const double Fp =
        c.smeared_p ? 2 * s.gnorm *
                          (kane_gaussian_average(x, 0) * s.mhh32 +
                           kane_gaussian_average(x, c.beta_lh * s.gk) * s.mlohb32) /
                          Fh
                    : (s.mlohb32 * sharp(c.beta_lh) + s.mhh32 * std::sqrt(z)) / Fh;
    EXPECT_NEAR(screening_Fn(s, z) / Fn, 1, 1e-8) << c.gk_limit;
    EXPECT_NEAR(screening_Fp(s, z) / Fp, 1, 1e-8) << c.gk_limit;
  }
}

struct CentersCase {
  double pd, na;
  bool frozen, compensated;
};

// Frozen centers screen with the Debye length of Ncc = pd + na at Tim and the
// permittivity of the temperature; the compensation term needs 0.8 < pd/na <
// 1.2 with both bounds excluded.
TEST(Ldcalc, FrozenCentersAndCompensation) {
  const CentersCase cases[] = {
      {0, 0, false, false},          {8e14, 1e15, true, false}, {1.2e15, 1e15, true, false},
      {1e15, 1e15, true, true},      {1.1e15, 1e15, true, true}, {5e14, 0, true, false},
      {0.81e15, 1e15, true, true},
  };
  const Sample77 u = base();
  const double eps = u.band.epso300K;
  for (const CentersCase& c : cases) {
    const Screening out = run(u, c.pd, c.na);
    const double Ncc = c.pd + c.na;
    if (c.frozen) {
      const double debye = std::sqrt(eps * u.p.Tim / (debye_constant() * Ncc));
      EXPECT_NEAR(out.ccld / debye, 1, 1e-6) << c.pd << " " << c.na;
    } else {
      EXPECT_EQ(out.ccld, kNoScreening) << c.pd << " " << c.na;
    }
    if (c.compensated) {
      const double r = Ncc / std::pow(u.band.Eg * eps, 2);
      EXPECT_DOUBLE_EQ(out.ccrld, 1 / std::sqrt(r * r * 4.29939194e-28)) << c.pd << " " << c.na;
    } else {
      EXPECT_EQ(out.ccrld, kNoScreening) << c.pd << " " << c.na;
    }
  }
}

// Fermi levels deep in the gap, no impurity band: every mobile term is
// absent and the floors 1e-16 (single bands) and 1e-6 (double bands) stand.
TEST(Ldcalc, DeepGapWithoutBandsKeepsTheFloors) {
  const Sample77 u = base();
  const double pd = 3e14, na = 1e15;
  const Screening out = run(u, pd, na);
  EXPECT_EQ(out.zld, kNoScreening);
  EXPECT_EQ(out.ldi, kNoScreening);
  EXPECT_EQ(out.ld_double, kNoScreening);
  EXPECT_EQ(out.ccrld, kNoScreening);
  const double S1 = 0.0209985234 / kNoScreening + 1 / (out.ccld * out.ccld);
  EXPECT_NEAR(out.ld, 1 / std::sqrt(S1 + 1e-16 + 1e-6), 1e-12 * out.ld);
}

// A narrow single-charged band at the Fermi level: the Fermi derivative is
// 1/4 over the whole band, so the sharp band gives N/4. The smeared band is
// integrated over [t, -t] only, t = -(zw/2 + gk*(2s + 0.67)): the Gaussian
// shape times 1/4 over that range, in error functions.
double smeared_band_expected(double N, double zw, double gk, double s) {
  const double T = (zw / 2 + gk * (2 * s + 0.67)) / gk, q = zw / gk;
  double sum = 0;
  for (int i = 0; i < kEightNodes; ++i) {
    const double h = (1 - kEightC[i]) * q / 2;
    sum += kEightW[i] * kSqrtPi / 2 * 2 * (std::erf(T - h) + std::erf(T + h));
  }
  return 0.4231421877 * N * sum / 4;
}

struct SingleCase {
  double gk;
  int ib_spin;
  double factor;  // spin doubling of the band sum, as ldcalc applies it
};

TEST(Ldcalc, NarrowSingleChargedBandAtTheFermiLevel) {
  const double N = 1e16, zw = 1e-3, s_frac = 0.5;
  const SingleCase cases[] = {{0.0, 0, 1}, {0.0, 1, 4}, {0.01, 0, 1}, {0.01, 1, 2}};
  for (const SingleCase& c : cases) {
    Sample77 u = base();
    u.p.Ds = N;
    u.band.ds_r = N * 0.4231421877;
    u.p.sDs1 = s_frac;
    u.p.ib_spin = c.ib_spin;
    u.s.fl.gk = c.gk;
    u.s.fl.gnorm = std::sqrt(c.gk) / kSqrtPi;
    u.s.rb.zw = zw;
    u.s.rb.eb_ds1 = -zw / 2;  // band middle at the conduction edge
    u.s.eta1 = 0;             // Fermi level at the band middle
    u.s.met1 = 1000;
    // The free electrons screen as well; take them out of the comparison.
    const FreeScreeningSettings fs = free_screening_settings(u.band, u.p, u.ctx, u.s);
    const double Sn = screening_Sn(fs, u.p.sec);
    const double per_band = c.gk == 0 ? N / 4 : smeared_band_expected(N, zw, c.gk, s_frac);
    const Screening out = run(u, 0, 0);
    const double S2 = c.factor * per_band * 0.020998712 / u.band.epsT;
    EXPECT_NEAR(out.ldi * std::sqrt(S2), 1, 1e-4) << c.gk << " " << c.ib_spin;
    const double S1 = 0.0209985234 * Sn * u.band.qmet32 / u.band.epsT;
    EXPECT_NEAR(out.ld * std::sqrt(S1 + S2 + 1e-6), 1, 1e-4) << c.gk << " " << c.ib_spin;
  }
}

struct BandReachCase {
  double zw, dz, gk;
  bool contributes;
};

// Bands narrower than 1e-4 add nothing; a sharp band whose middle lies more
// than zw/2 + 40 from the Fermi level adds nothing, a smeared one (gk at or
// above gDEF_gk_limit = 0.0025) is still integrated.
TEST(Ldcalc, SingleChargedBandReach) {
  const BandReachCase cases[] = {
      {0.99e-4, 0, 0, false},   {0.99e-4, 0, 0.01, false}, {1e-4, 0, 0, true},
      {0.01, 40.01, 0, false},  {0.01, -40.01, 0, false},  {0.01, 40.0, 0, true},
      {0.01, 45, 0.01, true},   {0.01, 45, 0.0025, true},
  };
  const double abserr = 6 * std::numeric_limits<double>::epsilon() / 2;
  for (const BandReachCase& c : cases) {
    const SingleBandScreen b{1e16, 1e16 * 0.4231421877, 0.5, c.zw, c.dz, 0};
    const double v = single_band_screening(b, c.gk, 0.0025, 1e-8, abserr);
    if (c.contributes)
      EXPECT_GT(v, 0) << c.zw << " " << c.dz << " " << c.gk;
    else
      EXPECT_EQ(v, 0) << c.zw << " " << c.dz << " " << c.gk;
  }
}

// dN/d(eta) of a double-charged band at the Fermi level from its occupation
// P/(exp(-k*bz)/g + 1) (k = 1 for band 1, 2 for band 2): k*P*g/(1 + g)^2.
// A band is smeared from gk equal to its threshold on.
struct DoubleCase {
  int band;
  double g, zw, gk, threshold;
  bool smeared;
};

TEST(Ldcalc, NarrowDoubleChargedBandAtTheFermiLevel) {
  const double P = 1e16, s_frac = 0.3;
  const DoubleCase cases[] = {
      {1, 2, 0.01, 0, 0.0025, false},     {2, 2, 0.01, 0, 0.0025, false},
      {1, 0.5, 0.01, 0, 0.0025, false},   {2, 2, 0.005, 0.002, 0.0025, false},
      {2, 2, 0.005, 0.002, 0.001, true},  {1, 2, 0.01, 0.01, 0.0025, true},
      {1, 2, 0.01, 0.0025, 0.0025, true}, {2, 2, 0.005, 0.001, 0.001, true},
  };
  const double abserr = 6 * std::numeric_limits<double>::epsilon() / 2;
  for (const DoubleCase& c : cases) {
    DoubleBandInput in;
    in.band = c.band;
    in.g = c.g;
    in.zw = c.zw;
    in.zb = -c.zw / 2;
    in.eta = 0;
    in.s = s_frac;
    in.P = P;
    in.A = c.g * 0.4231422 * P;
    const double v = double_band_screening(in, c.gk, c.threshold, 1e-10, abserr);
    double expected = c.band * P * c.g / ((1 + c.g) * (1 + c.g));
    if (c.smeared) {
      // Gaussian shape over [lo, -lo], lo = -((s + 0.67)*gk + zw/2).
      const double T = ((s_frac + 0.67) * c.gk + c.zw / 2) / c.gk, q = c.zw / c.gk;
      double sum = 0;
      for (int i = 0; i < kEightNodes; ++i) {
        const double h = (1 - kEightC[i]) * q / 2;
        sum += kEightW[i] * kSqrtPi / 2 * 2 * (std::erf(T - h) + std::erf(T + h));
      }
      expected *= 0.4231422 * sum;
    }
    EXPECT_NEAR(v / expected, 1, 1e-4) << c.band << " " << c.g << " " << c.gk;
  }
  // Narrow bands add nothing; neither does a sharp band far from the Fermi level.
  DoubleBandInput narrow{1, 0.0049, 0, 0, 0, 2, P, 2 * 0.4231422 * P};
  EXPECT_EQ(double_band_screening(narrow, 0, 0.0025, 1e-8, abserr), 0);
  EXPECT_EQ(double_band_screening(narrow, 0.01, 0.0025, 1e-8, abserr), 0);
  DoubleBandInput far{1, 0.01, -0.005, 0, 40.01, 2, P, 2 * 0.4231422 * P};
  EXPECT_EQ(double_band_screening(far, 0, 0.0025, 1e-8, abserr), 0);
}

// ldcalc uses the 0.001 smearing threshold for Dd2 alone: at gk = 0.002 with
// gDEF_gk_limit = 0.0025 the band Dd2 is smeared and the same band as Ad2 is
// sharp; both feed the double-band length.
TEST(Ldcalc, DoubleBandLengthAndTheDd2Threshold) {
  const double P = 1e17, zw = 0.005, g = 2, gk = 0.002;
  const double abserr = make_solver_context().abserr;
  auto length_of = [&](bool donor) {
    Sample77 u = base();
    u.p.gDd20 = g;
    u.p.gAd20 = g;
    u.s.fl.gk = gk;
    u.s.fl.gnorm = std::sqrt(gk) / kSqrtPi;
    if (donor) {
      u.s.eta1 = 0;
      u.s.db.zwDd2 = zw;
      u.s.db.zbDd2 = -zw / 2;
      u.s.db.P2D = P;
      u.s.db.ADd2 = g * 0.4231422 * P;
    } else {
      u.s.met1 = 0;
      u.s.db.zwAd2 = zw;
      u.s.db.zbAd2 = -zw / 2;
      u.s.db.P2A = P;
      u.s.db.AAd2 = g * 0.4231422 * P;
    }
    return run(u, 0, 0).ld_double;
  };
  const DoubleBandInput in{2, zw, -zw / 2, 0, 0, g, P, g * 0.4231422 * P};
  const double smeared = double_band_screening(in, gk, 0.001, 1e-9, abserr);
  const double sharp = double_band_screening(in, gk, 0.0025, 1e-9, abserr);
  EXPECT_NE(smeared, sharp);
  EXPECT_NEAR(length_of(true) * std::sqrt(0.02099871 * smeared / (17.85 * 77)), 1, 1e-14);
  EXPECT_NEAR(length_of(false) * std::sqrt(0.02099871 * sharp / (17.85 * 77)), 1, 1e-14);
}

// Undefined inputs leave every length finite: an undefined light-hole mass
// (a not-a-number mlohb32), a zero freezing temperature or gap, and a zero
// smearing limit with no smearing at all.
TEST(Ldcalc, UndefinedInputsLeaveTheLengthFinite) {
  Sample77 u = base();
  u.s.eta1 = -5;
  u.s.met1 = 3;
  u.band.mlohb32 = std::nan("");
  u.p.Tim = 0;
  u.band.Eg = 0;
  u.p.gDEF_gk_limit = 0;
  u.p.Ds = 1e16;
  u.band.ds_r = 1e16 * 0.4231421877;
  u.s.rb.zw = 0.01;
  const Screening out = run(u, 1e15, 1e15);
  EXPECT_TRUE(std::isfinite(out.ld) && out.ld > 0) << out.ld;
  EXPECT_TRUE(std::isfinite(out.zld) && out.zld > 0) << out.zld;
  EXPECT_EQ(out.ccld, kNoScreening);
  EXPECT_EQ(out.ccrld, kNoScreening);
  EXPECT_GT(out.ldi, 0);
  EXPECT_LT(out.ldi, kNoScreening);
}

}  // namespace
