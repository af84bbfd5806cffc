#include "solver/rgs10_parts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kernels/gauss.h"

namespace {

struct PieceCase {
  double a, b;
  int f;  // which integrand below
};
const PieceCase kPieceCases[] = {
    {-10.0, 0.3, 0}, {-10.0, 23.6, 0}, {0.1, 0.7, 1}, {-3.3, 9.1, 2}, {1e-3, 1e-3 + 1e-9, 0},
    {5.0, -2.0, 1},  // reversed interval
};

double integrand(int which, double y) {
  switch (which) {
    case 0: return y * y > 560 ? 0.0 : std::exp(-y * y) * std::sqrt(30.0 - y);
    case 1: return std::sin(7 * y) + 0.3;  // changes sign
    default: return y < 1 ? 0.0 : std::exp(-(y - 1));  // kink
  }
}

// The 32 pieces added in order from 0.0 are RGS10 itself, bit for bit.
TEST(Rgs10Parts, PiecesAddUpToRgs10Exactly) {
  for (const auto& c : kPieceCases) {
    auto f = [&c](double y) { return integrand(c.f, y); };
    double sum = 0.0;
    for (int k = 0; k < 32; ++k) sum += rgs10_piece(c.a, c.b, k, f);
    EXPECT_EQ(sum, RGS10(c.a, c.b, f)) << c.a << " " << c.b << " " << c.f;
  }
}

// Two integrands in one sweep give each one's RGS10, bit for bit.
TEST(Rgs10Parts, PairGivesBothRulesExactly) {
  for (const auto& c : kPieceCases) {
    const int other = (c.f + 1) % 3;
    double s1 = -1, s2 = -1;
    rgs10_pair(
        c.a, c.b,
        [&](double y, double& v1, double& v2) {
          v1 = integrand(c.f, y);
          v2 = integrand(other, y);
        },
        s1, s2);
    EXPECT_EQ(s1, RGS10(c.a, c.b, [&](double y) { return integrand(c.f, y); })) << c.a;
    EXPECT_EQ(s2, RGS10(c.a, c.b, [&](double y) { return integrand(other, y); })) << c.a;
  }
}

// For a non-negative integrand on a forward interval, every piece is a lower
// bound of the whole rule: the property the hole-density scan relies on.
TEST(Rgs10Parts, PieceOfNonNegativeIntegrandBoundsTheRule) {
  auto f = [](double y) { return integrand(0, y); };
  const double whole = RGS10(-10.0, 23.6, f);
  for (int k = 0; k < 32; ++k) {
    const double piece = rgs10_piece(-10.0, 23.6, k, f);
    EXPECT_GE(piece, 0.0) << k;
    EXPECT_LE(piece, whole) << k;
  }
  // The integral of exp(-y^2)*sqrt(30 - y) is close to sqrt(pi*30).
  EXPECT_NEAR(whole, std::sqrt(M_PI * 30) * (1 - 1.0 / (16 * 900)), 1e-4);
}

}  // namespace
