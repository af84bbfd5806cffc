#include "solver/dblband.h"

#include <algorithm>
#include <cmath>

#include "kernels/extremum.h"
#include "kernels/quadrature.h"
#include "solver/eight_node.h"

namespace {

constexpr double kSqrtPi = 1.7724538509055160273;

// Inverse occupation of a level at reduced distance y above the Fermi level:
// exp(y)/g + 1 for one electron, exp(2y)/g + 1 for the pair of the second
// charge state. Far above the Fermi level the level is taken as empty.
inline double inverse_occupation(int band, double y, double g) {
  if (band == 1) return y > 590.0 ? 1e260 : std::exp(y) / g + 1.0;
  return y > 295.0 ? 1e260 : std::exp(2.0 * y) / g + 1.0;
}

// Thin band without smearing: every center sits at the middle of the band.
double unsmeared_level(const DoubleBandInput& in, double bz, BandParts& parts) {
  double n;
  if (in.band == 1)
    n = bz < -590.0 ? 0.0 : in.P / (std::exp(-bz) / in.g + 1.0);
  else
    n = bz < -295.0 ? 0.0 : in.P / (std::exp(-2.0 * bz) / in.g + 1.0);
  parts.lp = n;
  return n;
}

// Thin band smeared by the Gaussian potential fluctuations of width gk.
double smeared_level(const DoubleBandInput& in, double gk, double bz) {
  double sum = kHermite19W[0] / inverse_occupation(in.band, -bz, in.g);
  for (int k = 1; k < kHermite19Half; ++k) {
    const double x = kHermite19X[k];
    sum += kHermite19W[k] * (1.0 / inverse_occupation(in.band, x * gk - bz, in.g) +
                             1.0 / inverse_occupation(in.band, -x * gk - bz, in.g));
  }
  if (sum < 1e-240 / in.P) return 0.0;
  return in.P / kSqrtPi * sum;
}

// Wide band without smearing: semi-elliptic density of states, the lower half
// with positive and the upper half with negative effective mass, all mobile.
double unsmeared_band(const DoubleBandInput& in, double bz, BandParts& parts) {
  const double hz = in.zw / 2.0;
  if (bz > hz + 38.0) {
    parts.mp = parts.mn = in.P / 2.0;
    return in.P;
  }
  if (bz < -(hz + 38.0)) return 0.0;
  double lower = 0.0, upper = 0.0;
  for (int i = 0; i < kEightNodes; ++i) {
    lower += kEightW[i] / inverse_occupation(in.band, (kEightC[i] - 1.0) * hz - bz, in.g);
    upper += kEightW[i] / inverse_occupation(in.band, (1.0 - kEightC[i]) * hz - bz, in.g);
  }
  parts.mp = bz > 38.0 ? in.P / 2.0 : 0.75 * in.P * lower;
  parts.mn = bz < -38.0 ? 0.0 : 0.75 * in.P * upper;
  if (parts.mp < 0.1) parts.mp = 0.0;
  if (parts.mn < 0.1) parts.mn = 0.0;
  return parts.mp + parts.mn;
}

// Wide band smeared by the fluctuations: integrals of the smeared density of
// states times the occupation over the band and ten smearing widths beyond.
double smeared_band(const DoubleBandInput& in, const DoubleBandSettings& st, BandParts& parts) {
  const double gk = st.gk;
  const double e0 = in.eta - (in.zw / 2.0 + in.zb);  // Fermi level from the band middle
  const double q = in.zw / gk;
  const double u = in.zw / 2.0 + (in.s + 0.67) * gk;  // mobility edges at -u and +u
  const double lo = -u - 10.0 * gk, hi = u + 10.0 * gk;
  const int band = in.band;
  const double g = in.g;
  auto Cb = [e0, q, gk, band, g](double z) {
    const double a = z - e0;
    if (band == 1) {
      if (a > 590.0) return 0.0;
      return eight_node_gauss(z / gk, q) / (std::exp(a) + g);
    }
    if (a > 295.0) return 0.0;
    return eight_node_gauss(z / gk, q) / (std::exp(2.0 * a) + g);
  };
  auto I = [&](double a, double b) { return Quanc8(Cb, a, b, st.itol, st.abserr); };
  const double scale = in.A / gk;

  if (lo - e0 > 40.0) return 0.0;  // the whole band lies far above the Fermi level

  if (in.eta > in.zw + in.zb + st.gk6p34 + 38.0) {  // far below it: the band is full
    if (st.split == 1) {
      parts.lp = parts.ln = I(lo, -u) * scale;
      parts.mp = parts.mn = I(-u, 0.0) * scale;
    }
    return in.P;
  }

  if (st.split == 1) {
    parts.lp = std::max(0.0, I(lo, -u) * scale);
    parts.mp = std::max(0.0, I(-u, 0.0) * scale);
    parts.mn = std::max(0.0, I(0.0, u) * scale);
    parts.ln = std::max(0.0, I(u, hi) * scale);
    return parts.lp + parts.mp + parts.mn + parts.ln;
  }

  // Without the split only the total is wanted: cut at the peak so that the
  // integrator sees one slope on each side.
  double zp = 0.0;
  if (fextxm(lo, hi, Cb, (hi - lo) / 80000.0, &zp) <= 0.0) zp = (lo + hi) / 2.0;
  double above;
  if (hi - zp > 25.0) {
    const double m = (zp + hi) / 2.0;
    above = std::max(0.0, I(zp, m)) + I(m, hi);
  } else {
    above = I(zp, hi);
  }
  return (I(lo, zp) + std::max(0.0, above)) * scale;
}

// The pointers of one kind of double-charged center into the shared records.
struct Kind {
  bool present;
  double N, eta, zb_sign, m0;
  double e1, r1, e2, r2, g1, g2, s1, s2;
  BandGeom *geom1, *geom2;
  double *P1, *P2, *zw1, *zb1, *zw2, *zb2, *A1, *A2;
  BandParts *parts1, *parts2;
  double *n2;   // carriers in band 2 (Ddn1, Adn1)
  double *c11;  // first charge state (pdd11, nad11)
  double *c2;   // twice the second charge state (pdd2, nad2)
};

void set_band1(const Kind& k, double kt) {
  *k.geom1 = band_geometry(*k.P1, k.e1, k.r1, k.m0);
  *k.zw1 = k.geom1->w / kt;
  *k.zb1 = k.zb_sign * k.geom1->eb / kt;
  *k.A1 = k.g1 * kPopulationFactor * *k.P1;
}

void set_band2(const Kind& k, double kt) {
  *k.geom2 = band_geometry(*k.P2, k.e2, k.r2, k.m0);
  *k.zw2 = k.geom2->w / kt;
  *k.zb2 = k.zb_sign * k.geom2->eb / kt;
  *k.A2 = k.g2 * kPopulationFactor * *k.P2;
}

void occupy_band1(const Kind& k, const DoubleBandSettings& st) {
  const DoubleBandInput in{1, *k.zw1, *k.zb1, k.s1, k.eta, k.g1, *k.P1, *k.A1};
  BandParts parts;
  const double n = double_band_occupation(in, st, parts);
  *k.parts1 = parts;
  *k.c11 = n;
  *k.c2 = std::max(0.0, 2.0 * (*k.P1 - n));
}

void occupy_band2(const Kind& k, const DoubleBandSettings& st, bool final_split) {
  const DoubleBandInput in{2, *k.zw2, *k.zb2, k.s2, k.eta, k.g2, *k.P2, *k.A2};
  BandParts parts;
  const double n = double_band_occupation(in, st, parts);
  *k.n2 = n;
  *k.parts2 = BandParts{2.0 * parts.lp, 2.0 * parts.mp, 2.0 * parts.mn, 2.0 * parts.ln};
  if (final_split) *k.c11 = std::max(0.0, *k.P2 - n);
}

void clear_kind(const Kind& k) {
  *k.geom1 = BandGeom{k.geom1->eb, kAbsentBandMass, 0.0};
  *k.geom2 = BandGeom{k.geom2->eb, kAbsentBandMass, 0.0};
  *k.P1 = *k.P2 = *k.zw1 = *k.zb1 = *k.zw2 = *k.zb2 = *k.A1 = *k.A2 = 0.0;
  *k.parts1 = BandParts{};
  *k.parts2 = BandParts{};
  *k.n2 = *k.c11 = *k.c2 = 0.0;
}

}  // namespace

