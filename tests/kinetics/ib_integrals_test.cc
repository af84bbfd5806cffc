#include "kinetics/ib_integrals.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kinetics/integrators.h"

namespace {

// The occupations whose derivatives the integrands carry.
double occupation(int mode, double g, double a) {
  if (mode == kIbModeDouble4) return 1.0 / (1.0 + std::exp(a) / g);
  if (mode == kIbModeDouble58) return 1.0 / (1.0 + std::exp(2 * a) / g);
  return 1.0 / (std::exp(a) + 1.0);
}

// Each derivative is -df/da of its occupation and integrates to the whole
// population change of the band, from full to empty: 1.
TEST(IbOccupation, DerivativesIntegrateToThePopulationChange) {
  struct Case {
    int mode;
    double g;
  };
  const Case cases[] = {{kIbModeSingle, 1.0}, {kIbModeDouble4, 2.0}, {kIbModeDouble4, 0.25},
                        {kIbModeDouble58, 6.0}, {kIbModeDouble58, 1.0}};
  for (const Case& c : cases) {
    const double total = simpson([&](double a) { return ib_occupation(c.mode, c.g, a); }, -60, 60, 24000);
    EXPECT_NEAR(total, 1.0, 1e-10) << c.mode << " g=" << c.g;
    for (double a : {-3.0, -0.4, 0.0, 1.1, 5.0}) {
      const double d = 1e-5;
      const double slope = -(occupation(c.mode, c.g, a + d) - occupation(c.mode, c.g, a - d)) / (2 * d);
      EXPECT_NEAR(ib_occupation(c.mode, c.g, a), slope, 1e-9) << c.mode << " a=" << a;
    }
    EXPECT_EQ(ib_occupation(c.mode, c.g, 590.5), 0.0);
    EXPECT_EQ(ib_occupation(c.mode, c.g, -590.5), 0.0);
  }
}

// A wide band (half-width 100 kT) with the Fermi level well inside one half,
// so that the whole Fermi window [mu - 14, mu + 14] lies in that half.
IbBand wide_band(double mu, int irev251) {
  IbBand b;
  b.zw2 = 100.0;
  b.zb = 0.0;
  b.mu = mu;
  b.slim_ = 100.5;
  b.gk_c = 0.01;
  b.exps = false;
  b.T = 10.0;
  b.mb = 0.5;
  b.mB_ib = 0.0;
  b.irev251 = irev251;
  b.abserr = 4.0 * std::ldexp(1.0, -53);
  b.a_zero = 10.0 * b.abserr;
  return b;
}

// (dE/dk)^2 times the density of states, per unit of e^(3/2): the transport
// function is C e^(3/2) tau(e).
double transport_constant(const IbBand& b) {
  return 3.371137792e-61 * b.T / b.mb * std::sqrt(b.mb) * 5.3111714806e55 * b.mb;
}

// tau ~ e^p: with p = -1/2 the conductivity integrand is linear in e, with
// p = -1/4 the Hall integrand is; a linear integrand averages over the
// symmetric Fermi derivative to its value at mu, times the weight of the
// window +-14, tanh(7).
struct PowerTau {
  double tau0, p;
  double operator()(double e) const { return tau0 * std::pow(e, p); }
};

TEST(IbIntegrals, LinearIntegrandsGiveTheirValueAtTheFermiLevel) {
  for (double mu : {-50.0, 50.0}) {
    IbBand b = wide_band(mu, 0);
    const double e_mu = b.zw2 - std::fabs(mu);
    const double C = transport_constant(b);
    const IbIntegrals r = ib_integrals_of(b, PowerTau{2.0, -0.5}, nullptr);
    EXPECT_EQ(r.flag, 100);
    EXPECT_NEAR(r.K140 / (C * 2.0 * e_mu * std::tanh(7.0)), 1.0, 1e-8) << mu;
    EXPECT_EQ(r.K141, r.K140);  // no field
    const IbIntegrals h = ib_integrals_of(b, PowerTau{2.0, -0.25}, nullptr);
    EXPECT_NEAR(h.K251 / (C * 4.0 / b.mb * e_mu * std::tanh(7.0)), 1.0, 1e-8) << mu;
    EXPECT_EQ(h.branch, Ib251Branch::positive);
  }
}

TEST(IbIntegrals, FimbndScalesAllThree) {
  IbBand b = wide_band(-50.0, 0);
  const IbIntegrals one = ib_integrals_of(b, PowerTau{2.0, -0.25}, nullptr);
  b.fimbnd = 0.5;
  const IbIntegrals half = ib_integrals_of(b, PowerTau{2.0, -0.25}, nullptr);
  EXPECT_EQ(half.K140, one.K140 * 0.5);
  EXPECT_EQ(half.K141, one.K141 * 0.5);
  EXPECT_EQ(half.K251, one.K251 * 0.5);
}

// Averaging over a Gaussian spread of the band position leaves a linear
// transport function as it is, times Int exp(-t^2) dt = sqrt(pi).
TEST(IbIntegrals, GaussianAverageOfALinearTransportIsItself) {
  IbBand b = wide_band(-50.0, 0);
  const IbIntegrals plain = ib_integrals_of(b, PowerTau{2.0, -0.5}, nullptr);
  b.exps = true;
  const IbIntegrals avg = ib_integrals_of(b, PowerTau{2.0, -0.5}, nullptr);
  // The weight exp(-t^2)/sqrt(pi) is normalised: averaging a transport
  // function linear across the Gaussian changes nothing.
  EXPECT_NEAR(avg.K140 / plain.K140, 1.0, 1e-7);
}

// With irev251 the upper half of the band carries hole-like Hall terms: a
// Fermi level deep in the upper half reverses the whole Hall integral, one in
// the middle cancels it (the band is symmetric about its middle).
TEST(IbIntegrals, UpperHalfReversesTheHallIntegral) {
  const PowerTau tau{2.0, -0.25};
  const IbIntegrals up0 = ib_integrals_of(wide_band(50.0, 0), tau, nullptr);
  const IbIntegrals up1 = ib_integrals_of(wide_band(50.0, 1), tau, nullptr);
  EXPECT_GT(up0.K251, 0.0);
  EXPECT_NEAR(up1.K251 / up0.K251, -1.0, 1e-8);
  EXPECT_EQ(up1.branch, Ib251Branch::negative);
  EXPECT_EQ(up1.K140, up0.K140);

  const IbIntegrals mid0 = ib_integrals_of(wide_band(0.0, 0), tau, nullptr);
  const IbIntegrals mid1 = ib_integrals_of(wide_band(0.0, 1), tau, nullptr);
  EXPECT_EQ(mid1.branch, Ib251Branch::sign_change);
  EXPECT_LT(std::fabs(mid1.K251), 1e-7 * mid0.K251);
}

TEST(IbIntegrals, HallBranchFromTheEndValues) {
  const double nan = std::nan("");
  struct Case {
    double p, q;
    Ib251Branch branch;
  };
  const Case cases[] = {
      {1.0, 2.0, Ib251Branch::positive},     {1.0, -2.0, Ib251Branch::sign_change},
      {-1.0, -2.0, Ib251Branch::negative},   {nan, 1.0, Ib251Branch::not_a_number},
      {1.0, nan, Ib251Branch::not_a_number}, {-1.0, 2.0, Ib251Branch::other},
      {0.0, 2.0, Ib251Branch::other},        {1.0, 0.0, Ib251Branch::other},
  };
  for (const Case& c : cases) EXPECT_EQ(ib_251_branch(c.p, c.q), c.branch) << c.p << " " << c.q;
}

// A relaxation time that vanishes on a narrow stretch next to the upper end
// of the Fermi window makes the Hall integrand exactly 0 there: the split
// falls back on the peak of the field integrand, and the integral still
// equals the plain integral of the outer integrand.
struct GapTau {
  double operator()(double e) const { return (e > 63.9 && e < 63.99) ? 0.0 : 2.0 * std::pow(e, -0.25); }
};

TEST(IbIntegrals, OtherEndValuesSplitAtTheFieldPeak) {
  const IbBand b = wide_band(-50.0, 0);
  const GapTau tau;
  const IbIntegrals r = ib_integrals_of(b, tau, nullptr);
  EXPECT_EQ(r.branch, Ib251Branch::other);
  EXPECT_TRUE(r.found141);
  const double ref =
      simpson([&](double z) { return ib_outer(b, tau, kIbSel251, z); }, -64.0, -36.0, 200000);
  EXPECT_NEAR(r.K251 / ref, 1.0, 1e-5);
}

// A band entirely outside the Fermi window gives nothing and no Hall branch.
TEST(IbIntegrals, EmptyRangeGivesZeros) {
  IbBand b = wide_band(-150.0, 0);  // mu + 14 below -slim_
  const IbIntegrals r = ib_integrals_of(b, PowerTau{2.0, -0.5}, nullptr);
  EXPECT_EQ(r.flag, 0);
  EXPECT_EQ(r.K140, 0.0);
  EXPECT_EQ(r.branch, Ib251Branch::not_run);
}

TEST(IbTransport, LimitsAndTheUnboundedRelaxationTime) {
  IbBand b = wide_band(0.0, 1);
  const PowerTau huge{1e100, 0.0};
  struct Case {
    int sel;
    double z0, t;
    double expected;
  };
  const Case cases[] = {
      {kIbSel140, 30.0, 0.0, 1e280},  {kIbSel141, 30.0, 0.0, 1e280},
      {kIbSel251, -30.0, 0.0, 1e280}, {kIbSel251, 30.0, 0.0, -1e280},
      {kIbSel251, 1e-16, 0.0, 1e280},  // the middle of the band itself counts as the lower half
      {kIbSel140, 100.5, 0.0, 0.0},   // outside the percolation limit
      {kIbSel140, 30.0, 24.3, 0.0},   // Gaussian tail beyond t^2 = 590
  };
  for (const Case& c : cases)
    EXPECT_EQ(ib_transport(b, huge, c.sel, c.z0, false, c.t), c.expected) << c.sel << " " << c.z0;
  b.slim_ = 110.0;
  EXPECT_EQ(ib_transport(b, huge, kIbSel140, 100.5, false, 0.0), 0.0);  // beyond the band edge
}

// The magnetoresistance denominator is mB tau^2 + 1 with tau^2 one factor:
// (mB tau) tau rounds differently for some tau, and the field integral then
// moves in its last place. Several tau of the table are such cases.
TEST(IbTransport, FieldDenominatorTakesTauSquaredWhole) {
  IbBand b = wide_band(-50.0, 0);
  b.mB_ib = 0.37;
  int sensitive = 0;
  for (double tau0 : {1.3466000000000009, 1.5658000000000016, 1.7439000000000022, 2.0, 0.75}) {
    const PowerTau tau{tau0, 0.0};
    const double g140 = ib_transport(b, tau, kIbSel140, -40.0, false, 0.0);
    const double tau2 = tau0 * tau0;
    EXPECT_EQ(ib_transport(b, tau, kIbSel141, -40.0, false, 0.0), g140 / (b.mB_ib * tau2 + 1.0))
        << tau0;
    sensitive += g140 / (b.mB_ib * tau0 * tau0 + 1.0) != g140 / (b.mB_ib * tau2 + 1.0);
  }
  EXPECT_GE(sensitive, 1);
}

TEST(IbPlotRows, RowsRunFromFloorToCeilWithAnExactZero) {
  struct Case {
    double lo, hi, step, snap;
    int rows;
  };
  // Twenty additions of 0.05 from 0 give 1.0000000000000002 > 1, so the
  // upper integer itself is not reached; counted by hand from -1 (or 0).
  const Case cases[] = {
      {-1.0, 1.0, 0.05, 1.0 / 22.0, 40},   {-0.3, 0.2, 0.05, 1.0 / 22.0, 40},
      {0.0, 1.0, 0.05, 1.0 / 22.0, 20},    {-3.2, -0.5, 0.05, 1.0 / 22.0, 81},
  };
  for (const Case& c : cases) {
    int zeros = 0;
    double first = NAN, last = NAN;
    const int n = ib_plot_rows(c.lo, c.hi, c.step, c.snap, [&](double z) {
      if (z == 0.0) ++zeros;
      if (std::isnan(first)) first = z;
      last = z;
    });
    EXPECT_EQ(n, c.rows) << c.lo << " " << c.hi;
    EXPECT_EQ(zeros, 1) << c.lo;
    EXPECT_EQ(first, std::floor(c.lo));
    EXPECT_LE(last, std::ceil(c.hi));
    EXPECT_GT(last + c.step, std::ceil(c.hi) - 1e-9);
  }
  // Next to the snap: the row before the zero stays at -0.05 (outside 1/22),
  // the rows after it restart from the exact zero.
  std::vector<double> z;
  ib_plot_rows(-1.0, 1.0, 0.05, 1.0 / 22.0, [&](double x) { z.push_back(x); });
  ASSERT_EQ(z.size(), 40u);
  EXPECT_NEAR(z[19], -0.05, 1e-14);
  EXPECT_NE(z[19], 0.0);
  EXPECT_EQ(z[20], 0.0);
  EXPECT_EQ(z[21], 0.05);
  EXPECT_EQ(z[22], 0.05 + 0.05);
  // The finer grid of the relaxation-time plot: from -3 to 3 by 0.01.
  int zeros = 0;
  const int n = ib_plot_rows(-2.5, 2.5, 0.01, 1.0 / 105.0, [&](double z) { zeros += z == 0.0; });
  EXPECT_GE(n, 600);
  EXPECT_LE(n, 601);
  EXPECT_EQ(zeros, 1);
  EXPECT_EQ(ib_plot_rows(0.0, INFINITY, 0.05, 0.1, [](double) {}), 0);
}

// An integral that is no number is not taken for a band without conduction
// (which would give a row of zeros): the band's results carry the NaN on to
// the check that stops the run naming the result.
TEST(IbBandResults, AnIntegralThatIsNoNumberIsNoZeroConduction) {
  for (int which = 0; which < 3; ++which) {
    IbIntegrals r;
    r.flag = 100;
    r.K140 = 2e-17;
    r.K141 = 1e-17;
    r.K251 = 3e-27;
    (which == 0 ? r.K140 : which == 1 ? r.K141 : r.K251) = NAN;
    const IbBandResults v = ib_band_results(IbBandDescriptor{}, r, 1.0);
    EXPECT_TRUE(std::isnan(v.sigma)) << which;
    EXPECT_TRUE(std::isnan(v.field)) << which;
  }
}

}  // namespace
