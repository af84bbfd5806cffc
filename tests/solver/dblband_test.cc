#include "solver/dblband.h"

#include <gtest/gtest.h>

#include <cmath>

#include "solver/eight_node.h"

namespace {

const double kPi = 3.14159265358979323846;

// Physicists' Hermite polynomial H_n(x) by its three-term recurrence.
long double hermite(int n, long double x) {
  long double h0 = 1.0L, h1 = 2.0L * x;
  if (n == 0) return h0;
  for (int k = 1; k < n; ++k) {
    const long double h2 = 2.0L * x * h1 - 2.0L * k * h0;
    h0 = h1;
    h1 = h2;
  }
  return h1;
}

// Composite Simpson rule with n (even) panels: an integrator independent of Quanc8.
template <class F>
double simpson(F f, double a, double b, int n) {
  const double h = (b - a) / n;
  double s = f(a) + f(b);
  for (int i = 1; i < n; ++i) s += f(a + i * h) * (i % 2 ? 4.0 : 2.0);
  return s * h / 3.0;
}

double gh_sum(double (*f)(double)) {
  double s = kHermite19W[0] * f(0.0);
  for (int k = 1; k < kHermite19Half; ++k)
    s += kHermite19W[k] * (f(kHermite19X[k]) + f(-kHermite19X[k]));
  return s;
}

int g_power = 0;
double power_of_x(double x) { return std::pow(x, g_power); }

DoubleBandSettings unsmeared_settings() {
  DoubleBandSettings st;
  st.gk = 0.0;
  st.gk6p34 = 34.0;
  st.gk_limit = 0.0025;
  st.zw_limit = 0.0025;
  st.itol = 1e-9;
  st.abserr = 6.0 * 1.1102230246251565e-16;
  return st;
}

DoubleBandSettings smeared_settings(double gk, int split) {
  DoubleBandSettings st = unsmeared_settings();
  st.gk = gk;
  st.gk6p34 = 6.0 * gk + 34.0;
  st.split = split;
  return st;
}

double sum_of(const BandParts& p) { return p.lp + p.mp + p.mn + p.ln; }

}  // namespace

// ---------------------------------------------------------------- Gauss-Hermite rule

TEST(Hermite19, IntegratesPolynomialsAgainstGaussian) {
  // int x^k exp(-x^2) dx = Gamma((k+1)/2). The weights sum to sqrt(pi) exactly;
  // the higher moments feel the nodes that are rounded to seven digits.
  for (int k = 0; k <= 18; k += 2) {
    g_power = k;
    const double exact = std::tgamma((k + 1) / 2.0);
    const double tol = k == 0 ? 1e-15 : 2e-6;
    EXPECT_NEAR(gh_sum(power_of_x) / exact, 1.0, tol) << "x^" << k;
  }
  g_power = 0;
  EXPECT_NEAR(gh_sum(power_of_x), std::sqrt(kPi), 4e-16);
}

TEST(Hermite19, NodesAreRootsAndWeightsAreStandard) {
  const int n = 19;
  for (int k = 0; k < kHermite19Half; ++k) {
    long double x = kHermite19X[k];
    // One Newton step to the exact root of H_19 (H_n' = 2n H_{n-1}).
    const long double step = hermite(n, x) / (2.0L * n * hermite(n - 1, x));
    EXPECT_LT(std::fabs(static_cast<double>(step)), 4e-7) << "node " << k;
    for (int it = 0; it < 4; ++it) x -= hermite(n, x) / (2.0L * n * hermite(n - 1, x));
    // w = 2^(n-1) n! sqrt(pi) / (n^2 H_{n-1}(x)^2)
    long double fact = 1.0L;
    for (int i = 2; i <= n; ++i) fact *= i;
    const long double hm = hermite(n - 1, x);
    const long double w = std::ldexp(1.0L, n - 1) * fact * std::sqrt(static_cast<long double>(kPi)) /
                          (static_cast<long double>(n) * n * hm * hm);
    EXPECT_NEAR(kHermite19W[k] / static_cast<double>(w), 1.0, 1e-13) << "weight " << k;
  }
}

