// Holes and minority carriers at low temperature through the in-memory road
// (solver and accurate kinetics): a band that holds carriers conducts, the
// mobilities are continuous in T, and the light holes have a Hall factor of
// the classic power laws.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "road/road.h"
#include "tests/test_support.h"

namespace {

// The example sample with composition x and only shallow donors Ds and
// acceptors As.
SampleParams sample(double xc, double Ds, double As) {
  SampleParams s;
  Stop stop;
  EXPECT_TRUE(read_road_sample(source_path("examples/ZONFINP.txt"), s, &stop)) << stop.message;
  s.xc = xc;
  s.Ds = Ds;
  s.As = As;
  s.Dd = s.Ad = s.Dp1 = s.Ap1 = 0.0;
  return s;
}

RoadResult road(const SampleParams& s, const std::vector<double>& T) {
  KinSettings k;
  k.B = 0.0;
  RoadOptions o;
  o.accurate = true;
  RoadResult r = run_road(s, T, k, o);
  EXPECT_FALSE(r.stopped) << r.stop.message;
  return r;
}

std::vector<double> kelvin_steps(double from, double to) {
  std::vector<double> T;
  for (double t = from; t >= to; t -= 1.0) T.push_back(t);
  return T;
}

// Undoped x = 0.25 at 20 K holds about 1.7e-3 electrons and holes per cm^3
// (n_i): far below both bands' Fermi levels, but a Boltzmann gas that
// conducts. The conductivity is e (n mu_c + p mu_h), the Hall coefficient
// that of the electrons, which are some hundred times more mobile:
// R_H = -r_H/(e n) up to the holes' small share, with a Hall factor r_H near 1.
TEST(HoleTransport, IntrinsicCarriersOfAWideGapSampleConductAt20K) {
  const RoadResult r = road(sample(0.25, 0.0, 0.0), {22.0, 21.0, 20.0});
  ASSERT_EQ(r.rows.size(), 3u);
  const RoadRow& row = r.rows.back();
  const double n = row.block.nmob, p = row.block.phhmob + row.block.plhmob;
  ASSERT_GT(n, 1e-4);
  ASSERT_LT(n, 1e-1);
  EXPECT_NEAR(p / n, 1.0, 0.02);
  ASSERT_TRUE(row.conducts);
  const KinResults& k = row.kin;
  const double e = 1.602176634e-19;
  EXPECT_GT(k.mud_c, -1e3);  // m^2/Vs: 1e5 to 1e7 cm^2/Vs
  EXPECT_LT(k.mud_c, -10.0);
  EXPECT_GT(k.mud_hh, 0.0);
  EXPECT_GT(k.mud_lh, 0.0);
  const double sigma = e * 1e6 * (n * -k.mud_c + row.block.phhmob * k.mud_hh + row.block.plhmob * k.mud_lh);
  EXPECT_NEAR(k.sigm0 / sigma, 1.0, 1e-6);
  const double r_H = -k.R_H * e * n * 1e6;
  EXPECT_GT(r_H, 0.7);
  EXPECT_LT(r_H, 1.5);
  // The mobilities go on from 21 and 22 K (within a steep power law T^-3).
  for (double KinResults::*mu : {&KinResults::mud_c, &KinResults::mud_hh, &KinResults::mud_lh}) {
    for (int i = 0; i < 2; ++i) {
      const double q = r.rows[i].kin.*mu / r.rows[i + 1].kin.*mu;
      EXPECT_LT(std::fabs(std::log(q)), 3.0 * std::log(r.rows[i].T / r.rows[i + 1].T));
    }
  }
}

// From 40 K down to 20 K, 1 K apart: every carrier's drift mobility, the
// minority electrons of the p-type sample included, is non-zero and changes
// between neighbours by no more than a steep power law T^-n allows; no
// mechanism switches on or off inside the range (the interband hole factors
// once did at the screening parameter 0.03, which the light holes of the
// p-type sample cross near 35 K). Where charged centers scatter, n = 3. In
// the undoped sample nothing but phonons scatters the heavy holes, and their
// mobility passes from the polar-optical law e^(theta/T) (theta/T = 5 to 10
// here) to the acoustic T^-3/2: near 35 K it rises as T^-3.5, so n = 4.
TEST(HoleTransport, MobilitiesAreContinuousInTemperature) {
  struct Case {
    const char* what;
    double xc, Ds, As, n;
  };
  const Case cases[] = {{"p-type x = 0.22, As = 1e17", 0.22, 1e13, 1e17, 3.0},
                        {"undoped x = 0.25", 0.25, 0.0, 0.0, 4.0}};
  for (const Case& c : cases) {
    const RoadResult r = road(sample(c.xc, c.Ds, c.As), kelvin_steps(40.0, 20.0));
    ASSERT_EQ(r.rows.size(), 21u) << c.what;
    for (double KinResults::*mu : {&KinResults::mud_c, &KinResults::mud_hh, &KinResults::mud_lh}) {
      for (size_t i = 0; i + 1 < r.rows.size(); ++i) {
        const double a = r.rows[i].kin.*mu, b = r.rows[i + 1].kin.*mu;
        ASSERT_NE(b, 0.0) << c.what << " T = " << r.rows[i + 1].T;
        const double limit = c.n * std::log(r.rows[i].T / r.rows[i + 1].T);
        EXPECT_LT(std::fabs(std::log(a / b)), limit) << c.what << " T = " << r.rows[i + 1].T;
      }
    }
  }
}

// A single band's Hall factor n e R_H = <tau^2><1>/<tau>^2 (B -> 0) lies
// between 1 (one relaxation time) and 315 pi/512 = 1.93 (ionized impurities,
// the steepest of the classic laws) for scattering that is a smooth function
// of energy. The light holes of p-type x = 0.22, As = 1e17, once had 8 to 64
// at 77 to 50 K, when the interband charged factor stepped by orders of
// magnitude within their energy range.
TEST(HoleTransport, LightHoleHallFactorOfASmoothRelaxationTime) {
  const RoadResult r = road(sample(0.22, 1e13, 1e17), {300.0, 150.0, 77.0, 50.0});
  for (const RoadRow& row : r.rows) {
    const KinResults& k = row.kin;
    ASSERT_GT(k.mhl2, 0.0) << row.T;
    const double mu_H = k.mhl1 * 1.758820088e11 / k.mhl2;
    const double r_H = mu_H / k.mud_lh;
    EXPECT_GT(r_H, 1.0) << row.T;
    EXPECT_LT(r_H, 315.0 * M_PI / 512.0) << row.T;
  }
}

}  // namespace
