// The default scattering constants against measurements: two published
// n-type samples at 77 K and the Rosbeck relation where the model meets it.
// The defaults were fitted to these and more (calibration/); this check
// fails when they drift, or when a change of the physics moves the electron
// mobility away from nature by more than the calibration allowed.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "road/road.h"
#include "tests/test_support.h"
#include "zonfer/inputfiles.h"

namespace {

constexpr double kElementaryCharge = 1.602176634e-19;

// The example sample at composition x with only shallow donors Ds and
// acceptors As = K Ds, the band values derived for that x as quorin derives
// them, without band-edge smearing (as the calibration set).
SampleParams sample(double xc, double Ds, double K) {
  SampleParams s;
  Stop stop;
  EXPECT_TRUE(read_road_sample(source_path("examples/ZONFINP.txt"), s, &stop)) << stop.message;
  s.xc = xc;
  derive_sample_values(usual_kane_inputs(), s);
  s.Ds = Ds;
  s.As = K * Ds;
  s.Dd = s.Ad = s.Dp1 = s.Ap1 = 0.0;
  s.gDEF_gk_limit = s.gDEF_zw_limit = 1e10;
  return s;
}

// Hall mobility (cm^2/Vs) and Hall density (cm^-3) of the sample at T with
// the default kinetic settings at B -> 0.
bool hall_at(const SampleParams& s, double T, double& mu, double& n) {
  KinSettings k;
  k.B = 0.0;
  RoadOptions o;
  o.accurate = true;
  const RoadResult r = run_road(s, {T}, k, o);
  if (r.stopped || r.rows.size() != 1 || !r.rows[0].conducts) return false;
  const KinResults& kin = r.rows[0].kin;
  mu = std::fabs(kin.R_H * kin.sigm0) * 1e4;  // m^2/Vs -> cm^2/Vs
  n = 1.0 / (kElementaryCharge * std::fabs(kin.R_H * 1e6));
  return true;
}

struct PublishedSample {
  const char* id;
  double x, T, n, mu;  // composition, K, Hall density cm^-3, Hall mobility cm^2/Vs
};

// Wiley, Dexter, Phys. Rev. 181, 1181 (1969), Table I, sample X; Seiler,
// Lowney, Littler, Loloee, J. Vac. Sci. Technol. A 8, 1237 (1990), Table I,
// sample 3 (data/reference/electrons-single-temperature.csv).
const PublishedSample kSamples[] = {
    {"wiley69_X", 0.203, 77.0, 9.0e14, 1.9e5},
    {"seiler90_3", 0.259, 77.0, 1.0e14, 7.6e4},
};

// At the measured Hall density (Ds found by bisection in log Ds) and a
// compensation of 0.3, the most a sample is allowed, the model's Hall mobility
// lies within a factor 1.3 of the measured one.
TEST(Calibration, PublishedSamplesAt77KWithinTheirTarget) {
  const double K = 0.3;
  for (const PublishedSample& p : kSamples) {
    double lo = std::log(p.n), hi = std::log(p.n * 10.0), mu = 0, n = 0;
    for (int i = 0; i < 30 && hi - lo > 1e-3; ++i) {
      const double mid = 0.5 * (lo + hi);
      ASSERT_TRUE(hall_at(sample(p.x, std::exp(mid), K), p.T, mu, n)) << p.id;
      (n < p.n ? lo : hi) = mid;
    }
    ASSERT_NEAR(n / p.n, 1.0, 0.01) << p.id;
    EXPECT_GT(mu / p.mu, 1 / 1.3) << p.id << ": mu_H = " << mu;
    EXPECT_LT(mu / p.mu, 1.3) << p.id << ": mu_H = " << mu;
  }
}

// The relation of Rosbeck, Starr, Price, Riley, J. Appl. Phys. 53, 6430
// (1982): mu = 9e8 s / T^(2r), s = (0.2/x)^7.5, r = (0.2/x)^0.6, for
// Nd - Na = 1e15 cm^-3 (As = Nd/100), at x = 0.25 and 0.3 over 77-300 K.
TEST(Calibration, RosbeckRelationWithinItsTargetAtWiderGaps) {
  for (double x : {0.25, 0.30})
    for (double T : {300.0, 150.0, 77.0}) {
      double mu = 0, n = 0;
      ASSERT_TRUE(hall_at(sample(x, 1e15 / 0.99, 0.01), T, mu, n)) << x << " " << T;
      const double rosbeck =
          9e8 * std::pow(0.2 / x, 7.5) / std::pow(T, 2.0 * std::pow(0.2 / x, 0.6));
      EXPECT_GT(mu / rosbeck, 0.77) << "x = " << x << ", T = " << T;
      EXPECT_LT(mu / rosbeck, 1.3) << "x = " << x << ", T = " << T;
    }
}

}  // namespace