// ---------------------------------------------------------------- simple cases

struct LevelCase {
  int band;
  double g, zb, eta, expected_fraction;  // expected carriers / P from the level statistics
};

TEST(DoubleBandOccupation, UnsmearedLevelFollowsLevelStatistics) {
  const double P = 1e15;
  // bz = eta - zb for a thin band (zw = 0.001 shifts the middle by 0.0005).
  auto frac1 = [](double bz, double g) { return 1.0 / (std::exp(-bz) / g + 1.0); };
  auto frac2 = [](double bz, double g) { return 1.0 / (std::exp(-2.0 * bz) / g + 1.0); };
  const LevelCase cases[] = {
      {1, 2.0, -3.0, -2.5, frac1(0.4995, 2.0)},
      {1, 4.0, 1.0, -1.0, frac1(-2.0005, 4.0)},
      {2, 1.0, -3.0, -2.5, frac2(0.4995, 1.0)},
      {2, 6.0, 0.0, 1.2, frac2(1.1995, 6.0)},
      // the level half filled with g = 1: exp(0)/1 + 1 = 2
      {1, 1.0, 0.0, 0.0005, 0.5},
      // cut-offs: band 1 still evaluates at bz = -300, band 2 stops at bz < -295
      {1, 2.0, 0.0, -299.9995, frac1(-300.0, 2.0)},
      {2, 2.0, 0.0, -299.9995, 0.0},
      {2, 2.0, 0.0, -293.9995, frac2(-294.0, 2.0)},
      {1, 2.0, 0.0, -590.5, 0.0},
  };
  for (const auto& c : cases) {
    DoubleBandInput in{c.band, 0.001, c.zb, 0.0, c.eta, c.g, P, 0.0};
    BandParts parts;
    const double n = double_band_occupation(in, unsmeared_settings(), parts);
    if (c.expected_fraction == 0.0) {
      EXPECT_EQ(n, 0.0) << c.band << " " << c.eta;
    } else {
      EXPECT_NEAR(n / (P * c.expected_fraction), 1.0, 1e-13) << c.band << " " << c.eta;
      EXPECT_GT(n, 0.0);
    }
    EXPECT_EQ(parts.lp, n);
    EXPECT_EQ(parts.mp + parts.mn + parts.ln, 0.0);
  }
}

TEST(DoubleBandOccupation, SmearedLevelMatchesIndependentQuadrature) {
  struct Case {
    int band;
    double g, gk, bz;
  };
  const Case cases[] = {{1, 2.0, 1.5, 0.7},  {1, 4.0, 0.5, -1.0}, {1, 2.0, 0.2, 0.0},
                        {2, 1.0, 0.7, 0.3},  {2, 6.0, 0.5, -0.5}, {2, 1.0, 0.6, 1.0}};
  const double P = 3e14;
  for (const auto& c : cases) {
    // P/sqrt(pi) * int exp(-x^2) / Bf(x*gk - bz) dx
    auto f = [&](double x) {
      const double y = x * c.gk - c.bz;
      const double bf = c.band == 1 ? std::exp(y) / c.g + 1.0 : std::exp(2.0 * y) / c.g + 1.0;
      return std::exp(-x * x) / bf;
    };
    const double ref = P / std::sqrt(kPi) * simpson(f, -9.0, 9.0, 20000);
    DoubleBandInput in{c.band, 0.001, -c.bz - 0.0005, 0.0, 0.0, c.g, P, 0.0};
    BandParts parts;
    const double n = double_band_occupation(in, smeared_settings(c.gk, 1), parts);
    EXPECT_NEAR(n / ref, 1.0, 1e-8) << c.band << " gk=" << c.gk << " bz=" << c.bz;
    EXPECT_EQ(sum_of(parts), 0.0);
  }
}

