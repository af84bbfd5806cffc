// The regularised spectrum and its peaks against sweeps of known Drude
// carriers: where the sweep can see a carrier, a peak of its sign lies at its
// mobility and holds its conductivity; nowhere else does a sizeable peak stand.
#include "mobspec/spectrum.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mobspec/grid.h"
#include "mobspec/peaks.h"
#include "tests/mobspec/synthetic.h"

namespace {

using synthetic::electrons;
using synthetic::holes;

struct SweepCase {
  std::string name;
  std::vector<Carrier> carriers;
  double B_lo, B_hi;
  int fields;
  double noise;
};

// (a) a mobile electron with heavy holes, on a low-field and a high-field
// magnet; (b) heavy and light holes with a trace of very mobile electrons;
// (c) two electron species at a mobility ratio of 2 with equal conductivity:
// two peaks at 0.1 % noise (at 1 % they merge into one; the carrier fit
// parts them again, carrier_fit_test).
const std::vector<SweepCase> kCases = {
    {"a_low_field", {electrons(1e14, 1e5), holes(1e16, 500)}, 0.01, 1.5, 30, 1e-3},
    {"a_high_field", {electrons(1e14, 1e5), holes(1e16, 500)}, 0.05, 9.0, 30, 1e-3},
    {"a_high_field_exact", {electrons(1e14, 1e5), holes(1e16, 500)}, 0.05, 9.0, 30, 0.0},
    {"a_low_field_1pc", {electrons(1e14, 1e5), holes(1e16, 500)}, 0.01, 1.5, 30, 1e-2},
    {"b", {holes(1e16, 500), holes(2e14, 5e3), electrons(1e11, 1e5)}, 0.01, 9.0, 40, 1e-3},
    {"b_exact", {holes(1e16, 500), holes(2e14, 5e3), electrons(1e11, 1e5)}, 0.01, 9.0, 40, 0.0},
    {"b_1pc", {holes(1e16, 500), holes(2e14, 5e3), electrons(1e11, 1e5)}, 0.01, 9.0, 40, 1e-2},
    {"c", {electrons(1e15, 1e4), electrons(5e14, 2e4)}, 0.01, 9.0, 40, 1e-3},
    {"c_1pc", {electrons(1e15, 1e4), electrons(5e14, 2e4)}, 0.01, 9.0, 40, 1e-2},
};

// A true carrier the peak can stand for: same sign and mobility within a
// factor of 2, or both beyond the sweep's sight (mu B_max < 1), where the
// sweep cannot place a mobility.
bool explained(const Peak& p, const std::vector<Carrier>& carriers, double B_max) {
  for (const Carrier& c : carriers) {
    if (c.sign != p.sign) continue;
    if (std::fabs(std::log(p.mu / c.mu)) < std::log(2.0)) return true;
    if (!visible(p.mu, B_max) && !visible(c.mu, B_max)) return true;
  }
  return false;
}

TEST(Spectrum, PeaksStandWhereTheCarriersAre) {
  for (const SweepCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const TensorSweep s = synthetic::sweep(c.carriers, log_fields(c.B_lo, c.B_hi, c.fields),
                                           c.noise, 2026);
    const Spectrum sp = regularised_spectrum(s, {default_grid(c.B_lo, c.B_hi)});
    EXPECT_EQ(sp.rule, StrengthRule::discrepancy);
    // Noise-free data are fitted to the grid's own resolution (about 1e-3 of
    // a carrier between two grid points), beyond their stated 1e-4: the
    // discrepancy principle then finds no strength and says so.
    EXPECT_EQ(sp.too_rough, c.noise == 0);
    EXPECT_FALSE(sp.too_smooth);
    const std::vector<Peak> peaks = spectrum_peaks(sp, c.B_hi);
    double total = 0;
    for (const Carrier& k : c.carriers) total += k.sigma;
    for (const Carrier& k : c.carriers) {
      // Visible (mu B_max > 2) and above the noise (a share of sigma of 30
      // times the noise): within 10 % in both, at 0.1 % noise or less.
      if (c.noise > 1e-3 || k.mu * kMuBPerCm2 * c.B_hi <= 2 ||
          k.sigma < 30 * std::max(c.noise, 1e-4) * total)
        continue;
      const Peak* best = nullptr;
      for (const Peak& p : peaks)
        if (p.sign == k.sign &&
            (!best || std::fabs(std::log(p.mu / k.mu)) < std::fabs(std::log(best->mu / k.mu))))
          best = &p;
      ASSERT_NE(best, nullptr) << "no peak for the carrier at " << k.mu;
      EXPECT_NEAR(best->mu, k.mu, 0.1 * k.mu);
      EXPECT_NEAR(best->sigma, k.sigma, 0.1 * k.sigma);
    }
    for (const Peak& p : peaks) {
      if (p.sigma > 0.05 * total) {
        EXPECT_TRUE(explained(p, c.carriers, c.B_hi))
            << "a peak of " << p.sigma << " at " << p.sign * p.mu << " where no carrier is";
      }
    }
  }
}

// Without standard deviations the fields are weighted by 1 / |sigma| and the
// strength comes from the L-curve; the visible carrier still stands.
TEST(Spectrum, LCurveWithoutDeviations) {
  const std::vector<Carrier> cs = {electrons(1e14, 1e5), holes(1e16, 500)};
  TensorSweep s = synthetic::sweep(cs, log_fields(0.05, 9.0, 30), 1e-3, 7);
  for (TensorPoint& p : s.points) p.dsigma_xx = p.dsigma_xy = 0;
  const Spectrum sp = regularised_spectrum(s, {default_grid(0.05, 9.0)});
  EXPECT_EQ(sp.rule, StrengthRule::lcurve);
  bool found = false;
  for (const Peak& p : spectrum_peaks(sp, 9.0))
    if (p.sign < 0 && std::fabs(p.mu / 1e5 - 1) < 0.1 &&
        std::fabs(p.sigma / cs[0].sigma - 1) < 0.1)
      found = true;
  EXPECT_TRUE(found);
}

}  // namespace
