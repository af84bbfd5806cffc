// The road over a field list and the model's own mobility spectrum: the
// field table against runs at each single field, the strong-field limit of
// the Hall coefficient, and the spectrum's bins against each band's sigma0.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "road/road.h"
#include "solver/inputfiles.h"
#include "tests/test_support.h"

namespace {

constexpr double kE = 1.602176634e-19;

// The p-type example sample of hallfit (x = 0.225, As 3.3e15, Ds 1e15 cm^-3),
// its band edges smeared by the solver's fluctuations when gk_limit is small.
SampleParams p_sample(double gk_limit) {
  SampleParams s;
  Stop stop;
  EXPECT_TRUE(read_road_sample(source_path("examples/hallfit/ZONFINP_p.txt"), s, &stop))
      << stop.message;
  s.gDEF_gk_limit = gk_limit;
  return s;
}

KinSettings example_settings() {
  KinSettings k;
  Stop stop;
  EXPECT_TRUE(read_road_settings(source_path("examples/hallfit/relspesial.txt"), k, &stop))
      << stop.message;
  return k;
}

RoadResult road(const SampleParams& s, const std::vector<double>& T, const KinSettings& k,
                const RoadOptions& o) {
  RoadResult r = run_road(s, T, k, o);
  EXPECT_FALSE(r.stopped) << r.stop.message;
  return r;
}

// Each field of the list gives what a run at that single field gives:
// kostamu's R_H and 1/sigma_B (its rho_xx in the field), at every temperature.
TEST(RoadFields, TheFieldTableIsTheSingleFieldRunAtEachField) {
  const SampleParams s = p_sample(1e10);
  const std::vector<double> T = {150.0, 77.0};
  const std::vector<double> fields = {0.0, 0.05, 1.0, 9.0};
  KinSettings k = example_settings();
  RoadOptions o;
  o.fields = fields;
  const RoadResult list = road(s, T, k, o);
  ASSERT_EQ(list.rows.size(), T.size());
  for (size_t f = 0; f < fields.size(); ++f) {
    k.B = fields[f];
    const RoadResult single = road(s, T, k, RoadOptions{});
    for (size_t i = 0; i < T.size(); ++i) {
      ASSERT_EQ(list.rows[i].fields.size(), fields.size());
      const FieldPoint& p = list.rows[i].fields[f];
      const KinResults& kin = single.rows[i].kin;
      EXPECT_EQ(p.B, fields[f]);
      EXPECT_NEAR(p.R_H / kin.R_H, 1.0, 1e-13) << T[i] << " K, " << fields[f] << " T";
      EXPECT_NEAR(p.rho_xx * kin.sigmB, 1.0, 1e-13) << T[i] << " K, " << fields[f] << " T";
      // The tensor is the inverse of itself.
      const double D = p.rho_xx * p.rho_xx + p.rho_xy * p.rho_xy;
      EXPECT_NEAR(p.sigma_xx * D / p.rho_xx, 1.0, 1e-13);
      if (fields[f] > 0) {
        EXPECT_NEAR(p.sigma_xy * D / p.rho_xy, 1.0, 1e-13);
      }
    }
  }
  // kostamu's own row stays that of its single field.
  k.B = example_settings().B;
  const RoadResult own = road(s, T, k, RoadOptions{});
  for (size_t i = 0; i < T.size(); ++i) EXPECT_EQ(list.rows[i].kin.R_H, own.rows[i].kin.R_H);
}

// Electrons and holes together (the p-type sample near its Hall reversal):
// at weak fields the mobile electrons weigh with mu^2, at strong fields
// (mu B >> 1 for the heavy holes too) every carrier counts once and
// R_H -> 1 / (e (p - n)), whatever the scattering; sigma_xx falls as 1/B^2.
TEST(RoadFields, TheHallCoefficientTendsToOneOverTheNetDensityAtStrongFields) {
  const SampleParams s = p_sample(1e10);
  RoadOptions o;
  o.accurate = true;
  o.fields = {0.0, 1e4, 2e4};
  const RoadResult r = road(s, {140.0, 60.0}, example_settings(), o);
  for (const RoadRow& row : r.rows) {
    ASSERT_EQ(row.fields.size(), 3u);
    const double p = row.block.phhmob + row.block.plhmob, n = row.block.nmob;  // cm^-3
    ASSERT_GT(p - n, 0.0);
    const double limit = 1.0 / (kE * (p - n) * 1e6);  // m^3/C
    EXPECT_NEAR(row.fields[2].R_H / limit, 1.0, 2e-3) << row.T;
    const double sxx_ratio = row.fields[1].sigma_xx / row.fields[2].sigma_xx;
    EXPECT_NEAR(sxx_ratio, 4.0, 0.05) << row.T;
    // The weak-field value is kostamu's B -> 0 Hall coefficient.
    EXPECT_EQ(row.fields[0].B, 0.0);
    EXPECT_NE(row.fields[0].R_H, 0.0);
  }
  // At 140 K the electrons reverse the weak-field sign; the strong field does not see them so.
  EXPECT_LT(r.rows[0].fields[0].R_H, 0.0);
  EXPECT_GT(r.rows[0].fields[2].R_H, 0.0);
}

// The model's spectrum: every band's bins sum to its sigma0 (the accurate
// kinetic integral) where the grid (1 to 1e8 cm^2/(V s), ten bins a decade)
// covers it, with and without smeared band edges.
TEST(RoadSpectrum, EveryBandsBinsSumToItsConductivity) {
  RoadOptions o;
  o.accurate = true;  // band integrals to 1e-9, not kostamu's default floor
  for (int i = 0; i <= 80; ++i) o.mobility_grid.push_back(std::pow(10.0, i / 10.0));
  for (double gk_limit : {1e10, 0.0025}) {
    const RoadResult r = road(p_sample(gk_limit), {140.0, 77.0, 30.0}, example_settings(), o);
    for (const RoadRow& row : r.rows) {
      ASSERT_EQ(row.spectrum.size(), 3u);  // no impurity band conducts in this sample
      const double band_sigma[3] = {row.kin.cec, row.kin.chh, row.kin.chl};
      for (int b = 0; b < 3; ++b) {
        const BandSpectrum& sp = row.spectrum[b];
        ASSERT_EQ(sp.sigma.size(), o.mobility_grid.size());
        double sum = 0;
        for (double v : sp.sigma) sum += v;
        // tau of the holes steps at the optical-phonon energy: a few 1e-5.
        EXPECT_NEAR(sum / band_sigma[b], 1.0, 5e-5) << sp.band << " " << row.T << " K, " << gk_limit;
        EXPECT_LT(sp.outside, 1e-9 * band_sigma[b]) << sp.band;
      }
      EXPECT_EQ(row.spectrum[0].sign, -1);
      EXPECT_EQ(row.spectrum[1].band, "heavy holes");
    }
  }
}

// An impurity band: donors Ds 1e16 cm^-3 kept as their own band (not merged
// with the conduction band) carry most of the current at low temperature.
// Its two halves (the electrons below the band's middle, the negative-mass
// states above) sum to its sigma0, with and without smeared positions.
TEST(RoadSpectrum, AnImpurityBandsHalvesSumToItsConductivity) {
  SampleParams s;
  Stop stop;
  ASSERT_TRUE(read_road_sample(source_path("examples/ZONFINP.txt"), s, &stop)) << stop.message;
  s.Ds = 1e16, s.As = 1e13;
  s.Dd = s.Ad = s.Dp1 = s.Ap1 = 0.0;
  s.mott_merge = 0;
  KinSettings k;
  ASSERT_TRUE(read_road_settings(source_path("examples/relspesial.txt"), k, &stop));
  RoadOptions o;
  o.accurate = true;
  for (int i = 0; i <= 80; ++i) o.mobility_grid.push_back(std::pow(10.0, i / 10.0));
  for (double gk_limit : {1e10, 0.0025}) {
    s.gDEF_gk_limit = gk_limit;
    const RoadResult r = road(s, {77.0, 20.0}, k, o);
    for (const RoadRow& row : r.rows) {
      ASSERT_GT(row.kin.ceDs, 0.1 * row.kin.sigm0) << row.T;
      ASSERT_EQ(row.spectrum.size(), 5u);
      const BandSpectrum &lower = row.spectrum[3], &upper = row.spectrum[4];
      EXPECT_EQ(lower.band, "Ds");
      EXPECT_EQ(lower.sign, -1);
      EXPECT_EQ(upper.band, "Ds upper half");
      EXPECT_EQ(upper.sign, k.irev251 ? 1 : -1);
      double sum = 0;
      for (size_t i = 0; i < lower.sigma.size(); ++i) sum += lower.sigma[i] + upper.sigma[i];
      EXPECT_NEAR(sum / row.kin.ceDs, 1.0, 5e-5) << row.T << " K, " << gk_limit;
      EXPECT_LT(lower.outside, 1e-9 * row.kin.ceDs);
    }
  }
}

TEST(RoadFields, AFieldListOrGridOutOfRangeStopsBeforeAnything) {
  struct Case {
    std::vector<double> fields, grid;
    const char* expected;
  };
  const Case kCases[] = {
      {{1.0, -0.5}, {}, "The field list: the field -0.5 T (number 2 of the list)"},
      {{std::nan("")}, {}, "The field list"},
      {{}, {10, 100, 1000, 1e5}, "The mobility grid: the mobility grid is not evenly spaced"},
      {{}, {100, 10}, "is not evenly spaced"},
      {{}, {0, 1}, "the mobility 0 cm^2/(V s) (number 1 of the grid)"},
  };
  for (const Case& c : kCases) {
    RoadOptions o;
    o.fields = c.fields;
    o.mobility_grid = c.grid;
    const RoadResult r = run_road(p_sample(1e10), {77.0}, example_settings(), o);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.stop.code, 1);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_NE(r.stop.message.find(c.expected), std::string::npos) << r.stop.message;
  }
}

}  // namespace
