#include "kinetics/mobility_spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// tau = t0 a^r (s): r = 0 a constant time, -1/2 acoustic phonons, 3/2 ionized impurities.
struct PowerTau {
  double t0, r;
  double operator()(double a) const { return t0 * std::pow(a, r); }
};

// 1 to 1e8 cm^2/(V s), ten bins a decade.
MobilityBins decade_bins() {
  std::vector<double> c;
  for (int i = 0; i <= 80; ++i) c.push_back(std::pow(10.0, i / 10.0));
  MobilityBins b;
  std::string why;
  EXPECT_TRUE(make_mobility_bins(c, b, &why)) << why;
  return b;
}

// A band of unit constants, non-degenerate (eta far below the edge), its
// edge smeared by gk_c kT when gk_c > gk_limit.
BandSetup band(bool parabolic, double eta, double gk_c) {
  BandSetup s;
  s.tb.parabolic = parabolic;
  s.tb.beta = parabolic ? 0.0 : 0.1;
  s.tb.f2 = parabolic ? 0.0 : 0.2;
  s.tb.dos = 1.0;
  s.tb.tq = 1.0;
  s.tb.m = parabolic ? 0.5 : 0.02;
  s.eta_b = eta;
  s.gk_c = gk_c;
  s.gk_limit = 0.0025;
  s.zlow = gk_c > s.gk_limit ? -3.0 * gk_c : 2e-8;
  s.zhigh = std::fmax(eta, 0.0) + 70.0;
  s.rele = 1e-10;
  s.inner_rele = 1e-10;
  return s;
}

double sum(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return s;
}

// The Drude carrier: one relaxation time in a parabolic band is one mobility
// e tau / m, and the whole conductivity lies in its bin. Non-degenerate, the
// conductivity integral is Gamma(5/2) e^eta tau (unit constants); smeared
// edges change the sum (compared with the kinetics' adaptive integral), not
// the mobility.
TEST(MobilitySpectrum, ADrudeBandFallsIntoOneBinWithItsWholeConductivity) {
  struct Case {
    double eta, gk_c;
  };
  const Case kCases[] = {{-20.0, 0.0}, {-60.0, 0.0}, {-20.0, 0.7}, {3.0, 1.5}};
  const MobilityBins bins = decade_bins();
  const double t0 = 2e-13;
  const int expected_bin = bins.bin(band_mobility_cm2(t0, 0.5));  // 703.5 cm^2/(V s)
  ASSERT_EQ(expected_bin, 28);  // 10^2.8 = 631 < 703.5 < 10^2.9 = 794, 10^2.85 = 708 the bin's top
  for (const Case& c : kCases) {
    const BandSetup s = band(true, c.eta, c.gk_c);
    PowerTau tau{t0, 0.0};
    std::vector<double> sigma;
    double outside = -1;
    band_mobility_spectrum(s, tau, 1.0, bins, sigma, outside);
    ASSERT_EQ(sigma.size(), 81u);
    EXPECT_EQ(outside, 0.0);
    for (int i = 0; i < 81; ++i) EXPECT_EQ(sigma[i] != 0.0, i == expected_bin) << i;
    const double expected = c.gk_c > 0 ? band_kinetic_integrals(s, tau).K140
                                        : std::tgamma(2.5) * std::exp(c.eta) * t0;
    EXPECT_NEAR(sigma[expected_bin] / expected, 1.0, 1e-7) << c.eta << " " << c.gk_c;
  }
}

// Energy-dependent scattering in a Kane band spreads the band over many
// mobilities; the bins keep the sum (the kinetics' conductivity integral),
// and their conductivity-weighted mean mobility is the Hall integral over
// the conductivity integral, e <tau^2/m_v> / <tau>, to the width of a bin.
TEST(MobilitySpectrum, PowerLawScatteringSpreadsTheBandAndKeepsItsMoments) {
  const MobilityBins bins = decade_bins();
  for (double r : {-0.5, 1.5})
    for (double gk_c : {0.0, 0.8}) {
      const BandSetup s = band(false, -20.0, gk_c);
      PowerTau tau{1e-13, r};
      std::vector<double> sigma;
      double outside = 0;
      band_mobility_spectrum(s, tau, 1.0, bins, sigma, outside);
      const BandSums K = band_kinetic_integrals(s, tau);
      EXPECT_NEAR(sum(sigma) / K.K140, 1.0, 1e-6) << r << " " << gk_c;
      EXPECT_LT(outside, 1e-9 * K.K140);
      int filled = 0;
      double mean = 0;
      for (int i = 0; i < bins.count; ++i) {
        filled += sigma[i] > 1e-3 * K.K140;
        mean += sigma[i] * std::exp(bins.ln_first + i * bins.step);
      }
      EXPECT_GE(filled, 5) << r;
      // K251 holds tau/m_v (r over the band mass): the mobility in units of e/m0.
      const double hall_mean = band_mobility_cm2(K.K251, 1.0) / K.K140;
      EXPECT_NEAR(mean / sum(sigma) / hall_mean, 1.0, 0.05) << r << " " << gk_c;
    }
}

TEST(MobilitySpectrum, OnlyLogarithmicRisingGridsAreBins) {
  struct Case {
    std::vector<double> centres;
    const char* expected;  // empty: accepted
  };
  const Case kCases[] = {
      {{1e3}, ""},
      {{10, 100, 1000}, ""},
      {{}, "the mobility grid is empty"},
      {{10, 100, 900}, "not evenly spaced in log(mu), rising: 10 and 100 cm^2/(V s) (numbers 1 and 2)"},
      {{100, 10}, "not evenly spaced"},
      {{-1, 10}, "the mobility -1 cm^2/(V s) (number 1 of the grid) is not a positive number"},
  };
  for (const Case& c : kCases) {
    MobilityBins b;
    std::string why;
    const bool ok = make_mobility_bins(c.centres, b, &why);
    EXPECT_EQ(ok, std::string(c.expected).empty()) << why;
    if (!ok) {
      EXPECT_NE(why.find(c.expected), std::string::npos) << why;
    }
  }
  MobilityBins b;
  ASSERT_TRUE(make_mobility_bins({10, 100, 1000}, b, nullptr));
  // Bins bounded halfway between the centres in log(mu).
  EXPECT_EQ(b.bin(10), 0);
  EXPECT_EQ(b.bin(31.0), 0);
  EXPECT_EQ(b.bin(32.0), 1);
  EXPECT_EQ(b.bin(3100), 2);
  EXPECT_EQ(b.bin(3200), -1);
  EXPECT_EQ(b.bin(3.1), -1);
}

}  // namespace
