// The multi-carrier fit seeded from the spectrum recovers the carriers of a
// synthetic sweep within three of its standard errors.
#include "mobspec/carrier_fit.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mobspec/grid.h"
#include "mobspec/spectrum.h"
#include "tests/mobspec/synthetic.h"

namespace {

using synthetic::electrons;
using synthetic::holes;

struct FitCase {
  std::string name;
  std::vector<Carrier> carriers;
  double B_lo, B_hi;
  double noise;
  uint64_t seed;
};

const std::vector<FitCase> kCases = {
    {"a_high_0.1pc", {electrons(1e14, 1e5), holes(1e16, 500)}, 0.05, 9.0, 1e-3, 1},
    {"a_high_1pc", {electrons(1e14, 1e5), holes(1e16, 500)}, 0.05, 9.0, 1e-2, 2},
    {"a_low_0.1pc", {electrons(1e14, 1e5), holes(1e16, 500)}, 0.01, 1.5, 1e-3, 3},
    {"b_0.1pc", {holes(1e16, 500), holes(2e14, 5e3), electrons(1e11, 1e5)}, 0.01, 9.0, 1e-3, 4},
    // One peak in the spectrum; the misfit of one carrier splits it in two.
    {"c_1pc", {electrons(1e15, 1e4), electrons(5e14, 2e4)}, 0.01, 9.0, 1e-2, 2026},
};

TEST(CarrierFit, RecoversTheCarriersWithinThreeStandardErrors) {
  for (const FitCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const TensorSweep s =
        synthetic::sweep(c.carriers, log_fields(c.B_lo, c.B_hi, 40), c.noise, c.seed);
    const std::vector<double> grid = default_grid(c.B_lo, c.B_hi);
    const Spectrum sp = regularised_spectrum(s, {grid});
    const CarrierFit fit = fit_carriers(s, spectrum_peaks(sp, c.B_hi), grid.front(), grid.back());
    EXPECT_TRUE(fit.converged);
    ASSERT_EQ(fit.carriers.size(), c.carriers.size());
    // chi^2 of a right model is about its degrees of freedom.
    EXPECT_LT(fit.chi2, fit.dof + 5 * std::sqrt(2.0 * fit.dof));
    for (const Carrier& k : c.carriers) {
      const FittedCarrier* f = nullptr;
      for (const FittedCarrier& g : fit.carriers)
        if (g.c.sign == k.sign && (!f || std::fabs(std::log(g.c.mu / k.mu)) <
                                             std::fabs(std::log(f->c.mu / k.mu))))
          f = &g;
      ASSERT_NE(f, nullptr);
      EXPECT_GT(f->dmu, 0);
      EXPECT_NEAR(f->c.mu, k.mu, 3 * f->dmu);
      EXPECT_NEAR(f->n, carrier_density(k), 3 * f->dn);
    }
  }
}

}  // namespace
