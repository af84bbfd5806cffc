#include "solver/impband.h"

#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/drive.h"
#include "common/stop.h"
#include "common/text.h"
#include "solver/impband_plot.h"
#include "solver/plot_output.h"
#include "tests/test_support.h"

namespace {

// ---------------------------------------------------------------- geometry

TEST(BandGeometry, NoCentersGiveTheFlatLevel) {
  const BandGeom g = band_geometry(0.0, -0.004, 1e-6, 0.01);
  EXPECT_EQ(g.eb, -0.004);
  EXPECT_EQ(g.w, 0.0);
  EXPECT_EQ(g.mb, 0.01 * 1e11);
}

// Radius that gives the overlap parameter l = 1.611991954*N^(1/3)*r for N = 1e15.
double radius_for(double l) { return l / (1.611991954 * 1e5); }

struct GeomCase {
  double l;          // overlap parameter
  double eb_over_E;  // expected broadening factor f (1 = none)
  bool broadened;
};
// f = 1.24*l + 1 below l = 0.5 and 3*l + 0.12 from there on; no band below l = 0.001.
const GeomCase kGeomCases[] = {
    {0.001 * (1 - 1e-6), 1.0, false},
    {0.001 * (1 + 1e-6), 1.00124, true},
    {0.5 * (1 - 1e-9), 1.62, true},
    {0.5, 1.62, true},
    {0.5 * (1 + 1e-9), 1.62, true},
    {1.0, 3.12, true},
};

TEST(BandGeometry, BroadeningFactorAndWidth) {
  const double N = 1e15, E = -0.004, m0 = 0.01;
  for (const auto& c : kGeomCases) {
    const BandGeom g = band_geometry(N, E, radius_for(c.l), m0);
    EXPECT_NEAR(g.eb / E, c.eb_over_E, 1e-6) << c.l;
    if (!c.broadened) {
      EXPECT_EQ(g.w, 0.0) << c.l;
      EXPECT_EQ(g.mb, m0 * 1e11) << c.l;
      continue;
    }
    const double u = 1.0 / c.l;
    const double mb = (1 + 0.006 * u * u + 0.001 * u * u * u + 0.002 * std::pow(u, 5)) * m0;
    EXPECT_NEAR(g.mb / mb, 1.0, 1e-6) << c.l;
    EXPECT_NEAR(g.w / (7.292900163e-15 * 1e10 / mb), 1.0, 1e-8) << c.l;
  }
}

TEST(BandParameters, EachBandTakesItsLevelConcentrationAndMass) {
  BandState band;
  band.meo = 0.01;
  SampleParams p;
  p.mhh = 0.45;
  p.Ds = 1e15;
  p.As = 8e15;
  p.Dp1 = 2.7e16;
  p.Ap1 = 6.4e16;
  Levels lev;
  lev.e1Ds = -0.001;
  lev.rDs1 = 1e-6;
  lev.e2Ds = -0.0002;
  lev.rDs2 = 3e-6;
  lev.e1As = 0.01;
  lev.rAs1 = 2e-7;
  lev.e2As = 0.003;
  lev.rAs2 = 5e-7;
  lev.eDp1 = -0.02;
  lev.rDp1 = 1e-7;
  lev.eAp1 = 0.05;
  lev.rAp1 = 4e-8;
  ImpBands ib;
  band_parameters(band, p, lev, ib);
  struct Row { const BandGeom& got; double N, E, r, m0; };
  const Row rows[] = {
      {ib.Ds1, p.Ds, lev.e1Ds, lev.rDs1, band.meo}, {ib.Ds2, p.Ds, lev.e2Ds, lev.rDs2, band.meo},
      {ib.As1, p.As, lev.e1As, lev.rAs1, p.mhh},    {ib.As2, p.As, lev.e2As, lev.rAs2, p.mhh},
      {ib.Dp1, p.Dp1, lev.eDp1, lev.rDp1, band.meo}, {ib.Ap1, p.Ap1, lev.eAp1, lev.rAp1, p.mhh},
  };
  for (const auto& r : rows) {
    // Hand-computed band from the same rule, N^(1/3) taken by the library cube root.
    const double l = 1.611991954 * std::cbrt(r.N) * r.r;
    const double f = l >= 0.5 ? 3 * l + 0.12 : 1.24 * l + 1;
    const double u = 1 / l;
    const double mb = (1 + 0.006 * u * u + 0.001 * u * u * u + 0.002 * std::pow(u, 5)) * r.m0;
    EXPECT_NEAR(r.got.eb / (f * r.E), 1.0, 1e-8) << r.N;
    EXPECT_NEAR(r.got.mb / mb, 1.0, 1e-8) << r.N;
    EXPECT_NEAR(r.got.w / (7.292900163e-15 * std::cbrt(r.N) * std::cbrt(r.N) / mb), 1.0, 1e-8)
        << r.N;
  }
}

// -------------------------------------------------------------- occupation

enum Which { kDs1, kDp1, kAs1, kAp1 };

struct Sample {
  BandState band;
  SampleParams p;
  Fluct fl;
  ReducedBands rb;
  NumericContext ctx = make_solver_context();
  ImpBands ib;
  Charged ch;
  double eta1 = 0, met1 = 0;
};

Sample make_sample(double gk, int ib_spin = 0) {
  Sample s;
  s.band.T = 77.0;
  s.band.kt = 8.617333262e-5 * 77.0;
  s.p.gDEF_gk_limit = 0.0025;
  s.p.gDEF_zw_limit = 0.0025;
  s.p.ib_spin = ib_spin;
  s.p.gDo10 = 2;
  s.p.gDp1 = 3;
  s.p.gAo10 = 4;
  s.p.gAp1 = 5;
  s.p.sDs1 = s.p.sDp1 = s.p.sAs1 = s.p.sAp1 = 0.5;
  s.fl.gk = gk;
  // Fermi levels far from every band that a test does not place.
  s.eta1 = -200;
  s.met1 = 200;
  return s;
}

// Puts band w with N centers, reduced width zw and reduced bottom zb (< 0 in the
// gap, counted into the free band) so that the Fermi level lies e0 above its middle.
void place_band(Sample& s, Which w, double N, double zw, double zb, double e0) {
  const double ov = std::max(0.0, (zb + zw) * s.band.kt);
  const double r = 0.4231421877 * N;
  const double eta = e0 + zw / 2 + zb;
  switch (w) {
    case kDs1:
      s.p.Ds = N, s.band.ds_r = r, s.rb.zw = zw, s.rb.eb_ds1 = zb, s.rb.overlapds1_c = ov;
      s.eta1 = eta;
      break;
    case kDp1:
      s.p.Dp1 = N, s.band.dp1_r = r, s.rb.zw_dp1 = zw, s.rb.eb_dp1 = zb, s.rb.overlapdp1_c = ov;
      s.eta1 = eta;
      break;
    case kAs1:
      s.p.As = N, s.band.as_r = r, s.rb.zw_as1 = zw, s.rb.eb_as1 = -zb, s.rb.overlapas1_v = ov;
      s.met1 = -eta;
      break;
    case kAp1:
      s.p.Ap1 = N, s.band.ap1_r = r, s.rb.zw_ap1 = zw, s.rb.eb_ap1 = -zb, s.rb.overlapap1_v = ov;
      s.met1 = -eta;
      break;
  }
}

struct Result {
  BandOcc occ;
  double ionized = 0, copy = 0;
};

Result occupy(Sample& s, Which w, bool final_pass = false, double tol = 1e-7) {
  if (final_pass) {
    band_occupation_plot(s.band, s.p, s.fl, s.rb, s.ctx, s.eta1, s.met1, tol, 0.0, 'C', s.ib,
                         s.ch);
  } else {
    band_occupation(s.band, s.p, s.fl, s.rb, s.ctx, s.eta1, s.met1, tol, s.ib, s.ch);
  }
  switch (w) {
    case kDs1: return {s.ib.oDs1, s.ch.pdo, s.ib.pdorelx};
    case kDp1: return {s.ib.oDp1, s.ch.pdp1, s.ib.pdp1relx};
    case kAs1: return {s.ib.oAs1, s.ch.nao, s.ib.naorelx};
    case kAp1: return {s.ib.oAp1, s.ch.nap1, s.ib.nap1relx};
  }
  return {};
}

const Which kAllBands[] = {kDs1, kDp1, kAs1, kAp1};
const double kDegeneracy[] = {2, 3, 4, 5};  // as make_sample sets them

// A band narrower than the limit is a level: g*N/(exp(-e0) + g) carriers.
TEST(BandOccupation, NarrowUnsmearedBandFollowsLevelStatistics) {
  const double N = 1e16;
  for (Which w : kAllBands) {
    for (double e0 : {0.0, -1.5, 2.0}) {
      Sample s = make_sample(0.0);
      place_band(s, w, N, 0.001, -3.0, e0);
      const Result r = occupy(s, w);
      const double g = kDegeneracy[w];
      const double n = N * g / (std::exp(-e0) + g);
      EXPECT_NEAR(r.occ.n / N, n / N, 1e-13) << w << " " << e0;
      EXPECT_NEAR(r.ionized / N, 1 - n / N, 1e-13) << w << " " << e0;
      EXPECT_EQ(r.copy, r.ionized);
      EXPECT_EQ(r.occ.SN, N);
      EXPECT_EQ(r.occ.Ov, 0.0);
      EXPECT_EQ(r.occ.lp + r.occ.mp + r.occ.mn + r.occ.ln, 0.0);
    }
  }
  // The text-book case: Fermi level at the level, g = 2: two thirds occupied.
  Sample s = make_sample(0.0);
  place_band(s, kDs1, N, 0.001, -3.0, 0.0);
  const Result r = occupy(s, kDs1);
  EXPECT_NEAR(r.occ.n, 2 * N / 3, 1e-12 * N);
  EXPECT_NEAR(r.ionized, N / 3, 1e-12 * N);
}

// A smeared level tends to the sharp one as gk falls to the smearing limit;
// both passes integrate the Gaussian over their own ranges.
TEST(BandOccupation, SmearedNarrowLevelTendsToTheSharpLevel) {
  const double N = 1e16;
  for (bool final_pass : {false, true}) {
    Sample s = make_sample(0.003);
    place_band(s, kDs1, N, 0.001, -3.0, 0.0);
    const Result r = occupy(s, kDs1, final_pass);
    // First order in gk vanishes by symmetry of the Gaussian; the rest is O(gk^2).
    EXPECT_NEAR(r.occ.n / N, 2.0 / 3.0, 1e-5) << final_pass;
    EXPECT_NEAR(r.ionized / N, 1.0 / 3.0, 1e-5) << final_pass;
  }
}

// Independent integral of the semi-elliptic density of states times the Fermi
// factor: after x = u^2 - h (resp. h - u^2) the square-root edges become smooth
// and a composite Simpson rule suffices.
double semi_elliptic_half(double h, double e0, bool lower) {
  const int n = 4000;
  const double b = std::sqrt(h), st = b / n;
  double sum = 0;
  for (int i = 0; i <= n; ++i) {
    const double u = i * st;
    const double x = lower ? u * u - h : h - u * u;
    const double f = 2 * u * u / (std::exp(x - e0) + 1);
    sum += f * (i == 0 || i == n ? 1 : (i % 2 ? 4 : 2));
  }
  return sum * st / 3;
}

TEST(BandOccupation, UnsmearedWideBandIsTheIntegralOfItsDensityOfStates) {
  const double N = 2e16, zw = 4.0, h = 2.0;
  for (int spin : {0, 1}) {
    for (double e0 : {-3.0, 0.0, 1.5}) {
      for (Which w : {kDs1, kAp1}) {
        Sample s = make_sample(0.001, spin);
        place_band(s, w, N, zw, -6.0, e0);
        const Result r = occupy(s, w);
        const double Cn = N * 0.75 / std::pow(h, 1.5) * (spin ? 2 : 1);
        const double mp = Cn * semi_elliptic_half(h, e0, true);
        const double mn = Cn * semi_elliptic_half(h, e0, false);
        // The integrator's error estimate is loose at the square-root band
        // edges: a relative tolerance of 1e-7 gives a few 1e-7.
        EXPECT_NEAR(r.occ.mp / mp, 1.0, 1e-6) << spin << " " << e0;
        EXPECT_NEAR(r.occ.mn / mn, 1.0, 1e-6) << spin << " " << e0;
        EXPECT_EQ(r.occ.lp, 0.0);
        EXPECT_EQ(r.occ.ln, 0.0);
        EXPECT_NEAR(r.occ.n / N, (mp + mn) / N, 1e-6);
        EXPECT_NEAR(r.ionized / N, 1 - (mp + mn) / N / (spin ? 2 : 1), 1e-6);
      }
    }
  }
}

struct FullCase {
  int ib_spin;
  double gk;
  bool final_pass;
};
const FullCase kFullCases[] = {
    {0, 0.0, false}, {1, 0.0, false}, {0, 1.5, false},
    {1, 1.5, false}, {0, 1.5, true},  {1, 1.5, true},
};

// A band far below the Fermi level is full: N carriers, or 2N when both spin
// states count; no center stays ionized.
TEST(BandOccupation, FullBandHoldsAllItsCarriers) {
  const double N = 1e16;
  for (const auto& c : kFullCases) {
    Sample s = make_sample(c.gk, c.ib_spin);
    place_band(s, kDs1, N, 4.0, -8.0, 60.0);
    const Result r = occupy(s, kDs1, c.final_pass);
    const double full = c.ib_spin ? 2 * N : N;
    // The smeared density of states has square-root edges inside every one of
    // its values, where the nested integration is good to some 1e-5.
    EXPECT_NEAR(r.occ.n / N, full / N, 5e-5) << c.ib_spin << " " << c.gk << " " << c.final_pass;
    EXPECT_LE(r.occ.n, full);
    EXPECT_NEAR(r.ionized / N, 0.0, 5e-5);
    EXPECT_GE(r.ionized, 0.0);
  }
}

// A band far above the Fermi level is empty; the final pass uses a narrower start range.
TEST(BandOccupation, SmearedBandFarAboveTheFermiLevelIsEmpty) {
  const double N = 1e16;
  for (bool final_pass : {false, true}) {
    Sample s = make_sample(1.0);
    place_band(s, kAs1, N, 4.0, -8.0, -60.0);
    const Result r = occupy(s, kAs1, final_pass);
    EXPECT_EQ(r.occ.n, 0.0);
    EXPECT_EQ(r.ionized, N);
  }
}

// As gk falls towards the smearing limit, the smeared band approaches the bare one.
TEST(BandOccupation, SmearedBandTendsToTheUnsmearedBand) {
  const double N = 1e16, zw = 4.0, e0 = 0.7;
  Sample bare = make_sample(0.0);
  place_band(bare, kDs1, N, zw, -6.0, e0);
  const double n0 = occupy(bare, kDs1).occ.n;
  double previous = 1e300;
  // The deviation falls as gk^2. Near the limit the band is some 800 smearing
  // widths wide, which the density of states must still resolve.
  for (double gk : {0.3, 0.1, 0.02, 0.005}) {
    Sample s = make_sample(gk);
    place_band(s, kDs1, N, zw, -6.0, e0);
    const Result r = occupy(s, kDs1, false, 1e-9);
    const double dev = std::fabs(r.occ.n - n0) / N;
    EXPECT_LT(dev, previous) << gk;
    previous = dev;
  }
  EXPECT_LT(previous, 5e-6);
}

// The search pass (cut at the peak) and the final pass (cut at the mobility
// edges) are two integrations of the same band: every one of the four parts
// agrees. Far below the Fermi level the band integrand is the Gaussian of the
// fluctuations times the Boltzmann factor, peaked near -gk^2/2: for a narrow
// band (h = 0.5, s = 0, gk = 2.2) that is -2.42, below the lower mobility edge
// -L = -1.974, yet well inside the final pass's start range.
struct PassCase {
  double gk, e0, zw, s;
};
const PassCase kPassCases[] = {
    {1.5, -2.0, 4.0, 0.5}, {1.5, 0.5, 4.0, 0.5}, {1.5, 3.0, 4.0, 0.5}, {2.2, -15.0, 1.0, 0.0}};

TEST(BandOccupation, FinalPassAgreesWithSearchPass) {
  const double N = 1e16;
  for (const auto& c : kPassCases) {
    Sample a = make_sample(c.gk), b = make_sample(c.gk);
    a.p.sDs1 = b.p.sDs1 = c.s;
    place_band(a, kDs1, N, c.zw, -6.0, c.e0);
    place_band(b, kDs1, N, c.zw, -6.0, c.e0);
    const Result ra = occupy(a, kDs1, false);
    const Result rb = occupy(b, kDs1, true);
    const double n = ra.occ.n;
    ASSERT_GT(n, 0.0) << c.e0;
    EXPECT_NEAR(ra.occ.n / n, rb.occ.n / n, 1e-6) << c.e0;
    EXPECT_NEAR(ra.occ.lp / n, rb.occ.lp / n, 1e-6) << c.e0;
    EXPECT_NEAR(ra.occ.mp / n, rb.occ.mp / n, 1e-6) << c.e0;
    EXPECT_NEAR(ra.occ.mn / n, rb.occ.mn / n, 1e-6) << c.e0;
    EXPECT_NEAR(ra.occ.ln / n, rb.occ.ln / n, 1e-6) << c.e0;
    EXPECT_NEAR(ra.occ.lp + ra.occ.mp + ra.occ.mn + ra.occ.ln, ra.occ.n, 1e-9 * n);
    for (const BandOcc& o : {ra.occ, rb.occ}) {
      EXPECT_GT(o.lp, 0.0);
      EXPECT_GT(o.mp, 0.0);
      EXPECT_GT(o.mn, 0.0);
      EXPECT_GT(o.ln, 0.0);
    }
  }
}

// A full band is symmetric about its middle: as many localized states above
// +L as below -L, as many mobile ones of negative as of positive mass. The
// fraction mobile grows with the mobility edges, which move out with s.
TEST(BandOccupation, FullSmearedBandIsCutSymmetrically) {
  const double N = 1e16;
  for (bool final_pass : {false, true}) {
    double mobile_before = 0.0;
    for (double s_frac : {0.0, 0.5, 1.0}) {
      Sample s = make_sample(1.0);
      s.p.sDs1 = s_frac;
      place_band(s, kDs1, N, 4.0, -8.0, 80.0);
      const BandOcc o = occupy(s, kDs1, final_pass).occ;
      EXPECT_NEAR(o.lp / N, o.ln / N, 2e-6) << final_pass << " " << s_frac;
      EXPECT_NEAR(o.mp / N, o.mn / N, 2e-6) << final_pass << " " << s_frac;
      EXPECT_GT(o.mp + o.mn, mobile_before);
      mobile_before = o.mp + o.mn;
    }
  }
}

struct OverlapCase {
  double zb, zw;
  double SN, Ov;  // in units of N
};
// Semi-elliptic band of half width h = 2 with the free-band edge at 0: the
// parts below and above the edge by hand, e.g. for zb = -3 the top unit of
// the band: 0.75/h^1.5 * (2/3) = 0.1767767 of the states.
const OverlapCase kOverlapCases[] = {
    {0.0, 4.0, 0.0, 1.0},
    {-10.0, 4.0, 1.0, 0.0},
    {-4.0, 4.0, 1.0, 0.0},
    {-2.0, 4.0, 0.5, 0.5},
    {-3.0, 4.0, 1 - 0.1767766953, 0.1767766953},
    // Bottom one unit below the edge: the rising branch sqrt(x - zb) over
    // [0, 1] plus the falling sqrt(3 - x) over [1, 3] lie above it,
    // 0.75/h^1.5 * ((2/3)(2^1.5 - 1) + (2/3)2^1.5); below it the lowest unit.
    {-1.0, 4.0, 0.1767766953, 0.8232233047},
};

TEST(BandOccupation, OverlapWithTheFreeBand) {
  const double N = 1e16;
  for (const auto& c : kOverlapCases) {
    Sample s = make_sample(0.5);
    place_band(s, kDs1, N, c.zw, c.zb, -5.0);
    const Result r = occupy(s, kDs1);
    EXPECT_NEAR(r.occ.SN / N, c.SN, 1e-6) << c.zb;
    EXPECT_NEAR(r.occ.Ov / N, c.Ov, 1e-6) << c.zb;
  }
}

// ---------------------------------------------- fast path against the literal one

// The occupation skips the points of the support walks that a bound already
// puts below the floor and reuses the values at the ends that the walks, the
// peak search and neighbouring integrals share; the literal form evaluates the
// band integrand everywhere. Both must give the same numbers to the bit, for
// donor bands (n-type: the electron Fermi level) and acceptor bands (p-type:
// the hole Fermi level), at several temperatures (kT sets the reduced width,
// bottom and smearing), in both passes, with one or both spin states. The
// cases span a band far below, inside and above the Fermi level, a narrow
// band many times narrower than the smearing (both ends of the walk set by
// the Gaussian), a wide one many smearing widths across (the smearing window
// cut at both ends) and bands that reach into the free band.
struct LiteralCase {
  Which w;
  double T, gk, zw, zb, e0;
  int ib_spin;
};
const LiteralCase kLiteralCases[] = {
    // n-type sample at 300, 150 and 20 K: the donor band around its Fermi level
    {kDs1, 300.0, 0.17, 0.206, -0.25, -1.37, 0},
    {kDs1, 150.0, 0.36, 0.55, -0.6, -4.7, 0},
    {kDs1, 20.0, 0.65, 1.37, -3.0, -13.9, 0},
    {kDs1, 20.0, 0.65, 1.37, -3.0, 2.0, 1},
    {kDp1, 77.0, 0.5, 3.0, -12.0, 0.3, 0},
    // p-type sample: a narrow acceptor band, then one inside the Fermi level
    {kAs1, 300.0, 0.93, 0.0041, -0.5, -3.3, 0},
    {kAs1, 100.0, 1.8, 0.0094, -2.0, -21.0, 0},
    {kAs1, 40.0, 1.66, 0.0094, -4.0, -1.5, 1},
    {kAp1, 20.0, 0.8, 5.0, -20.0, 1.0, 0},
    // wide band with a narrow smearing, a full band, a band reaching into its free band
    {kDs1, 77.0, 0.05, 12.0, -20.0, 0.5, 0},
    {kAs1, 77.0, 1.0, 4.0, -8.0, 40.0, 0},
    {kDs1, 77.0, 0.4, 4.0, -2.0, -1.0, 0},
};

TEST(BandOccupation, FastPathEqualsTheLiteralForm) {
  const double N = 5e15;
  for (const auto& c : kLiteralCases) {
    for (bool final_pass : {false, true}) {
      Sample fast = make_sample(c.gk, c.ib_spin);
      fast.band.T = c.T;
      fast.band.kt = 8.617333262e-5 * c.T;
      place_band(fast, c.w, N, c.zw, c.zb, c.e0);
      Sample lit = fast;
      const Result a = occupy(fast, c.w, final_pass, 1e-6);
      reference::band_occupation(lit.band, lit.p, lit.fl, lit.rb, lit.ctx, lit.eta1, lit.met1,
                                 1e-6, final_pass, lit.ib, lit.ch);
      Result b;
      switch (c.w) {
        case kDs1: b = {lit.ib.oDs1, lit.ch.pdo, lit.ib.pdorelx}; break;
        case kDp1: b = {lit.ib.oDp1, lit.ch.pdp1, lit.ib.pdp1relx}; break;
        case kAs1: b = {lit.ib.oAs1, lit.ch.nao, lit.ib.naorelx}; break;
        case kAp1: b = {lit.ib.oAp1, lit.ch.nap1, lit.ib.nap1relx}; break;
      }
      const std::string at = str_printf("band %d T %g e0 %g final %d", int(c.w), c.T, c.e0,
                                    int(final_pass));
      // The case is one the smeared path holds some carriers in, not an empty band.
      EXPECT_GT(b.occ.n, 0.0) << at;
      EXPECT_EQ(a.occ.n, b.occ.n) << at;
      EXPECT_EQ(a.occ.lp, b.occ.lp) << at;
      EXPECT_EQ(a.occ.mp, b.occ.mp) << at;
      EXPECT_EQ(a.occ.mn, b.occ.mn) << at;
      EXPECT_EQ(a.occ.ln, b.occ.ln) << at;
      EXPECT_EQ(a.occ.SN, b.occ.SN) << at;
      EXPECT_EQ(a.occ.Ov, b.occ.Ov) << at;
      EXPECT_EQ(a.ionized, b.ionized) << at;
      EXPECT_EQ(a.copy, b.copy) << at;
    }
  }
}

// ---------------------------------------------------------------- plot file

struct PlotRun {
  Sample s;
  std::string bytes;
  bool exists = false;
};

PlotRun plot_run(const TempDir& dir, double gk, double T, double Tp, double zw = 4.0) {
  setenv("MCT_DRIVE_C", dir.path.c_str(), 1);
  PlotRun run;
  run.s = make_sample(gk);
  run.s.band.T = T;
  place_band(run.s, kDs1, 1e16, zw, -6.0, 0.5);
  const std::string path = dir.file(kFimpusFileName);
  std::remove(path.c_str());
  band_occupation_plot(run.s.band, run.s.p, run.s.fl, run.s.rb, run.s.ctx, run.s.eta1,
                       run.s.met1, 1e-6, Tp, 'C', run.s.ib, run.s.ch);
  run.exists = file_exists(path);
  if (run.exists) run.bytes = read_file(path);
  return run;
}

TEST(FimpusPlot, WrittenOnlyAtThePlotTemperatureOnTheSmearedPath) {
  TempDir dir;
  EXPECT_FALSE(plot_run(dir, 1.5, 77.0, 0.0).exists);          // no plot asked
  EXPECT_FALSE(plot_run(dir, 1.5, 77.0, 77.0001).exists);      // another temperature
  EXPECT_FALSE(plot_run(dir, 0.001, 77.0, 77.0).exists);       // unsmeared band
  EXPECT_FALSE(plot_run(dir, 1.5, 77.0, 77.0, 0.001).exists);  // narrow band: a level
  EXPECT_TRUE(plot_run(dir, 1.5, 77.0, 77.0).exists);
}

TEST(FimpusPlot, PlotDoesNotChangeTheOccupation) {
  TempDir dir;
  const PlotRun with = plot_run(dir, 1.5, 77.0, 77.0);
  const PlotRun without = plot_run(dir, 1.5, 77.0, 0.0);
  EXPECT_EQ(with.s.ib.oDs1.n, without.s.ib.oDs1.n);
  EXPECT_EQ(with.s.ch.pdo, without.s.ch.pdo);
}

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
  char buf[4096];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return buf;
}

