#include "kernels/extremum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "tests/test_support.h"

namespace {

TEST(Fextxm, SqrtEpsilonOfHalvedMachineEpsilon) {
  EXPECT_EQ(fextxm_detail::sqrt_eps(), 1.0536712127723509e-08);
}

// On return the extremum lies in the final bracket, whose ends are at most
// 2 tol1 = 2 (eps |x| + tol/3) from the abscissa returned.
double bracket_bound(double x, double tol) {
  return 2.0 * (1.0536712127723509e-08 * std::fabs(x) + tol / 3.0);
}

// Maxima (mode 1) and minima (other modes) at interior points and at ends.
struct ExtremumCase {
  double (*f)(double);
  double a, b, tol;
  int mode;
  double value, abscissa, value_tol, abscissa_tol;
};
const ExtremumCase kCases[] = {
    {[](double x) { return -(x - 1.0) * (x - 1.0); }, 0.0, 3.0, 1e-8, 1, 0.0, 1.0, 1e-15, 1e-8},
    {[](double x) { return (x - 1.0) * (x - 1.0) + 2.0; }, 0.0, 3.0, 1e-8, 0, 2.0, 1.0, 1e-15,
     bracket_bound(1.0, 1e-8)},
    {[](double x) { return std::sin(x); }, 0.0, 3.0, 1e-9, 1, 1.0, M_PI / 2, 1e-15,
     bracket_bound(M_PI / 2, 1e-9)},
    {[](double x) { return std::cos(x); }, 0.0, 6.0, 1e-9, 2, -1.0, M_PI, 1e-15,
     bracket_bound(M_PI, 1e-9)},
    // x e^-x has its maximum 1/e at x = 1.
    {[](double x) { return x * std::exp(-x); }, 0.0, 5.0, 1e-9, 1, std::exp(-1.0), 1.0, 1e-15,
     bracket_bound(1.0, 1e-9)},
    // Monotone: the extremum lies at an end and is approached to within 2 tol1.
    {[](double x) { return x; }, 0.0, 2.0, 1e-6, 1, 2.0, 2.0, bracket_bound(2.0, 1e-6),
     bracket_bound(2.0, 1e-6)},
    {[](double x) { return x; }, -1.0, 2.0, 1e-6, 0, -1.0, -1.0, bracket_bound(1.0, 1e-6),
     bracket_bound(1.0, 1e-6)},
    // tol = 0 and the maximum at the end 0: the steps shrink with |x| and, but
    // for the floor of the smallest normal number, the search would never end.
    {[](double x) { return -x; }, 0.0, 1.0, 0.0, 1, 0.0, 0.0, 1e-300, 1e-300},
};

TEST(Fextxm, FindsExtremaWithinTolerance) {
  for (const auto& c : kCases) {
    double x = std::nan("");
    const double v = fextxm(c.a, c.b, c.f, c.tol, &x, c.mode);
    EXPECT_NEAR(v, c.value, c.value_tol) << c.a << " " << c.b << " mode " << c.mode;
    EXPECT_NEAR(x, c.abscissa, c.abscissa_tol) << c.a << " " << c.b << " mode " << c.mode;
    EXPECT_EQ(v, c.f(x));
  }
}

TEST(Fextxm, EmptyIntervalTakesOneValue) {
  int calls = 0;
  double x = 1.0;
  const double v = fextxm(
      0.0, 0.0,
      [&](double t) {
        ++calls;
        return 3.0 + t;
      },
      1e-8, &x, 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(v, 3.0);
}

// The message as printf renders it with the given values.
template <class... Args>
std::string rendered(const char* fmt, Args... args) {
  char text[512];
  std::snprintf(text, sizeof text, fmt, args...);
  return text;
}

// A not-a-number stops the search with exit code -11111 (a shell sees the low
// byte 153) and the message of the place where it appeared.
TEST(FextxmStop, NotANumberAtFirstPointStopsWithMessageOne) {
  const Stop s = stopped_by([] {
    double x;
    fextxm(
        0.0, 2.0, [](double) { return std::nan(""); }, 1e-8, &x, 1);
  });
  EXPECT_EQ(s.code, -11111);
  EXPECT_EQ(s.code & 0xff, 153);
  // First point 0.38196605 * 2.
  EXPECT_EQ(s.message, rendered(kFextxmNanFirstPoint, 0.7639321, 2.0));
  EXPECT_NE(s.message.find("x=7.6393e-01 b=2.0000e+00"), std::string::npos);
  EXPECT_FALSE(s.key_wait);
}

TEST(FextxmStop, NotANumberAtTrialPointStopsWithMessageThree) {
  const Stop s = stopped_by([] {
    double x;
    // Rising towards b, undefined past 1.3: the search walks into the hole.
    fextxm(
        0.0, 2.0, [](double t) { return t <= 1.3 ? t : std::nan(""); }, 1e-8, &x, 1);
  });
  EXPECT_EQ(s.code, kFextxmNanExit);
  EXPECT_EQ(s.message, std::string(kFextxmNanTrialValue));
}

// An infinite upper end makes the golden step inf - inf.
TEST(FextxmStop, NotANumberInTrialAbscissaStopsWithMessageTwo) {
  const double inf = std::numeric_limits<double>::infinity();
  const Stop s = stopped_by([inf] {
    double x;
    fextxm(
        0.0, inf, [](double) { return 1.0; }, 1e-8, &x, 1);
  });
  EXPECT_EQ(s.code, kFextxmNanExit);
  EXPECT_EQ(s.message, rendered(kFextxmNanTrialPoint, inf, -inf, inf));
}

// A not-a-number tolerance makes tol1 not a number, so the first trial abscissa
// x + tol1 is not a number either: the first golden step from
// x = 0.38196605*2 towards b = 2 has d = 0.38196605*(2 - x).
TEST(FextxmStop, NotANumberToleranceStopsWithMessageTwo) {
  const double nan = std::nan("");
  const Stop s = stopped_by([nan] {
    double x;
    fextxm(
        0.0, 2.0, [](double t) { return -(t - 1.0) * (t - 1.0); }, nan, &x, 1);
  });
  EXPECT_EQ(s.code, kFextxmNanExit);
  const double x0 = 0.38196605 * 2.0;
  EXPECT_EQ(s.message, rendered(kFextxmNanTrialPoint, nan, 0.38196605 * (2.0 - x0), x0));
  EXPECT_NE(s.message.find("d=4.7214e-01 x=7.6393e-01"), std::string::npos);
}

}  // namespace