double double_band_occupation(const DoubleBandInput& in, const DoubleBandSettings& st,
                              BandParts& parts) {
  parts = BandParts{};
  // No centers, or a state that does not count: nothing to hold.
  if (!(in.P > 0.0) || !(in.g > 0.0)) return 0.0;

  const double bz = in.eta - (in.zb + in.zw / 2.0);  // Fermi level from the band middle
  const bool thin = in.zw < st.zw_limit;
  const bool smeared = st.gk > st.gk_limit && st.gk > 0.0;
  double n;
  if (!smeared && !thin)
    n = unsmeared_band(in, bz, parts);
  else if (!smeared)
    n = unsmeared_level(in, bz, parts);
  else if (thin)
    n = smeared_level(in, st.gk, bz);
  else
    n = smeared_band(in, st, parts);

  if (!(n > 0.0)) return 0.0;
  if (n > in.P) {
    // A full band comes out a few parts in 1e8 above its population (the
    // rounded normalisation of the smeared shape and the integration error):
    // that is a full band. A grossly larger value is no occupation at all.
    const double margin = std::max(1e-3, 10.0 * st.itol);
    if (n > in.P * (1.0 + margin)) {
      parts = BandParts{};
      return 0.0;
    }
    n = in.P;
  }
  return n;
}

