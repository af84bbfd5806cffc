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

// The dying child writes its console text to a file; exit() flushes it.
using FextxmDeathTest = ::testing::Test;

// -11111 leaves the process with the low byte 153 that a shell sees.
TEST_F(FextxmDeathTest, NotANumberAtFirstPointStopsWithMessageOne) {
  TempDir dir;
  const std::string out = dir.file("con.txt");
  EXPECT_EXIT(
      {
        std::freopen(out.c_str(), "w", stdout);
        double x;
        fextxm(
            0.0, 2.0, [](double) { return std::nan(""); }, 1e-8, &x, 1);
      },
      ::testing::ExitedWithCode(153), "");
  // First point 0.38196605 * 2.
  EXPECT_EQ(read_file(out), rendered(kFextxmNanFirstPoint, 0.7639321, 2.0));
  EXPECT_NE(read_file(out).find("x=7.6393e-01 b=2.0000e+00"), std::string::npos);
}

TEST_F(FextxmDeathTest, NotANumberAtTrialPointStopsWithMessageThree) {
  TempDir dir;
  const std::string out = dir.file("con.txt");
  EXPECT_EXIT(
      {
        std::freopen(out.c_str(), "w", stdout);
        double x;
        // Rising towards b, undefined past 1.3: the search walks into the hole.
        fextxm(
            0.0, 2.0, [](double t) { return t <= 1.3 ? t : std::nan(""); }, 1e-8, &x, 1);
      },
      ::testing::ExitedWithCode(153), "");
  EXPECT_EQ(read_file(out), std::string(kFextxmNanTrialValue));
}

// An infinite upper end makes the golden step inf - inf.
TEST_F(FextxmDeathTest, NotANumberInTrialAbscissaStopsWithMessageTwo) {
  TempDir dir;
  const std::string out = dir.file("con.txt");
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EXIT(
      {
        std::freopen(out.c_str(), "w", stdout);
        double x;
        fextxm(
            0.0, inf, [](double) { return 1.0; }, 1e-8, &x, 1);
      },
      ::testing::ExitedWithCode(153), "");
  EXPECT_EQ(read_file(out), rendered(kFextxmNanTrialPoint, inf, -inf, inf));
}

// A not-a-number tolerance makes tol1 not a number, so the first trial abscissa
// x + tol1 is not a number either: the first golden step from
// x = 0.38196605*2 towards b = 2 has d = 0.38196605*(2 - x).
TEST_F(FextxmDeathTest, NotANumberToleranceStopsWithMessageTwo) {
  TempDir dir;
  const std::string out = dir.file("con.txt");
  const double nan = std::nan("");
  EXPECT_EXIT(
      {
        std::freopen(out.c_str(), "w", stdout);
        double x;
        fextxm(
            0.0, 2.0, [](double t) { return -(t - 1.0) * (t - 1.0); }, nan, &x, 1);
      },
      ::testing::ExitedWithCode(153), "");
  const double x0 = 0.38196605 * 2.0;
  const std::string text = read_file(out);
  EXPECT_EQ(text, rendered(kFextxmNanTrialPoint, nan, 0.38196605 * (2.0 - x0), x0));
  EXPECT_NE(text.find("d=4.7214e-01 x=7.6393e-01"), std::string::npos);
}

}  // namespace
