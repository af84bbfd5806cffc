// Shallow impurity bands across the Mott density, through the solver and the
// kinetic coefficients: far above it the donor electrons are conduction
// electrons, far below it the separate band of the model stands as it was,
// and across it nothing jumps.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "road/road.h"
#include "solver/mott.h"
#include "tests/test_support.h"
#include "zonfer/inputfiles.h"

namespace {

struct Inputs {
  SampleParams sample;
  KinSettings settings;
};

// The example sample with only shallow donors and acceptors, its band edges
// sharp (no smearing: the merge does not depend on it, and the runs are fast).
Inputs sample(double xc, double Ds, double As, int merge) {
  Inputs in;
  Stop stop;
  EXPECT_TRUE(read_road_sample(source_path("examples/ZONFINP.txt"), in.sample, &stop))
      << stop.message;
  EXPECT_TRUE(read_road_settings(source_path("examples/relspesial.txt"), in.settings, &stop))
      << stop.message;
  SampleParams& p = in.sample;
  p.xc = xc;
  derive_sample_values(usual_kane_inputs(), p);
  p.Ds = Ds;
  p.As = As;
  p.Dd = p.Ad = p.Dp1 = p.Ap1 = 0.0;
  p.gDEF_gk_limit = 1e10;
  p.mott_merge = merge;
  in.settings.B = 0.0;
  return in;
}

RoadResult run(const Inputs& in, const std::vector<double>& T) {
  const RoadResult r = run_road(in.sample, T, in.settings);
  EXPECT_FALSE(r.stopped) << r.stop.message;
  EXPECT_EQ(r.rows.size(), T.size());
  return r;
}

double rel(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

const std::vector<double> kDownTo4K = {77, 40, 20, 10, 4.2};

// x = 0.2 at 4.2 K: N_M is about 2e12 cm-3. An uncompensated degenerate
// sample holds all its donor electrons in the conduction band, n = Nd - Na,
// and its Hall density is that n (Hall factor 1 of a degenerate band): the
// Ds band neither holds nor carries any. Kept separate (the model as it was)
// the band holds a large part of them.
TEST(MottMerge, DegenerateSampleHoldsEveryDonorElectronInTheBand) {
  const double Ds = 1e16, As = 1e13;
  const RoadResult merged = run(sample(0.2, Ds, As, 1), kDownTo4K);
  const RoadRow& m = merged.rows.back();
  EXPECT_LT(rel(m.block.nmob + m.block.nloc, Ds - As), 1e-4);
  EXPECT_LT(m.block.dsn1, 1e-6 * Ds);
  EXPECT_LT(std::fabs(m.kin.ceDs), 1e-6 * m.kin.cec);
  EXPECT_LT(rel(m.kin.nhall, Ds - As), 0.03);

  const RoadResult separate = run(sample(0.2, Ds, As, 0), kDownTo4K);
  EXPECT_GT(separate.rows.back().block.dsn1, 0.05 * Ds);
}

// Far below the Mott density (acceptors bind with the heavy-hole mass: N_M is
// about 1.5e18 cm-3) the separate band is the band of the model as it was.
TEST(MottMerge, FarBelowTheMottDensityTheSeparateBandStays) {
  const RoadResult merged = run(sample(0.22, 0.0, 1e15, 1), {77, 40, 20});
  const RoadResult separate = run(sample(0.22, 0.0, 1e15, 0), {77, 40, 20});
  for (size_t i = 0; i < merged.rows.size(); ++i) {
    const AllDataBlock& a = merged.rows[i].block;
    const AllDataBlock& b = separate.rows[i].block;
    EXPECT_LT(rel(a.Asn1, b.Asn1), 1e-5) << a.T;
    EXPECT_LT(rel(a.nao, b.nao), 1e-5) << a.T;
    EXPECT_LT(rel(merged.rows[i].kin.R_H, separate.rows[i].kin.R_H), 1e-5) << a.T;
  }
}

// x = 0.3 at 20 K (N_M about 1e14 cm-3): at the Mott density half the donors
// form the band, and the solution is continuous there.
TEST(MottMerge, ContinuousAcrossTheMottDensity) {
  // The Bohr radius the solver uses at this temperature, from a first run.
  const RoadResult probe = run(sample(0.3, 1e14, 0.0, 1), {20});
  const double NM = mott_density(probe.rows[0].block.rb0d);
  ASSERT_GT(NM, 1e13);
  ASSERT_LT(NM, 1e15);
  const RoadResult at = run(sample(0.3, NM, 0.0, 1), {20});
  const RoadResult below = run(sample(0.3, NM * (1 - 1e-4), 0.0, 1), {20});
  const RoadResult above = run(sample(0.3, NM * (1 + 1e-4), 0.0, 1), {20});
  const AllDataBlock& b = at.rows[0].block;
  // Half the donors are merged and ionized; the band holds at most the other half.
  EXPECT_LE(b.dsn1, 0.5 * NM * (1 + 1e-9));
  EXPECT_GE(b.pdo, 0.5 * NM * (1 - 1e-9));
  for (const RoadResult* r : {&below, &above}) {
    const AllDataBlock& n = r->rows[0].block;
    EXPECT_LT(rel(n.nmob, b.nmob), 1e-3);
    EXPECT_LT(rel(n.dsn1, b.dsn1), 1e-3);
    EXPECT_LT(rel(r->rows[0].kin.R_H, at.rows[0].kin.R_H), 1e-3);
  }
}

// |R_H| falls monotonically with the donor density at 4.2 K (x = 0.2): no
// impurity band takes the electrons or the current, and no pole of the
// charged-center factor sits at the Fermi level.
TEST(MottMerge, HallCoefficientFallsWithTheDonorDensityAt4K) {
  double last = HUGE_VAL;
  for (double Ds : {1e14, 1e15, 7.5e15, 1.33e16, 1.78e16, 2.37e16, 1e17}) {
    const RoadResult r = run(sample(0.2, Ds, 1e13, 1), kDownTo4K);
    const double RH = std::fabs(r.rows.back().kin.R_H);
    EXPECT_LT(RH, last) << Ds;
    last = RH;
  }
}

}  // namespace
