#include "kinetics/ib_pairs.h"

#include <cmath>

#include <gtest/gtest.h>

#include "kinetics/band_integrals.h"
#include "kinetics/ib_integrals.h"
#include "tests/kinetics/ib_fixture.h"

namespace {

// The three results (conductivity, Hall, field) of each band in table order.
void results_of(const KinResults& r, double out[kIbBands][3]) {
  const double v[kIbBands][3] = {
      {r.ceDs, r.mhds1, r.mhds2}, {r.chAs, r.mhas1, r.mhas2}, {r.ceDp, r.mhdp1, r.mhdp2},
      {r.chAp, r.mhap1, r.mhap2}, {r.ceD2, r.mhd21, r.mhd22}, {r.ceD1, r.mhd11, r.mhd12},
      {r.chA2, r.mha21, r.mha22}, {r.chA1, r.mha11, r.mha12}};
  for (int i = 0; i < kIbBands; ++i)
    for (int j = 0; j < 3; ++j) out[i][j] = v[i][j];
}

KinResults filled(double x) {
  KinResults r;
  r.ceDs = r.mhds1 = r.mhds2 = r.chAs = r.mhas1 = r.mhas2 = r.ceDp = r.mhdp1 = r.mhdp2 = x;
  r.chAp = r.mhap1 = r.mhap2 = r.ceD2 = r.mhd21 = r.mhd22 = r.ceD1 = r.mhd11 = r.mhd12 = x;
  r.chA2 = r.mha21 = r.mha22 = r.chA1 = r.mha11 = r.mha12 = x;
  return r;
}

TEST(IbPairs, SpinDoublesOnlyTheSingleChargedBands) {
  IbPairsFixture f;
  ASSERT_TRUE(f.ok);
  f.run.sample.h.ib_spin = 0;
  KinResults r0;
  ib_pairs(f.run, f.k, r0);
  f.run.sample.h.ib_spin = 1;
  KinResults r1;
  ib_pairs(f.run, f.k, r1);
  double v0[kIbBands][3], v1[kIbBands][3];
  results_of(r0, v0);
  results_of(r1, v1);
  for (int i = 0; i < kIbBands; ++i) {
    const double factor = i <= kIbAp1 ? 2.0 : 1.0;
    for (int j = 0; j < 3; ++j) {
      EXPECT_NE(v0[i][j], 0.0) << i << " " << j;
      EXPECT_EQ(v1[i][j], factor * v0[i][j]) << i << " " << j;
    }
    EXPECT_GT(v0[i][0], 0.0);
    EXPECT_GT(v0[i][2], 0.0);
  }
}

// Electrons of donor bands and holes of acceptor bands: without the sign
// reversal of the upper halves the Hall result has the sign of the carrier.
TEST(IbPairs, HallResultHasTheSignOfTheCarrier) {
  IbPairsFixture f;
  ASSERT_TRUE(f.ok);
  f.run.s.irev251 = 0;
  KinResults r;
  ib_pairs(f.run, f.k, r);
  double v[kIbBands][3];
  results_of(r, v);
  for (int i : {kIbDs, kIbDp1, kIbDd2, kIbDd1}) EXPECT_LT(v[i][1], 0.0) << i;
  for (int i : {kIbAs, kIbAp1, kIbAd2, kIbAd1}) EXPECT_GT(v[i][1], 0.0) << i;
}

// Fluctuation or nonpolar-phonon scattering alone, a closed gate or a band
// without mobile carriers: the results are 0, whatever they held before.
TEST(IbPairs, BandsOutOfTransportGiveZeros) {
  IbPairsFixture f;
  ASSERT_TRUE(f.ok);
  KinResults all;
  ib_pairs(f.run, f.k, all);
  double ref[kIbBands][3];
  results_of(all, ref);

  struct Case {
    const char* tab;
    int jdsas, jdpap, jddad;
    double ds_mobile;       // ds1mn + ds1mp (put in ds1mp)
    bool zero[kIbBands];    // bands expected 0
  };
  const Case cases[] = {
      {"NPOL", 1, 1, 1, -1, {1, 1, 1, 1, 1, 1, 1, 1}},
      {"FLUC", 1, 1, 1, -1, {1, 1, 1, 1, 1, 1, 1, 1}},
      {"TOTL", 0, 1, 1, -1, {1, 1, 0, 0, 0, 0, 0, 0}},
      {"TOTL", 1, 0, 1, -1, {0, 0, 1, 1, 0, 0, 0, 0}},
      {"TOTL", 1, 1, 0, -1, {0, 0, 0, 0, 1, 1, 1, 1}},
      {"TOTL", 1, 1, 1, 1e-4, {1, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    IbPairsFixture g;
    g.retab(c.tab);
    g.run.s.jdsas = c.jdsas;
    g.run.s.jdpap = c.jdpap;
    g.run.s.jddad = c.jddad;
    if (c.ds_mobile >= 0) {
      g.b.ds1mn = 0.0;
      g.b.ds1mp = c.ds_mobile;
      g.reblock();
    }
    KinResults r = filled(7.0);
    ib_pairs(g.run, g.k, r);
    double v[kIbBands][3];
    results_of(r, v);
    for (int i = 0; i < kIbBands; ++i)
      for (int j = 0; j < 3; ++j)
        EXPECT_EQ(v[i][j], c.zero[i] ? 0.0 : ref[i][j]) << c.tab << " band " << i << " " << j;
  }
}

// The scatterers of each band with jibc = 0: concentrations made of distinct
// powers of two show which ones a sum holds. Every value outside the band's
// row keeps its full value, also after another band changed its own copy.
TEST(IbPairs, EachBandLosesOnlyItsOwnCenters) {
  IbPairsFixture f;
  f.b.pdo = 1;
  f.b.pdd11 = 2;
  f.b.pdd12 = 4;
  f.b.nao = 16;
  f.b.nad11 = 32;
  f.b.nad12 = 64;
  f.k.b = f.b;
  f.k.pdp1 = 8;
  f.k.nap1 = 128;
  f.k.natt = 1000;
  f.k.nrep = 2000;
  f.k.nd2 = 3000;
  f.k.na2 = 4000;
  f.k.nnDs1 = 11, f.k.nnAs1 = 12, f.k.nnDp1 = 13, f.k.nnAp1 = 14, f.k.nnDd2 = 15, f.k.nnAd2 = 16;

  struct Row {
    double natt, nrep;
    const char* zeroed;  // the neutral product or double-charged set removed
  };
  const Row rows[kIbBands] = {
      {2 + 4 + 8, 2000, "nnDs1"}, {1000, 32 + 64 + 128, "nnAs1"}, {2 + 1 + 4, 2000, "nnDp1"},
      {1000, 32 + 16 + 64, "nnAp1"}, {4 + 1 + 8, 2000, "nnDd2"}, {4 + 1 + 8, 2000, "nd2"},
      {1000, 64 + 16 + 128, "nnAd2"}, {1000, 64 + 16 + 128, "na2"}};
  for (int band = 0; band < kIbBands; ++band) {
    const KinConstants c = ib_band_constants(band, f.run, f.k);
    const std::string z = rows[band].zeroed;
    EXPECT_EQ(c.natt, rows[band].natt) << band;
    EXPECT_EQ(c.nrep, rows[band].nrep) << band;
    EXPECT_EQ(c.nnDs1, z == "nnDs1" ? 0.0 : 11) << band;
    EXPECT_EQ(c.nnAs1, z == "nnAs1" ? 0.0 : 12) << band;
    EXPECT_EQ(c.nnDp1, z == "nnDp1" ? 0.0 : 13) << band;
    EXPECT_EQ(c.nnAp1, z == "nnAp1" ? 0.0 : 14) << band;
    EXPECT_EQ(c.nnDd2, z == "nnDd2" ? 0.0 : 15) << band;
    EXPECT_EQ(c.nnAd2, z == "nnAd2" ? 0.0 : 16) << band;
    EXPECT_EQ(c.nd2, z == "nd2" ? 0.0 : 3000) << band;
    EXPECT_EQ(c.na2, z == "na2" ? 0.0 : 4000) << band;
  }
  // With jibc != 0 every band sees the full sets.
  f.run.s.jibc = 1;
  for (int band = 0; band < kIbBands; ++band) {
    const KinConstants c = ib_band_constants(band, f.run, f.k);
    EXPECT_EQ(c.natt, 1000);
    EXPECT_EQ(c.nrep, 2000);
    EXPECT_EQ(c.nd2, 3000);
    EXPECT_EQ(c.nnDs1, 11);
  }
}

// One band's results from its integrals. An impurity band without counted
// spin conducts like one spin direction of a free band with the same
// integral: half the free band's conductivity.
TEST(IbBandResults, FromTheIntegrals) {
  const double sT = std::sqrt(20.0);
  const double cap = 3.4979302190722845e266;
  struct Case {
    bool donor, spin;
    int flag;
    double K140, K141, K251;
    double sigma, hall, field;  // NAN: half the free band's conductivity (times 2 with spin)
  };
  const double h = NAN;
  const Case cases[] = {
      {true, false, 100, 2e-17, 1e-17, 3e-27, h, -3e-27, 1e-17},
      {false, false, 100, 2e-17, 1e-17, 3e-27, h, 3e-27, 1e-17},
      {true, true, 100, 2e-17, 1e-17, 3e-27, h, -6e-27, 2e-17},
      {false, true, 100, 2e-17, 1e-17, -3e-27, h, -6e-27, 2e-17},
      {true, false, 100, 2e-17, 0.0, 3e-27, 0, 0, 0},   // no field integral: nothing at all
      {true, false, 100, 2e-17, -1.0, 3e-27, 0, 0, 0},
      {true, false, 0, 2e-17, 1e-17, 3e-27, 0, 0, 0},   // integrals not formed
      {true, false, 100, 0.0, 1e-17, 3e-27, 0, -3e-27, 1e-17},
      {true, false, 100, cap / sT * 1.0000001, 1.0, 0.0, 1e285, 0, 1.0},
      {true, true, 100, cap / sT * 1.0000001, 1.0, 0.0, 2e285, 0, 2.0},
  };
  for (const Case& c : cases) {
    IbBandDescriptor desc;
    desc.sign251 = c.donor ? -1.0 : 1.0;
    desc.spin = c.spin;
    IbIntegrals r;
    r.flag = c.flag;
    r.K140 = c.K140;
    r.K141 = c.K141;
    r.K251 = c.K251;
    const IbBandResults v = ib_band_results(desc, r, sT);
    const double sigma =
        std::isnan(c.sigma) ? band_conductivity(c.K140, sT) / 2.0 * (c.spin ? 2.0 : 1.0) : c.sigma;
    EXPECT_DOUBLE_EQ(v.sigma, sigma) << c.K140 << " " << c.K141;
    EXPECT_EQ(v.hall, c.hall) << c.K140 << " " << c.K141;
    EXPECT_EQ(v.field, c.field) << c.K140 << " " << c.K141;
  }
}

}  // namespace
