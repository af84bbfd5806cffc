#include "kernels/cube_root.h"

#include <cmath>
#include <cstdlib>

namespace {

// The cube root of 2 to nine places. Every scaling by it carries its relative
// error of 8.3e-11, which bounds the accuracy of the whole routine.
constexpr double kCbrt2 = 1.25992105;

// Rational approximation of the cube root of y for y in (0.5, 2), written in
// t = 1/(y - 1): P(t)/Q(t) tends to 1 as |t| grows (y -> 1). Coefficients
// from the highest power down, for Horner's rule.
constexpr double kNum[7] = {433026.0, 1371249.0, 1662120.0, 960336.0, 266760.0, 31122.0, 988.0};
constexpr double kDen[7] = {433026.0, 1226907.0, 1301265.0, 636174.0, 141372.0, 11781.0, 187.0};

double cube_root_reduced(double y) {
  if (y == 1.0) return 1.0;
  const double t = 1.0 / (y - 1.0);
  double p = kNum[0];
  double q = kDen[0];
  for (int i = 1; i < 7; ++i) {
    p = p * t + kNum[i];
    q = q * t + kDen[i];
  }
  return p / q;
}

}  // namespace

double cube_root(double x) {
  if (x == 0.0 || x == 1.0 || x == -1.0) return x;
  // Infinities would never leave the halving loop below; the cube root of an
  // infinity (and of a not-a-number) is the value itself.
  if (!std::isfinite(x)) return x;

  // x = y * 2^k with y in [1, 2) for |x| < 1, y in (0.5, 1] for |x| >= 2.
  double y = std::fabs(x);
  int k = 0;
  if (y < 1.0) {
    while (y < 1.0) {
      y *= 2.0;
      --k;
    }
  } else if (y >= 2.0) {
    while (y > 1.0) {
      y *= 0.5;
      ++k;
    }
  }

  // cbrt(2^k) = 2^q * cbrt(2)^r with k = 3q + r.
  double s = 1.0;
  if (k != 0) {
    const int q = k / 3;
    const int r = k - 3 * q;
    for (int i = 0; i < std::abs(q); ++i) s *= 2.0;
    for (int i = 0; i < std::abs(r); ++i) s *= kCbrt2;
    if (k < 0) s = 1.0 / s;
  }

  const double root = s * cube_root_reduced(y);
  return x < 0.0 ? -root : root;
}