// A plot asked for that cannot be put in place ends the run with 1 and names
// the file and the drive: a directory under the plot's name, or a drive
// directory without write permission. Nothing is left beside it.
TEST(FimpusPlot, AFileThatCannotBeWrittenStopsTheRun) {
  for (const bool read_only_drive : {false, true}) {
    if (read_only_drive && geteuid() == 0) continue;  // root writes anyway
    TempDir dir;
    const std::string path = dir.file(kFimpusFileName);
    if (read_only_drive) {
      ASSERT_EQ(chmod(dir.path.c_str(), 0555), 0);
    } else {
      // Not empty, so that no one removes it on the way.
      ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
      write_file(path + "/kept", "kept\n");
    }
    int code = 0;
    std::string message;
    try {
      plot_run(dir, 1.5, 77.0, 77.0);
    } catch (const Stop& s) {
      code = s.code;
      message = s.message;
    }
    chmod(dir.path.c_str(), 0755);
    EXPECT_EQ(code, 1) << read_only_drive;
    EXPECT_EQ(message, format(kPlotNotWrittenFormat, path.c_str(), "C")) << read_only_drive;
    DIR* d = opendir(dir.path.c_str());
    ASSERT_NE(d, nullptr);
    int entries = 0;
    for (const dirent* e; (e = readdir(d)) != nullptr;) {
      if (e->d_name[0] != '.') ++entries;
    }
    closedir(d);
    EXPECT_EQ(entries, read_only_drive ? 0 : 1) << read_only_drive;
  }
}

