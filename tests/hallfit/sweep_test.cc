#include "hallfit/sweep.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drude carriers: density n (cm^-3), mobility mu (cm^2/(V s)), sign +1 for
// holes. Each gives sigma_xx = n e mu / (1 + (mu B)^2) and
// sigma_xy = sign n e mu (mu B) / (1 + (mu B)^2) (mu in m^2/(V s) in mu B).
struct Carrier {
  double n, mu, sign;
};
constexpr double kE = 1.602176634e-19;

void drude(const Carrier* c, int count, double B, double& sxx, double& sxy) {
  sxx = sxy = 0;
  for (int i = 0; i < count; ++i) {
    const double s0 = c[i].n * kE * c[i].mu, x = c[i].mu * 1e-4 * B;
    sxx += s0 / (1 + x * x);
    sxy += c[i].sign * s0 * x / (1 + x * x);
  }
}

// The resistivity tensor of two carrier mixtures, inverted by the routine,
// gives back the conductivities that made it.
TEST(Sweep, TheConductivityTensorInvertsTheResistivityTensorOfDrudeCarriers) {
  const Carrier kMixed[] = {{1e14, 1e5, -1}, {1e16, 500, +1}};
  const Carrier kHoles[] = {{1e16, 500, +1}, {2e14, 5e3, +1}};
  for (const Carrier* c : {kMixed, kHoles})
    for (double B : {0.0, 0.01, 0.3, 1.5, 9.0}) {
      double sxx, sxy;
      drude(c, 2, B, sxx, sxy);
      const double D = sxx * sxx + sxy * sxy;
      SweepPoint p;
      p.rho_xx = sxx / D, p.rho_xy = sxy / D;
      ASSERT_TRUE(conductivity_tensor(p));
      EXPECT_NEAR(p.sigma_xx, sxx, 1e-13 * sxx) << B;
      EXPECT_NEAR(p.sigma_xy, sxy, 1e-13 * std::sqrt(D)) << B;
    }
}

// The propagated standard deviations against central differences of the
// inverse, one resistivity at a time.
TEST(Sweep, StandardDeviationsFollowTheDerivativesOfTheInverse) {
  struct Case {
    double rho_xx, rho_xy, drho_xx, drho_xy;
  };
  const Case kCases[] = {{2, 1, 0.01, 0}, {2, 1, 0, 0.02}, {0.3, -4, 0.001, 0.002}, {1, 1, 0.1, 0.1}};
  for (const Case& c : kCases) {
    SweepPoint p;
    p.rho_xx = c.rho_xx, p.rho_xy = c.rho_xy, p.drho_xx = c.drho_xx, p.drho_xy = c.drho_xy;
    ASSERT_TRUE(conductivity_tensor(p));
    const auto at = [](double xx, double xy, double& sxx, double& sxy) {
      SweepPoint q;
      q.rho_xx = xx, q.rho_xy = xy;
      ASSERT_TRUE(conductivity_tensor(q));
      sxx = q.sigma_xx, sxy = q.sigma_xy;
    };
    const double h = 1e-6;
    double a1, b1, a2, b2, a3, b3, a4, b4;
    at(c.rho_xx + h, c.rho_xy, a1, b1);
    at(c.rho_xx - h, c.rho_xy, a2, b2);
    at(c.rho_xx, c.rho_xy + h, a3, b3);
    at(c.rho_xx, c.rho_xy - h, a4, b4);
    const double dxx = std::hypot((a1 - a2) / (2 * h) * c.drho_xx, (a3 - a4) / (2 * h) * c.drho_xy);
    const double dxy = std::hypot((b1 - b2) / (2 * h) * c.drho_xx, (b3 - b4) / (2 * h) * c.drho_xy);
    EXPECT_NEAR(p.dsigma_xx, dxx, 1e-6 * (dxx + 1e-12)) << c.rho_xx << " " << c.rho_xy;
    EXPECT_NEAR(p.dsigma_xy, dxy, 1e-6 * (dxy + 1e-12)) << c.rho_xx << " " << c.rho_xy;
  }
}

// Offsets even in B on rho_xy and odd in B on rho_xx (a misaligned contact, a
// thermoelectric voltage) leave the symmetrised tensor; fields that agree to
// the tolerance pair up, others stand alone.
TEST(Sweep, SymmetrisationRemovesTheOffsetsOfTheWrongParity) {
  const double rho_xx = 1.7, rho_xy = 0.8, odd = 0.05, even = 0.3;
  std::vector<FieldReading> r = {
      {-1.0 * (1 + 0.5 * kSameFieldTolerance), rho_xx - odd, -rho_xy + even, 0, 0, 2},
      {1.0, rho_xx + odd, rho_xy + even, 0, 0, 1},
      {3.0, 2.0, 1.0, 0, 0, 3},
      {-3.0 * (1 + 3 * kSameFieldTolerance), 2.0, -1.0, 0, 0, 4},
  };
  std::vector<SweepPoint> out;
  std::string why;
  ASSERT_TRUE(symmetrise_sweep(r, out, &why)) << why;
  ASSERT_EQ(out.size(), 3u);
  EXPECT_TRUE(out[0].symmetrised);
  EXPECT_EQ(out[0].line, 1);
  EXPECT_EQ(out[0].line_reversed, 2);
  EXPECT_NEAR(out[0].B, 1.0, 1e-6);
  EXPECT_DOUBLE_EQ(out[0].rho_xx, rho_xx);
  EXPECT_DOUBLE_EQ(out[0].rho_xy, rho_xy);
  EXPECT_FALSE(out[1].symmetrised);
  EXPECT_FALSE(out[2].symmetrised);
  EXPECT_EQ(out[1].B, 3.0);
  EXPECT_EQ(out[2].rho_xy, 1.0);  // -B alone: rho_xy(|B|) = -rho_xy(-B)
}

}  // namespace