double relative_change(double old_value, double new_value) {
  if (old_value == 0.0 && new_value == 0.0) return 0.0;
  return std::fabs(old_value - new_value) / ((old_value + new_value) / 2.0);
}

bool populations_converged(PopulationIteration& it, bool donor_rule, double P1old,
                           double P1new, double P2old, double P2new) {
  if (it.count >= 6 && it.count <= 8)
    it.tol *= 1.25;
  else if (it.count > 8)
    it.tol *= 1.3;
  const double r1 = relative_change(P1old, P1new);
  const double r2 = relative_change(P2old, P2new);
  const bool judge_band2 = donor_rule ? P2new > P1new : r2 > r1;
  return judge_band2 ? r2 < it.tol : r1 < it.tol;
}

int ibcalc(const BandState& band, const SampleParams& p, const Levels& lev, const Fluct& fl,
           const NumericContext& ctx, double tol_start, double eta1, double met1, double itol,
           int split_flag, DoubleBands& db, Charged& ch) {
  const Kind D{p.Dd >= kDoubleKindMin, p.Dd, eta1, 1.0, band.meo,
               lev.e1Dd1, lev.rDd11, lev.e1Dd2, lev.rDd12, p.gDd10, p.gDd20, p.sDd1, p.sDd2,
               &db.Dd11, &db.Dd2, &db.P1D, &db.P2D, &db.zwDd11, &db.zbDd11, &db.zwDd2,
               &db.zbDd2, &db.ADd11, &db.ADd2, &db.d1, &db.d2, &db.Ddn1, &ch.pdd11, &ch.pdd2};
  const Kind A{p.Ad >= kDoubleKindMin, p.Ad, -met1, -1.0, p.mhh,
               lev.e1Ad1, lev.rAd11, lev.e1Ad2, lev.rAd12, p.gAd10, p.gAd20, p.sAd1, p.sAd2,
               &db.Ad11, &db.Ad2, &db.P1A, &db.P2A, &db.zwAd11, &db.zbAd11, &db.zwAd2,
               &db.zbAd2, &db.AAd11, &db.AAd2, &db.a1, &db.a2, &db.Adn1, &ch.nad11, &ch.nad2};
  const Kind* kinds[2] = {&D, &A};
  const double kt = band.kt;

  DoubleBandSettings st;
  st.gk = fl.gk;
  st.gk6p34 = fl.gk6p34;
  st.gk_limit = p.gDEF_gk_limit;
  st.zw_limit = p.gDEF_zw_limit;
  st.itol = itol;
  st.abserr = ctx.abserr;
  st.split = split_flag;

  for (const Kind* k : kinds) {
    if (!k->present) {
      clear_kind(*k);
      continue;
    }
    *k->P1 = std::max(0.0, k->N - *k->n2);
    *k->P2 = std::max(0.0, k->N - 0.5 * *k->c2);
    set_band1(*k, kt);
    set_band2(*k, kt);
  }
  if (!D.present && !A.present) return 0;

  // Band 2 holds the centers that band 1 has charged once, band 1 those that
  // band 2 has left: iterate the two populations of each kind together.
  PopulationIteration itD{1, tol_start}, itA{1, tol_start};
  int passes = 0;
  for (;;) {
    ++passes;
    for (const Kind* k : kinds)
      if (k->present) occupy_band2(*k, st, false);
    const double P1Dold = db.P1D, P1Aold = db.P1A;
    for (const Kind* k : kinds) {
      if (!k->present) continue;
      *k->P1 = std::max(0.0, k->N - *k->n2);
      set_band1(*k, kt);
    }
    for (const Kind* k : kinds)
      if (k->present) occupy_band1(*k, st);
    const double P2Dold = db.P2D, P2Aold = db.P2A;
    for (const Kind* k : kinds)
      if (k->present) *k->P2 = std::min(k->N, *k->c11 + *k->n2);

    bool again = false;
    if (D.present && !populations_converged(itD, true, P1Dold, db.P1D, P2Dold, db.P2D)) {
      ++itD.count;
      again = true;
    } else if (A.present &&
               !populations_converged(itA, false, P1Aold, db.P1A, P2Aold, db.P2A)) {
      ++itA.count;
      again = true;
    }
    if (!again || passes >= kIbcalcMaxPasses) break;
    for (const Kind* k : kinds)
      if (k->present) set_band2(*k, kt);
  }

  // Final occupation with the converged populations: band 1 first, so that in
  // the split pass band 2 decides the first charge state.
  for (const Kind* k : kinds) {
    if (!k->present) continue;
    set_band1(*k, kt);
    set_band2(*k, kt);
  }
  for (const Kind* k : kinds)
    if (k->present) occupy_band1(*k, st);
  for (const Kind* k : kinds)
    if (k->present) occupy_band2(*k, st, split_flag == 1);
  return passes;
}