TEST(DoubleBandOccupation, UnsmearedBandLimits) {
  const double P = 2e15;
  const double zw = 10.0, zb = -20.0;  // middle at -15, half width 5
  struct Case {
    int band;
    double eta, mp, mn;
  };
  const Case cases[] = {
      {1, -15.0 + 5.0 + 38.5, P / 2, P / 2},  // Fermi level far above: both halves full
      {2, -15.0 + 5.0 + 38.5, P / 2, P / 2},
      {1, -15.0 - 5.0 - 38.5, 0.0, 0.0},  // far below: empty
      {2, -15.0 - 5.0 - 38.5, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    DoubleBandInput in{c.band, zw, zb, 0.5, c.eta, 2.0, P, 0.0};
    BandParts parts;
    const double n = double_band_occupation(in, unsmeared_settings(), parts);
    EXPECT_EQ(parts.mp, c.mp);
    EXPECT_EQ(parts.mn, c.mn);
    EXPECT_EQ(parts.lp + parts.ln, 0.0);
    EXPECT_EQ(n, c.mp + c.mn);
  }
}

TEST(DoubleBandOccupation, UnsmearedBandIsTheSemiEllipticIntegral) {
  // Lower half: 0.75 P int_0^1 sqrt(c) / Bf((c - 1) hz - bz) dc, upper half with
  // (1 - c) hz; with c = t^2 the root singularity goes away.
  const double P = 1e15, g = 2.0;
  for (int band = 1; band <= 2; ++band) {
    for (double bz : {-1.5, 0.3, 2.0}) {
      const double zw = 4.0, hz = 2.0, zb = 1.0;
      auto bf = [&](double y) {
        return band == 1 ? std::exp(y) / g + 1.0 : std::exp(2.0 * y) / g + 1.0;
      };
      auto lower = [&](double t) { return 2.0 * t * t / bf((t * t - 1.0) * hz - bz); };
      auto upper = [&](double t) { return 2.0 * t * t / bf((1.0 - t * t) * hz - bz); };
      const double mp = 0.75 * P * simpson(lower, 0.0, 1.0, 4000);
      const double mn = 0.75 * P * simpson(upper, 0.0, 1.0, 4000);
      DoubleBandInput in{band, zw, zb, 0.5, bz + zb + hz, g, P, 0.0};
      BandParts parts;
      const double n = double_band_occupation(in, unsmeared_settings(), parts);
      EXPECT_NEAR(parts.mp / mp, 1.0, 2e-6) << band << " " << bz;
      EXPECT_NEAR(parts.mn / mn, 1.0, 2e-6) << band << " " << bz;
      EXPECT_DOUBLE_EQ(n, parts.mp + parts.mn);
    }
  }
}

// ---------------------------------------------------------------- smeared band

TEST(DoubleBandOccupation, SmearedBandMatchesIndependentQuadrature) {
  const double P = 1e15, zw = 3.0, zb = -6.0, s = 0.5;
  struct Case {
    int band;
    double g, gk, eta;
  };
  const Case cases[] = {{1, 2.0, 1.5, -4.5}, {1, 2.0, 0.8, -2.0}, {2, 1.0, 1.5, -4.0},
                        {2, 1.0, 0.4, -6.5}, {1, 4.0, 2.5, -12.0}};
  for (const auto& c : cases) {
    const double e0 = c.eta - (zw / 2 + zb);
    const double q = zw / c.gk;
    const double A = c.g * 0.4231422 * P;
    auto f = [&](double z) {
      const double a = z - e0;
      const double occ = c.band == 1 ? std::exp(a) + c.g : std::exp(2.0 * a) + c.g;
      return eight_node_gauss(z / c.gk, q) / occ;
    };
    const double u = zw / 2 + (s + 0.67) * c.gk;
    const double lo = -u - 10 * c.gk, hi = u + 10 * c.gk;
    const double total = A / c.gk * simpson(f, lo, hi, 40000);
    const double lower_loc = A / c.gk * simpson(f, lo, -u, 20000);
    const double upper_mob = A / c.gk * simpson(f, 0.0, u, 20000);

    DoubleBandInput in{c.band, zw, zb, s, c.eta, c.g, P, A};
    BandParts split_parts, plain_parts;
    const double n_split = double_band_occupation(in, smeared_settings(c.gk, 1), split_parts);
    const double n_plain = double_band_occupation(in, smeared_settings(c.gk, 0), plain_parts);
    EXPECT_NEAR(n_split / total, 1.0, 1e-7) << c.band << " " << c.eta;
    EXPECT_NEAR(n_plain / total, 1.0, 1e-7) << c.band << " " << c.eta;
    EXPECT_NEAR(split_parts.lp / lower_loc, 1.0, 1e-7);
    EXPECT_NEAR(split_parts.mn / upper_mob, 1.0, 1e-7);
    EXPECT_NEAR(sum_of(split_parts) / n_split, 1.0, 1e-15);
    EXPECT_EQ(sum_of(plain_parts), 0.0);  // no split asked for
  }
}

TEST(DoubleBandOccupation, NarrowSmearingApproachesTheUnsmearedBand) {
  // Smearing of width gk changes the occupation only at order gk^2.
  const double P = 1e15, g = 2.0, zw = 4.0, zb = -5.0;
  for (int band = 1; band <= 2; ++band) {
    for (double eta : {-4.0, -3.0, -1.5}) {
      DoubleBandInput in{band, zw, zb, 0.3, eta, g, P, g * 0.4231422 * P};
      BandParts sharp, smooth;
      const double n0 = double_band_occupation(in, unsmeared_settings(), sharp);
      const double n1 = double_band_occupation(in, smeared_settings(0.01, 0), smooth);
      EXPECT_NEAR(n1 / n0, 1.0, 5e-4) << band << " " << eta;
    }
  }
}

TEST(DoubleBandOccupation, SmearedBandFullEmptyAndOverfilled) {
  const double P = 1e15, zw = 3.0, zb = -6.0, gk = 1.5, g = 2.0;
  const double A = g * 0.4231422 * P;
  const double top = zw + zb;
  const double gk6p34 = 6 * gk + 34;
  struct Case {
    double eta, A, expected;
    int split;
  };
  const Case cases[] = {
      // above the full-band margin: P by definition
      {top + gk6p34 + 38.5, A, P, 0},
      {top + gk6p34 + 38.5, A, P, 1},
      // 30 kT above the top the integral holds the whole population; the
      // rounded normalisation puts it a few parts in 1e8 above P: still full
      {top + 10 * gk + 30.0, A, P, 0},
      {top + 10 * gk + 30.0, A, P, 1},
      // whole band (with its tails) more than 40 kT above the Fermi level
      {zb - 10 * gk - 0.67 * gk - 41.0, A, 0.0, 0},
      // a population factor three times too large gives three times P: no occupation
      {top + 10 * gk + 30.0, 3 * A, 0.0, 0},
      {top + 10 * gk + 30.0, 3 * A, 0.0, 1},
  };
  for (const auto& c : cases) {
    DoubleBandInput in{1, zw, zb, 0.0, c.eta, g, P, c.A};
    BandParts parts;
    EXPECT_EQ(double_band_occupation(in, smeared_settings(gk, c.split), parts), c.expected)
        << c.eta << " split " << c.split;
    if (c.expected == 0.0) {
      EXPECT_EQ(sum_of(parts), 0.0);
    }
  }
  // A full band splits symmetrically: the shape is even about the middle.
  DoubleBandInput in{2, zw, zb, 0.2, top + gk6p34 + 40.0, 1.0, P, 0.4231422 * P};
  BandParts parts;
  EXPECT_EQ(double_band_occupation(in, smeared_settings(gk, 1), parts), P);
  EXPECT_EQ(parts.lp, parts.ln);
  EXPECT_EQ(parts.mp, parts.mn);
  EXPECT_NEAR(2 * (parts.lp + parts.mp) / P, 1.0, 1e-6);
}

// ---------------------------------------------------------------- convergence schedule

TEST(PopulationIteration, ToleranceGrowthBoundsThePasses) {
  // A kind whose relative change stays at r is accepted when the grown
  // tolerance exceeds r: 1e-3 for counts 1-5, then *1.25 at 6, 7, 8 and *1.3 on.
  //   r = 1.5e-3: 1.25e-3 at 6, 1.5625e-3 at 7 -> 7
  //   r = 0.5:    1.953125e-3 * 1.3^k > 0.5 needs 1.3^k > 256, k = 22 -> 30
  //   r = 1.99:   1.3^k > 1018.9, k = 27 -> 35 (2 is the largest relative change)
  struct Case {
    double r;
    int count;
  };
  const Case cases[] = {{0.0, 1}, {9e-4, 1}, {1.1e-3, 6}, {1.5e-3, 7}, {0.5, 30}, {1.99, 35}};
  for (const auto& c : cases) {
    for (bool donor : {true, false}) {
      PopulationIteration it{1, 1e-3};
      // P1 fixed, P2 changes by exactly r relative: P2old = 1, P2new = (2 + r)/(2 - r).
      const double p2new = (2.0 + c.r) / (2.0 - c.r);
      while (it.count < 100 && !populations_converged(it, donor, 0.5, 0.5, 1.0, p2new)) ++it.count;
      EXPECT_EQ(it.count, c.count) << c.r << " donor " << donor;
    }
  }
}

TEST(PopulationIteration, DonorsJudgeTheFullerBandAcceptorsTheLargerChange) {
  struct Case {
    bool donor;
    double P1old, P1new, P2old, P2new;
    bool converged;
  };
  const Case cases[] = {
      {true, 1.0, 1.0, 2.0, 2.2, false},   // band 2 fuller and changing
      {true, 3.0, 3.0, 2.0, 2.2, true},    // band 1 fuller and steady
      {true, 3.0, 3.3, 2.0, 2.0, false},   // band 1 fuller and changing
      {false, 3.0, 3.0, 2.0, 2.2, false},  // the larger change decides
      {false, 1.0, 1.1, 2.0, 2.0, false},
      {false, 1.0, 1.0, 0.0, 0.0, true},   // 0 -> 0 is no change
  };
  for (const auto& c : cases) {
    PopulationIteration it{1, 1e-3};
    EXPECT_EQ(populations_converged(it, c.donor, c.P1old, c.P1new, c.P2old, c.P2new),
              c.converged);
  }
  EXPECT_EQ(relative_change(0.0, 0.0), 0.0);
  EXPECT_EQ(relative_change(0.0, 5.0), 2.0);
}

// ---------------------------------------------------------------- ibcalc

namespace {

// A sample whose double-charged centers have compact orbits (no broadening:
// flat bands at the level energies) and no smearing, so that the bands are
// the levels of a three-state center.
struct IbcalcFixture : ::testing::Test {
  BandState band;
  SampleParams p;
  Levels lev;
  Fluct fl;
  NumericContext ctx = make_solver_context();
  DoubleBands db;
  Charged ch;

  void SetUp() override {
    band.kt = 8.617333262e-5 * 77.0;
    band.meo = 0.0105;
    p.mhh = 0.55;
    p.Dd = 1e15;
    p.Ad = 5e15;
    p.gDd10 = 2;
    p.gDd20 = 1;
    p.gAd10 = 4;
    p.gAd20 = 6;
    p.sDd1 = p.sDd2 = p.sAd1 = p.sAd2 = 0.5;
    p.gDEF_gk_limit = p.gDEF_zw_limit = 0.0025;
    lev.e1Dd1 = -3.0 * band.kt;
    lev.e1Dd2 = -1.0 * band.kt;
    lev.e1Ad1 = 2.0 * band.kt;
    lev.e1Ad2 = 4.0 * band.kt;
    lev.rDd11 = lev.rDd12 = lev.rAd11 = lev.rAd12 = 1e-9;  // l = 1.6e-4 or less: flat bands
    fl.gk = 0.0;
    fl.gk6p34 = 34.0;
  }
};

}  // namespace

TEST_F(IbcalcFixture, AbsentKindHasNoBands) {
  p.Dd = 9.99e4;  // below 1e5, although not 0
  // Left-overs that must not survive.
  db.d1 = db.d2 = BandParts{1, 2, 3, 4};
  db.Ddn1 = 7;
  db.Dd11.w = db.Dd2.w = 0.1;
  ch.pdd11 = ch.pdd2 = 5;
  ibcalc(band, p, lev, fl, ctx, 1e-3, -2.0, 1.0, 1e-6, 1, db, ch);
  EXPECT_EQ(ch.pdd11, 0.0);
  EXPECT_EQ(ch.pdd2, 0.0);
  EXPECT_EQ(db.Ddn1, 0.0);
  EXPECT_EQ(sum_of(db.d1) + sum_of(db.d2), 0.0);
  EXPECT_EQ(db.Dd11.mb, 1.111111e12);
  EXPECT_EQ(db.Dd2.mb, 1.111111e12);
  EXPECT_EQ(db.Dd11.w + db.Dd2.w, 0.0);
  EXPECT_EQ(db.P1D + db.P2D + db.zwDd11 + db.zwDd2 + db.ADd11 + db.ADd2, 0.0);
  EXPECT_GT(ch.nad11 + ch.nad2, 0.0);  // the acceptors are there
}

TEST_F(IbcalcFixture, NoKindPresentDoesNoPass) {
  p.Dd = 0.0;
  p.Ad = 99999.0;
  EXPECT_EQ(ibcalc(band, p, lev, fl, ctx, 1e-3, 0.0, 0.0, 1e-6, 0, db, ch), 0);
  EXPECT_EQ(db.Ad11.mb, 1.111111e12);
  EXPECT_EQ(ch.nad11 + ch.nad2 + db.Adn1, 0.0);
}

TEST_F(IbcalcFixture, SelfConsistentLevelsGiveThreeStateStatistics) {
  // A double donor is D++ (x0), D+ (x1) or D0 (x2) with
  // x1/x0 = g1 exp(eta - E1/kT), x2/x1 = g2 exp(2(eta - E2/kT)); band 1 holds
  // x0 + x1 centers, band 2 x1 + x2. The charges: pdd11 = x1, pdd2 = 2 x0.
  // Acceptors mirror it with eta -> -met1 and E -> -E.
  for (int split = 0; split <= 1; ++split) {
    for (double eta1 : {-5.0, -3.0, -1.5, 0.5}) {
      const double met1 = 3.0 - eta1 - 2.0;  // sweeps the acceptor levels as well
      db = DoubleBands{};
      ch = Charged{};
      const int passes = ibcalc(band, p, lev, fl, ctx, 1e-12, eta1, met1, 1e-9, split, db, ch);
      EXPECT_GE(passes, 1);
      struct Kind {
        double N, g1, g2, b1, b2, c11, c2;
      };
      const Kind kinds[] = {
          {p.Dd, p.gDd10, p.gDd20, eta1 + 3.0, eta1 + 1.0, ch.pdd11, ch.pdd2},
          {p.Ad, p.gAd10, p.gAd20, -met1 + 2.0, -met1 + 4.0, ch.nad11, ch.nad2},
      };
      for (const auto& k : kinds) {
        const double r1 = k.g1 * std::exp(k.b1), r2 = k.g2 * std::exp(2 * k.b2);
        const double x0 = k.N / (1 + r1 + r1 * r2);
        EXPECT_NEAR(k.c11 / (x0 * r1), 1.0, 1e-6) << "split " << split << " eta1 " << eta1;
        EXPECT_NEAR(k.c2 / (2 * x0), 1.0, 1e-6) << "split " << split << " eta1 " << eta1;
      }
    }
  }
}

TEST_F(IbcalcFixture, FermiLevelFarAwayGivesNeutralOrFullyCharged) {
  // Far above the donor levels every donor holds both electrons; far below
  // none. The acceptors (eta = -met1) mirror it.
  ibcalc(band, p, lev, fl, ctx, 1e-3, 200.0, -200.0, 1e-6, 1, db, ch);
  EXPECT_EQ(ch.pdd11 + ch.pdd2 + ch.nad11 + ch.nad2, 0.0);
  EXPECT_EQ(db.Ddn1, p.Dd);
  EXPECT_EQ(db.Adn1, p.Ad);
  ibcalc(band, p, lev, fl, ctx, 1e-3, -200.0, 200.0, 1e-6, 1, db, ch);
  EXPECT_EQ(ch.pdd2, 2 * p.Dd);
  EXPECT_EQ(ch.nad2, 2 * p.Ad);
  // exp(-200) leaves a trace of the first charge state, nothing in band 2
  EXPECT_LT(ch.pdd11 + ch.nad11, 1e-70 * p.Ad);
  EXPECT_LT(db.Ddn1 + db.Adn1, 1e-200);
}

TEST_F(IbcalcFixture, ZeroStartingToleranceStillEnds) {
  // A zero tolerance never grows; the pass bound ends the iteration.
  EXPECT_EQ(ibcalc(band, p, lev, fl, ctx, 0.0, -3.0, 2.0, 1e-6, 0, db, ch), kIbcalcMaxPasses);
  EXPECT_TRUE(std::isfinite(ch.pdd11) && std::isfinite(ch.nad2));
}

TEST_F(IbcalcFixture, SplitFlagDecidesWhereTheFirstChargeStateComesFrom) {
  // Broadened, smeared bands: the four parts of band 1 add up to its carriers,
  // which give pdd2; the first charge state comes from band 1 without the
  // split and from band 2 (P2D - Ddn1) with it.
  lev.rDd11 = 4e-6;
  lev.rDd12 = 2e-6;
  lev.rAd11 = 2e-6;
  lev.rAd12 = 1.5e-6;
  fl.gk = 1.5;
  fl.gk6p34 = 6 * 1.5 + 34;
  for (int split = 0; split <= 1; ++split) {
    db = DoubleBands{};
    ch = Charged{};
    ibcalc(band, p, lev, fl, ctx, 1e-3, -2.5, 5.0, 1e-7, split, db, ch);
    const double n1D = db.P1D - ch.pdd2 / 2, n1A = db.P1A - ch.nad2 / 2;
    ASSERT_GT(ch.pdd2, 0.0);
    ASSERT_GT(ch.nad2, 0.0);
    ASSERT_GT(db.zwAd11, p.gDEF_zw_limit);  // wide bands: the split applies
    ASSERT_GT(db.zwDd2, p.gDEF_zw_limit);
    if (split == 1) {
      EXPECT_NEAR(sum_of(db.d1) / n1D, 1.0, 1e-12);
      EXPECT_NEAR(sum_of(db.a1) / n1A, 1.0, 1e-12);
      EXPECT_NEAR(sum_of(db.d2) / (2 * db.Ddn1), 1.0, 1e-12);
      EXPECT_NEAR(sum_of(db.a2) / (2 * db.Adn1), 1.0, 1e-12);
      EXPECT_EQ(ch.pdd11, std::max(0.0, db.P2D - db.Ddn1));
      EXPECT_EQ(ch.nad11, std::max(0.0, db.P2A - db.Adn1));
    } else {
      EXPECT_NEAR(ch.pdd11 / n1D, 1.0, 1e-12);
      EXPECT_NEAR(ch.nad11 / n1A, 1.0, 1e-12);
      EXPECT_EQ(sum_of(db.d1) + sum_of(db.a1), 0.0);
    }
    // Band factors follow the populations they belong to.
    EXPECT_DOUBLE_EQ(db.ADd11, p.gDd10 * 0.4231422 * db.P1D);
    EXPECT_DOUBLE_EQ(db.AAd2, p.gAd20 * 0.4231422 * db.P2A);
    EXPECT_DOUBLE_EQ(db.zwDd11, db.Dd11.w / band.kt);
    EXPECT_DOUBLE_EQ(db.zbAd11, -db.Ad11.eb / band.kt);
  }
}
