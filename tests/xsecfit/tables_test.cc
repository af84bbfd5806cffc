// The permittivities and the Kane mixing factor of the cross-section tables
// against values worked out by hand.

#include <gtest/gtest.h>

#include "xsecfit/tables.h"

TEST(XsecfitTables, PermittivitiesMatchTheBinaryCompounds) {
  struct Case {
    double xc, T, epso, epsin;
  };
  // HgTe (xc = 0): 20 and 15.2 at any T. CdTe (xc = 1): the cubic fit gives
  // 10.6 at 300 K ((1.576e-6*300 + 0.00215)*300 = 0.78684) and 9.81316 at 0 K;
  // 15.2 - 13 + 4.93 = 7.13.
  const Case kCases[] = {
      {0.0, 77.0, 20.0, 15.2}, {1.0, 300.0, 10.6, 7.13}, {1.0, 0.0, 9.81316, 7.13},
      {0.5, 300.0, 15.3, 15.2 - 6.5 + 1.2325},
  };
  for (const Case& c : kCases) {
    EXPECT_NEAR(xsec_epso(c.xc, c.T), c.epso, 1e-12) << c.xc << " " << c.T;
    EXPECT_NEAR(xsec_epsin(c.xc), c.epsin, 1e-12) << c.xc;
  }
}

TEST(XsecfitTables, KaneMixingFactor) {
  // a = 1.5 EgDel + 1, b = EgDel + 1, c = 1/(ab): (16a/b - 8/b + c) c / 9.
  // EgDel = 0: (16 - 8 + 1)/9 = 1. EgDel = 2: a = 4, b = 3, c = 1/12:
  // (64/3 - 8/3 + 1/12)/108 = (225/12)/108 = 25/144.
  EXPECT_DOUBLE_EQ(kane_mixing(0.0), 1.0);
  EXPECT_DOUBLE_EQ(kane_mixing(2.0), 25.0 / 144.0);
}

TEST(XsecfitTables, ImpurityBandScalesWithItsMass) {
  // The dimensionless screening radius (screening length over the band's
  // Bohr radius) and the wave-vector measure of a parabolic band are both
  // proportional to its mass; its bottom and the Fermi level count in kT.
  AllDataBlock b;
  b.T = 77.0;
  b.kt = 0.0066;
  b.rdeb = 1e-6;
  b.eta1 = 1.0;
  const double epso = xsec_epso(0.22, b.T);
  const XsecBand light = impurity_band_of(b, epso, 0.005, 0.0066);
  const XsecBand heavy = impurity_band_of(b, epso, 0.010, 0.0132);
  EXPECT_DOUBLE_EQ(heavy.R1 / light.R1, 2.0);
  EXPECT_DOUBLE_EQ(heavy.bc.kq_ib / light.bc.kq_ib, 2.0);
  EXPECT_DOUBLE_EQ(light.zbfs, 1.0);
  EXPECT_DOUBLE_EQ(heavy.fer, -1.0);
  EXPECT_EQ(light.band_flag, 1);
  EXPECT_EQ(cband_of(b, epso).band_flag, 0);
}