TEST(FimpusPlot, HeaderAndRows) {
  TempDir dir;
  write_file(dir.file(kFimpusFileName), "stale contents of an earlier run\n");
  const PlotRun run = plot_run(dir, 1.5, 77.0, 77.0);
  ASSERT_TRUE(run.exists);
  const Sample& s = run.s;
  const double h = 2.0, gk = 1.5, L = h + (0.5 + 0.67) * gk;
  // The band (bottom -6, width 4) lies wholly below the free-band edge: SNt = N.
  const std::string header =
      format(kFimpusHeader1, 77.0, s.band.kt, 1e16, 1e16, -6.0, 4.0, 0.0) +
      format(kFimpusHeader2, 0.5, gk, -L, L);
  const std::string expected = utf8_to_cp1251(header);
  ASSERT_GE(run.bytes.size(), expected.size());
  EXPECT_EQ(run.bytes.substr(0, expected.size()), expected);
  // The file is Windows-1251: "Примесная" after the leading blank.
  EXPECT_EQ(run.bytes.substr(1, 9), "\xcf\xf0\xe8\xec\xe5\xf1\xed\xe0\xff");
  EXPECT_NE(run.bytes.find("T=77.000 kT="), std::string::npos);

  std::istringstream rows(run.bytes.substr(expected.size()));
  std::string line;
  std::vector<double> z;
  double fmax = 0;
  while (std::getline(rows, line)) {
    double a, f, f0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%le;%le;%le", &a, &f, &f0), 3) << line;
    ASSERT_EQ(format("%-.4e;%-.4e;%-.4e", a, f, f0), line);
    if (!z.empty()) {
      EXPECT_GT(a, z.back());
    }
    z.push_back(a);
    EXPECT_GE(f, 0.0);
    fmax = std::max(fmax, f);
    // Bare semi-elliptic band times the Fermi factor at the printed z (away
    // from the band edges, where the rounding of z would dominate).
    if (std::fabs(std::fabs(a) - h) < 1e-3) continue;
    const double dos = std::fabs(a) <= h ? std::sqrt(h - std::fabs(a)) : 0.0;
    EXPECT_NEAR(f0, dos / (std::exp(a - 0.5) + 1), 2e-3) << line;
  }
  EXPECT_GE(z.size(), 551u);
  EXPECT_LE(z.size(), 553u);
  EXPECT_GT(fmax, 0.0);
  // The rows cover the support of the band integrand, which reaches well
  // beyond both band edges for this smearing.
  EXPECT_LT(z.front(), -L);
  EXPECT_GT(z.back(), L);
}

}  // namespace
