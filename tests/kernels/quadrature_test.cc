#include "kernels/quadrature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kernels/numeric_context.h"

namespace {

const double kFloor = make_solver_context().abserr;  // six machine epsilons

TEST(Quanc8, EmptyIntervalTakesNoValueAndLeavesInfo) {
  int calls = 0;
  Quanc8Info info;
  info.errest = 7.0;
  info.nofun = 7;
  info.flag = 7.0;
  const double r = Quanc8(
      [&](double x) {
        ++calls;
        return x;
      },
      2.5, 2.5, 1e-6, kFloor, &info);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(info.errest, 7.0);
  EXPECT_EQ(info.nofun, 7);
  EXPECT_EQ(info.flag, 7.0);
}

// The 8-panel rule is exact for degree 9, so the first halving already
// agrees with the whole-interval estimate: 9 + 8 values for the first look,
// 8 for each half.
struct PolyCase {
  double c[10];  // coefficients of x^0 .. x^9
};
const PolyCase kPolys[] = {
    {{1, 2, 0, 0, 1, 0, 0, -3, 0, 10}},
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    {{-2, 0, 5, 0, 0, 0, 0, 0, 0, 0}},
    {{1, -1, 1, -1, 1, -1, 1, -1, 1, -1}},
};

TEST(Quanc8, PolynomialOfDegreeNineAcceptedAtFirstLevel) {
  for (const auto& p : kPolys) {
    double exact = 0.0;
    for (int k = 0; k < 10; ++k) exact += p.c[k] / (k + 1);
    auto f = [&](double x) {
      double s = 0.0;
      for (int k = 9; k >= 0; --k) s = s * x + p.c[k];
      return s;
    };
    Quanc8Info info;
    const double r = Quanc8(f, 0.0, 1.0, 1e-6, kFloor, &info);
    EXPECT_NEAR(r, exact, 1e-14 * std::fabs(exact) + 1e-15);
    EXPECT_EQ(info.nofun, 33);
    EXPECT_EQ(info.flag, 0.0);
    EXPECT_GT(info.errest, 0.0);  // widened to be visible against the result
    EXPECT_LE(info.errest, 1e-14 * std::fabs(exact) + 1e-15);
  }
}

// With relerr = 0 only the absolute floor of six machine epsilons decides;
// smooth integrands still converge without hitting any limit.
struct SmoothCase {
  double (*f)(double);
  double a, b, exact;
};
const SmoothCase kSmooth[] = {
    {[](double x) { return std::exp(x); }, 0.0, 1.0, std::exp(1.0) - 1.0},
    {[](double x) { return 1.0 / (1.0 + 25.0 * x * x); }, -1.0, 1.0, 0.4 * std::atan(5.0)},
    {[](double x) { return std::sin(x); }, 0.0, M_PI, 2.0},
};

TEST(Quanc8, ZeroRelativeToleranceSmoothIntegrandTerminates) {
  for (const auto& c : kSmooth) {
    Quanc8Info info;
    const double r = Quanc8(c.f, c.a, c.b, 0.0, kFloor, &info);
    EXPECT_NEAR(r, c.exact, 1e-13) << c.exact;
    EXPECT_EQ(info.flag, 0.0) << c.exact;
    EXPECT_LT(info.nofun, 3784) << c.exact;
  }
}

// A step at a point that no halving of [0, 1] hits: the subinterval holding it
// never settles and is accepted only at level 30, each such one counting 1.
TEST(Quanc8, JumpDrivesLevelsToThirtyAndFlagCountsThem) {
  Quanc8Info info;
  const double r =
      Quanc8([](double x) { return x < 1.0 / 3.0 ? 0.0 : 1.0; }, 0.0, 1.0, 1e-6, kFloor, &info);
  EXPECT_NEAR(r, 2.0 / 3.0, 1e-8);
  EXPECT_GE(info.flag, 1.0);
  EXPECT_EQ(info.flag, std::floor(info.flag));  // the value budget was not exhausted
  // Reaching level 30 once costs 17 + 8*30 values.
  EXPECT_GE(info.nofun, 17 + 8 * 30);
}

// Hundreds of steps exhaust the value budget: the rest of the range is
// finished at level 6 at most and the unfinished fraction of [a, b] appears as
// the fractional part of flag.
TEST(Quanc8, ExhaustedBudgetAddsFractionOfRangeLeft) {
  Quanc8Info info;
  auto comb = [](double x) {
    return static_cast<long>(std::floor(x * 997.0)) % 2 == 0 ? 1.0 : 0.0;
  };
  Quanc8(comb, 0.0, 1.0, 1e-6, kFloor, &info);
  const double frac = info.flag - std::floor(info.flag);
  EXPECT_GE(info.flag, 1.0);
  EXPECT_GT(frac, 0.0);
  EXPECT_LT(frac, 1.0);
  EXPECT_LE(info.nofun, 5000);
}

// The integrand calls Quanc8 itself: the inner call must not disturb the
// outer one's state, so the double integral of g(x) h(y) is the product.
TEST(Quanc8, NestedCallEqualsProductOfIndependentCalls) {
  auto g = [](double x) { return std::exp(-x) * std::cos(3.0 * x); };
  auto h = [](double y) { return std::sqrt(1.0 + y); };
  Quanc8Info outer, gi, hi;
  const double nested = Quanc8(
      [&](double x) {
        Quanc8Info inner;
        return g(x) * Quanc8(h, 0.0, 3.0, 1e-10, kFloor, &inner);
      },
      0.0, 2.0, 1e-10, kFloor, &outer);
  const double gint = Quanc8(g, 0.0, 2.0, 1e-10, kFloor, &gi);
  const double hint = Quanc8(h, 0.0, 3.0, 1e-10, kFloor, &hi);
  EXPECT_NEAR(nested, gint * hint, 1e-14 * std::fabs(gint * hint));
  EXPECT_EQ(outer.nofun, gi.nofun);
  EXPECT_EQ(outer.flag, 0.0);
  // Closed forms: int_0^2 e^-x cos 3x = (1 + e^-2 (3 sin 6 - cos 6))/10,
  // int_0^3 sqrt(1+y) = 2/3 (8 - 1).
  const double gexact = (1.0 + std::exp(-2.0) * (3.0 * std::sin(6.0) - std::cos(6.0))) / 10.0;
  EXPECT_NEAR(gint, gexact, 1e-10 * std::fabs(gexact));
  EXPECT_NEAR(hint, 14.0 / 3.0, 1e-10 * 14.0 / 3.0);
}

TEST(Quanc8, ReversedLimitsGiveNegativeIntegral) {
  auto f = [](double x) { return std::sin(x); };
  Quanc8Info info;
  const double r = Quanc8(f, M_PI, 0.0, 1e-10, kFloor, &info);
  EXPECT_NEAR(r, -2.0, 1e-12);
  EXPECT_EQ(info.flag, 0.0);
  EXPECT_NEAR(r, -Quanc8(f, 0.0, M_PI, 1e-10, kFloor), 1e-15);
}

// Each half of [0, 200] holds about 1e308, the sum overflows. The call must
// still return: the final widening of the error estimate has no last place of
// an infinite result to reach and would double for ever.
TEST(Quanc8, OverflowingSumReturnsInfinity) {
  Quanc8Info info;
  const double r = Quanc8([](double x) { return 1e306 * (1.0 + 0.1 * std::sin(x / 100.0)); }, 0.0,
                          200.0, 1e-6, kFloor, &info);
  EXPECT_EQ(r, std::numeric_limits<double>::infinity());
  EXPECT_EQ(info.nofun, 33);
  EXPECT_EQ(info.flag, 0.0);
  EXPECT_TRUE(std::isfinite(info.errest));
}

}  // namespace
