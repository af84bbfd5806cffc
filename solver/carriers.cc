#include "solver/carriers.h"

#include <cmath>
#include <cstring>

#include "kernels/gauss.h"
#include "kernels/quadrature.h"
#include "solver/carriers_smeared.h"
#include "solver/range_scan.h"
#include "solver/rgs10_parts.h"

// Why the fast forms give the same bits as the reference forms
// ------------------------------------------------------------
// Both walk the same scan points (same start, same step, same running sum);
// they differ only in how they learn that F(y) > 0 at a point.
//
// Smearing integrands: with y^2 <= 590 (560 for holes), exp(-y^2) >= 2e-257.
// With bnp_gk >= 0 and u = zz - y >= 1e-100, u*(1 + bnp_gk*u) >= u, its root is
// >= 1e-50 and (1 + 2*bnp_gk*u) >= 1, so the product is at least 2e-307: a
// positive normal number whatever exp and sqrt round to. Such a point is
// positive without evaluating exp at all; every other point is evaluated.
//
// Density integrands in the outer scan: the smeared value is
// gnorm*((q0 + q1) + q2 + q3)/den with every quarter q floored at zero, and
// rounding is monotone, so the value is at least the one formed from any
// single quarter in its place. One quarter (the one holding the peak of the
// smearing integrand) is integrated first; if that bound already proves the
// point positive the other quarters are not needed. Otherwise all four are
// integrated and the value is formed exactly as the integrand forms it.

namespace {

constexpr double kFermiGuard = 590;      // exp(z - fer) beyond this: no carriers
constexpr double kGaussGuard = 590;      // Gaussian weight of the electron smearing is 0 beyond
constexpr double kHoleGaussGuard = 560;  // the same for the valence bands
constexpr double kTinyU = 1e-100;        // see above
constexpr double kEdgeZ = 1e-7;          // sharp band edge: no states below
constexpr double kElectronGaussStart = -18;
constexpr double kHoleGaussStart = -10;
constexpr int kHoleLowerDivisions = 1055;
constexpr int kHoleLowerMaxSteps = 1053;

// Sharp-edged Kane conduction band.
inline double plain_conduction(const IntegrandSettings& s, double z) {
  if (z < kEdgeZ) return 0;
  if (s.bnp == 0) return std::sqrt(z);
  return std::sqrt(z * (1 + s.bnp * z)) * (1 + 2 * s.bnp * z);
}

inline bool smeared(const IntegrandSettings& s) { return s.gk > s.gk_lim; }

// Index of the quarter that holds y* = (zz - sqrt(zz^2 + 1))/2, the peak of
// exp(-y^2)*sqrt(zz - y); only a choice of which quarter to try first.
inline int peak_quarter(const double e[5], double zz) {
  const double ypeak = (zz - std::sqrt(zz * zz + 1)) / 2;
  int j = 0;
  while (j < 3 && ypeak >= e[j + 1]) ++j;
  return j;
}

// ---- electrons -----------------------------------------------------------

inline bool surely_positive(double zz_e, double y);

inline bool surely_zero(double zz_e, double y);

inline Sign fnhg_gauss_sign(const IntegrandSettings& s, bool fast, double zz_e, double y) {
  if (fast && surely_positive(zz_e, y)) return Sign::positive;
  if (fast && surely_zero(zz_e, y)) return Sign::nonpositive;
  return sign_of(fnhg_gauss(s, zz_e, y));
}

// The cheap sufficient test of fnhg_gauss(y) > 0 (conduction shape, bnp_gk >= 0).
inline bool surely_positive(double zz_e, double y) {
  const double yy = y * y;
  return yy <= kGaussGuard && zz_e - y >= kTinyU;
}

// The cheap sufficient test of fnhg_gauss(y) == 0 (conduction shape,
// bnp_gk >= 0): at or below the band edge, u = zz_e - y <= 0, the shape
// sqrt(u*(1 + bnp_gk*u))*(1 + 2*bnp_gk*u) is 0, not a number (the root of a
// negative product) or negative (both factors negative once 1 + bnp_gk*u < 0,
// and then 1 + 2*bnp_gk*u < 0 too), and fnhg_gauss counts all three as no
// states: the value is 0 times a finite Gaussian. This is what decides the
// points of a scan that starts above the band edge (zz_e < -18): without it
// each of them cost an exponential.
inline bool surely_zero(double zz_e, double y) {
  return y * y <= kGaussGuard && zz_e - y <= 0;
}

ScanRange fnhg_gauss_range(const IntegrandSettings& s, double zz_e) {
  const bool fast = s._fl_imp != 0 && s.bnp_gk >= 0;
  auto classify = [&s, fast, zz_e](double y) { return fnhg_gauss_sign(s, fast, zz_e, y); };
  if (!fast) return range_scan_classified(classify, kElectronGaussStart, zz_e);
  // For -18 + 1e-6 <= zz_e <= 24 the cheap test holds at every point the scan
  // visits, so it runs to its cap and ends at zz_e - step; the walk is skipped.
  // Why: W = zz_e + 18 (rounded) is in [1e-6, 42], step = W/2055. Each of the
  // at most 2053 running sums is off by at most half an ulp of a value below
  // 32, 2^-48, so every point y_k lies within 1e-11 of -18 + k*step: in
  // [-18 - 1e-11, 24.1], where y^2 <= 590, and at least W/1028 - 1e-11 > 9e-10
  // below zz_e (the rounding of W and step adds under 1e-13), where
  // zz_e - y >= 1e-100. The first point (-18) is positive,
  // so ya = -18 and the second stage steps by the same (zz_e - ya)/2055.
  if (zz_e >= kElectronGaussStart + 1e-6 && zz_e <= 24) {
    const double step = (zz_e - kElectronGaussStart) / kScanDivisions;
    ScanRange r;
    r.ya = kElectronGaussStart;
    r.yb = zz_e - step;
    return r;
  }
  // The points where the cheap test holds form one stretch of the axis, so a
  // run of exact translations whose two ends pass it is positive throughout;
  // bisection finds the last point of the run that still passes.
  auto skip = [zz_e](double y, double step, int max_n, double& y_new) {
    double D = 0;
    const int n = exact_translation_steps(y, step, max_n, &D);
    if (n == 0 || !surely_positive(zz_e, y)) return 0;
    if (surely_positive(zz_e, y + n * D)) {
      y_new = y + n * D;
      return n;
    }
    int lo = 0, hi = n;
    while (hi - lo > 1) {
      const int mid = lo + (hi - lo) / 2;
      if (surely_positive(zz_e, y + mid * D))
        lo = mid;
      else
        hi = mid;
    }
    y_new = y + lo * D;
    return lo;
  };
  return range_scan_classified(classify, kElectronGaussStart, zz_e, skip);
}

inline double fnhg_gauss_quarter(const IntegrandSettings& s, double zz_e, double a, double b) {
  return floor_at_zero(
      Quanc8([&s, zz_e](double y) { return fnhg_gauss(s, zz_e, y); }, a, b, s.rele, s.abserr));
}

// Sign of fnhg(z), computing as little as the argument above allows.
Sign fnhg_sign(const IntegrandSettings& s, double z) {
  const double x = z - s.fer;
  if (x > kFermiGuard) return Sign::nonpositive;
  if (!smeared(s)) return sign_of(fnhg(s, z));
  const double zz_e = z / s.gk;
  const ScanRange r = fnhg_gauss_range(s, zz_e);
  double e[5];
  quarter_bounds(r.ya, r.yb, e);
  double q[4];
  const int j = peak_quarter(e, zz_e);
  q[j] = fnhg_gauss_quarter(s, zz_e, e[j], e[j + 1]);
  // gnorm*S >= gnorm*q[j] >= 1e-45 and den <= 1 + exp(590) < 1e257.
  if (s.gnorm * q[j] >= 1e-45) return Sign::positive;
  for (int i = 0; i < 4; ++i)
    if (i != j) q[i] = fnhg_gauss_quarter(s, zz_e, e[i], e[i + 1]);
  const double den = 1 + std::exp(x);
  return sign_of(s.gnorm * sum_quarters(q) / den);
}

// ---- holes ---------------------------------------------------------------

struct Edges {
  double lower = 0, upper = 0;
};

// How many of the next points of the upper-edge walk (y, y - down, ...) can
// be passed over without a look: points where y > 0, y^2 > 560 and the walk's
// stop test y <= lower + down fails. There every hole smearing integrand is 0
// (its guard), so the walk would only step on. Such points form the top of
// the walk (all three tests hold for every larger y), so within one run of
// exact translations (exact_translation_steps, applied to -y, whose running
// sum -y + down is the negated y - down) bisection finds the last of them.
// Returns m <= max_n with y_new the m-th point after y exactly as the walk
// makes it; 0 when y itself is not such a point.
int hole_points_beyond_guard(double y, double down, double stop_at, int max_n,
                             double& y_new) {
  auto beyond = [down, stop_at](double v) {
    return v > 0 && v * v > kHoleGaussGuard && !(v <= stop_at);
  };
  if (!beyond(y)) return 0;
  const double t = -y;
  double D = 0;
  const int n = exact_translation_steps(t, down, max_n, &D);
  if (n == 0) return 0;
  int m = n;
  if (!beyond(-(t + n * D))) {
    int lo = 0, hi = n;
    while (hi - lo > 1) {
      const int mid = lo + (hi - lo) / 2;
      if (beyond(-(t + mid * D)))
        lo = mid;
      else
        hi = mid;
    }
    m = lo;
  }
  y_new = -(t + m * D);
  return m;
}

// Ends of the smearing range of one hole band at zz_h: the lower edge
// climbs from -10, the upper edge descends from zz_h; positive(y) tells
// whether fhole_gauss(y) > 0. With skip_guarded the upper walk passes over
// the points beyond the 560 guard in runs (hole_points_beyond_guard); the
// points it visits and the ends it finds are the same.
template <class Positive>
Edges hole_edges(Positive&& positive, double zz_h, bool skip_guarded = false) {
  Edges ed;
  const double step = (zz_h - kHoleGaussStart) / kHoleLowerDivisions;
  double y = kHoleGaussStart;
  for (int k = 0;; ++k) {
    if (positive(y)) {
      ed.lower = y;
      break;
    }
    if (k == kHoleLowerMaxSteps) {
      ed.lower = zz_h - 4 * step;
      break;
    }
    y += step;
  }
  const double down = (zz_h - ed.lower) / kScanDivisions;
  y = zz_h;
  for (int k = 0;; ++k) {
    if (skip_guarded) {
      double y_new = y;
      const int m = hole_points_beyond_guard(y, down, ed.lower + down, kScanMaxSteps - k, y_new);
      y = y_new;
      k += m;
    }
    if (positive(y)) {
      ed.upper = y;
      break;
    }
    if (k == kScanMaxSteps || y <= ed.lower + down) {
      ed.upper = ed.lower + down;
      break;
    }
    y -= down;
  }
  return ed;
}

Edges hole_edges_fast(double zz_h, double b) {
  const bool fast = b >= 0;
  return hole_edges(
      [fast, zz_h, b](double y) {
        if (fast) {
          const double yy = y * y;
          if (yy <= kHoleGaussGuard && zz_h - y >= kTinyU) return true;
        }
        return fhole_gauss(zz_h, b, y) > 0;
      },
      zz_h, true);
}

inline double hole_quarter(double zz_h, double b, double lo, double hi) {
  return floor_at_zero(RGS10(lo, hi, [zz_h, b](double y) { return fhole_gauss(zz_h, b, y); }));
}

double hole_pass(double zz_h, double b) {
  const Edges ed = hole_edges_fast(zz_h, b);
  double e[5];
  quarter_bounds(ed.lower, ed.upper, e);
  double q[4];
  for (int i = 0; i < 4; ++i) q[i] = hole_quarter(zz_h, b, e[i], e[i + 1]);
  return sum_quarters(q);
}

// fhole_gauss at y for the heavy (bnp_gk = 0) and the light (bnp_gk = b)
// band at once, with the one exp(-y^2) they share; each value is formed by
// the operations of fhole_gauss in their order.
inline void fhole_gauss_pair(double zz_h, double b, double y, double& heavy, double& light) {
  if (y * y > kHoleGaussGuard) {
    heavy = 0;
    light = 0;
    return;
  }
  const double u = zz_h - y;
  const double g = std::exp(-y * y);
  heavy = g * std::sqrt(u * (1 + 0.0 * u)) * (1 + 2 * 0.0 * u);
  light = g * std::sqrt(u * (1 + b * u)) * (1 + 2 * b * u);
}

// The heavy and the light pass of fhole: S_h = hole_pass(zz_h, 0) and
// S_l = hole_pass(zz_h, b). When the two passes find the same edges (bit for
// bit), their quarters have the same break points and nodes, and one sweep
// per quarter (rgs10_pair) gives both sums with the exponential evaluated
// once per node instead of twice. Otherwise each pass runs alone.
void hole_passes(double zz_h, double b, double& S_h, double& S_l) {
  const Edges eh = hole_edges_fast(zz_h, 0.0);
  const Edges el = hole_edges_fast(zz_h, b);
  if (std::memcmp(&eh, &el, sizeof eh) != 0) {
    S_h = hole_pass(zz_h, 0.0);
    S_l = hole_pass(zz_h, b);
    return;
  }
  double e[5];
  quarter_bounds(eh.lower, eh.upper, e);
  double qh[4], ql[4];
  for (int i = 0; i < 4; ++i) {
    rgs10_pair(
        e[i], e[i + 1],
        [zz_h, b](double y, double& heavy, double& light) {
          fhole_gauss_pair(zz_h, b, y, heavy, light);
        },
        qh[i], ql[i]);
    qh[i] = floor_at_zero(qh[i]);
    ql[i] = floor_at_zero(ql[i]);
  }
  S_h = sum_quarters(qh);
  S_l = sum_quarters(ql);
}

// A smeared hole value counts only from a hundredth of a carrier per cm3 on.
inline double hole_threshold(const IntegrandSettings& s) { return 0.01 / s.qm032; }

inline double hole_total(const IntegrandSettings& s, double S_h, double S_l, double den) {
  const double total = s.gnorm * (S_h * s.mhh32 + S_l * s.mlohb32) / den;
  if (std::fabs(total) < hole_threshold(s)) return 0;
  return total;
}

// True when the smeared hole value at zz_h is certainly below the threshold,
// from a bound instead of the integrals. Every integrand value is at most
// M*(1 + 2b*umax)^1.5, where M = exp(-y*^2)*sqrt(zz_h - y*) is the peak of the
// heavy-hole integrand (y* = (zz_h - sqrt(zz_h^2 + 1))/2) and umax = zz_h + 10
// the largest zz_h - y on the range; both ranges lie in [-10, zz_h], and
// Gauss-Legendre weights are positive, so each pass is at most
// (zz_h + 10) times that. A factor 2 covers every rounding on the way.
bool hole_surely_below_threshold(const IntegrandSettings& s, double zz_h, double den) {
  const double thr = hole_threshold(s);
  const double b = s.bnp_gk;
  if (!(zz_h > kHoleGaussStart) || !(b >= 0) || !std::isfinite(b) || !(thr > 0) ||
      !std::isfinite(thr) || !(s.mhh32 > 0) || !(s.mlohb32 > 0) || !std::isfinite(s.mhh32) ||
      !std::isfinite(s.mlohb32) || !(s.gnorm >= 0) || !std::isfinite(s.gnorm))
    return false;
  const double width = zz_h - kHoleGaussStart;
  const double ypeak = (zz_h - std::sqrt(zz_h * zz_h + 1)) / 2;
  const double peak = std::exp(-ypeak * ypeak) * std::sqrt(zz_h - ypeak) * 1.01;
  const double umax = width * (1 + 1e-12) + 1e-12;
  const double light = std::pow(1 + 2 * b * umax, 1.5);
  const double S_h = width * peak;
  const double S_l = width * peak * light;
  const double bound = 2 * (s.gnorm * (S_h * s.mhh32 + S_l * s.mlohb32) / den);
  return bound < thr;
}

// True when one RGS10 piece of the heavy-hole quarter [a, b] already proves
// gnorm*(q*mhh32)/den >= thr for that quarter's value q (the test fhole_sign
// makes with the whole quarter). Exact because:
// - every node y of the quarter's rule lies below zz_h: the break points and
//   nodes are midpoints and short sums that overshoot b by a few ulps of
//   max(|a|, |b|) at most, and zz_h - b is kept a million times wider than
//   that. So u = zz_h - y > 0 and fhole_gauss(zz_h, 0, y) = exp(-y^2)*sqrt(u)
//   (or 0 beyond the 560 guard) is >= 0 and finite at every node;
// - with b - a far above the rounding, every piece has a positive width, so
//   each of the 32 terms RGS10 adds is >= 0 and the rounded running sum is
//   at least any one term: q = floor_at_zero(RGS10) >= the piece;
// - gnorm >= 0, mhh32 > 0 and den >= 1 make gnorm*(q*mhh32)/den monotone in q
//   under rounding (a not-a-number gnorm fails the comparison).
// The piece tried is the one holding the peak of the integrand; when its
// bound falls short the caller integrates the quarter as before.
bool heavy_piece_proves_positive(const IntegrandSettings& s, double zz_h, double a, double b,
                                 double den, double thr) {
  const double M = std::fmax(std::fabs(a), std::fabs(b));
  if (!std::isfinite(zz_h) || !std::isfinite(M) || !(b - a > 1e-10 * M) ||
      !(zz_h - b > 1e-12 * M))
    return false;
  const double ypeak = (zz_h - std::sqrt(zz_h * zz_h + 1)) / 2;
  const double frac = (ypeak - a) / (b - a) * 32;
  const int k = !(frac > 0) ? 0 : frac >= 31 ? 31 : static_cast<int>(frac);
  const double piece =
      rgs10_piece(a, b, k, [zz_h](double y) { return fhole_gauss(zz_h, 0.0, y); });
  return s.gnorm * (piece * s.mhh32) / den >= thr;
}

Sign fhole_sign(const IntegrandSettings& s, double x) {
  const double t = x - s.fer;
  if (t > kFermiGuard) return Sign::nonpositive;
  if (!smeared(s)) return sign_of(fhole(s, x));
  const double den = 1 + std::exp(t);
  const double zz_h = x / s.gk;
  if (hole_surely_below_threshold(s, zz_h, den)) return Sign::nonpositive;
  const Edges ed = hole_edges_fast(zz_h, 0.0);
  double e[5];
  quarter_bounds(ed.lower, ed.upper, e);
  double q[4];
  const int j = peak_quarter(e, zz_h);
  // The light-hole term S_l*mlohb32 is >= 0 (or +inf) when mlohb32 > 0.
  const double thr = hole_threshold(s);
  const bool bound_usable = s.mhh32 > 0 && s.mlohb32 > 0 && thr > 0;
  if (bound_usable && heavy_piece_proves_positive(s, zz_h, e[j], e[j + 1], den, thr))
    return Sign::positive;
  q[j] = hole_quarter(zz_h, 0.0, e[j], e[j + 1]);
  if (bound_usable) {
    const double lower_bound = s.gnorm * (q[j] * s.mhh32) / den;
    if (lower_bound >= thr) return Sign::positive;
  }
  for (int i = 0; i < 4; ++i)
    if (i != j) q[i] = hole_quarter(zz_h, 0.0, e[i], e[i + 1]);
  const double S_h = sum_quarters(q);
  const double S_l = hole_pass(zz_h, s.bnp_gk);
  return sign_of(hole_total(s, S_h, S_l, den));
}

// ---- what the outer scans and integrations need ----------------------------

// True when the smeared electron integrand is positive at every point z >= L
// where its Fermi factor stays inside the 590 guard, so that the outer scan
// needs no value at all. Why: the smearing integrand exp(-y^2) times the band
// shape at zz - y grows with zz at every y (b >= 0), and the range it is
// integrated over ([-18, zz - step], or up to the 590 guard further out) only
// widens, so the smeared density at any zz >= L/gk is at least the one at
// L/gk. That one is at least the part on [zz - 3 step, zz - 2 step], where
// u >= 2 step: step*sqrt(2 step)*exp(-ymax^2). When gnorm times this bound is
// 1e-40 or more, the quarter sum the integrand forms (within a few per cent of
// the integral even where the values fall under the integrator's absolute
// floor) is far above the 1e-45 that fnhg_sign asks for, and the value over
// den <= 1 + exp(590) stays a positive normal number. The scan then ends where
// the plain one ends: at the first point beyond the guard, or at its cap.
bool smeared_electrons_positive_from(const IntegrandSettings& s, double L) {
  if (!smeared(s) || s._fl_imp == 0) return false;
  if (!(s.bnp_gk >= 0) || !std::isfinite(s.bnp_gk) || !(s.gk > 0) || !std::isfinite(s.gk) ||
      !(s.gnorm > 0) || !std::isfinite(s.gnorm) || !std::isfinite(s.fer) || !std::isfinite(L))
    return false;
  const double zz = L / s.gk;
  if (!(zz >= kElectronGaussStart + 1e-6) || !(zz <= 24)) return false;
  const double step = (zz - kElectronGaussStart) / kScanDivisions;
  const double ymax = std::fmax(std::fabs(zz - 3 * step), std::fabs(zz - 2 * step));
  const double bound = step * std::sqrt(2 * step) * std::exp(-ymax * ymax);
  return s.gnorm * bound >= 1e-40;
}

// Sign of a sharp-edged band integrand without its value: no states below
// the edge (z < 1e-7), none beyond the Fermi guard, and a positive normal
// number everywhere else, as long as the band shape cannot turn negative or
// undefined (non-parabolicity >= 0, hole mass weights mhh32 > 0 and
// mlohb32 >= 0, all finite): at z >= 1e-7 the root is at least 3e-4 and the
// Fermi denominator at most 1 + exp(590).
inline Sign sharp_band_sign(double z, double fer) {
  if (z - fer > kFermiGuard) return Sign::nonpositive;
  return z < kEdgeZ ? Sign::nonpositive : Sign::positive;
}

bool sharp_electrons_decided_by_edges(const IntegrandSettings& s, double L, double U) {
  return !smeared(s) && s.bnp >= 0 && std::isfinite(s.bnp) && std::isfinite(s.fer) &&
         std::isfinite(L) && std::isfinite(U);
}

bool sharp_holes_decided_by_edges(const IntegrandSettings& s, double L, double U) {
  return sharp_electrons_decided_by_edges(s, L, U) && s.mhh32 > 0 && std::isfinite(s.mhh32) &&
         s.mlohb32 >= 0 && std::isfinite(s.mlohb32);
}

// The hole integrand as the outer integration takes it: the two smearing
// passes over the ranges fhole finds (hole_edges_fast), integrated by
// smeared_kane_pair instead of RGS10 over their quarters. RGS10 meets these
// integrals to 2.5e-8 (the steep root at the upper edge), the substitution to
// 1e-11, so both forms agree far inside 1e-7. A value within 1e-6 of the
// 0.01/qm032 threshold is formed by fhole itself, so that both drop the same
// values; every case outside the smeared Kane shape (b < 0, zz at or below the
// -10 start of the lower edge, values that are no numbers) is fhole's as well.
double fhole_outer(const IntegrandSettings& s, double x) {
  const double t = x - s.fer;
  if (!smeared(s) || !(t <= kFermiGuard)) return fhole(s, x);
  const double zz_h = x / s.gk;
  const double b = s.bnp_gk;
  const double thr = hole_threshold(s);
  if (!(zz_h > kHoleGaussStart + 1e-6) || !std::isfinite(zz_h) || !(b >= 0) ||
      !std::isfinite(b) || !(thr > 0) || !std::isfinite(thr) || !(s.gnorm >= 0) ||
      !std::isfinite(s.gnorm))
    return fhole(s, x);
  const Edges eh = hole_edges_fast(zz_h, 0.0);
  const Edges el = hole_edges_fast(zz_h, b);
  if (!(eh.lower < eh.upper) || !(el.lower < el.upper) || !(eh.upper < zz_h) ||
      !(el.upper < zz_h))
    return fhole(s, x);
  double S_h = 0, S_l = 0;
  if (std::memcmp(&eh, &el, sizeof eh) == 0) {
    smeared_kane_pair(zz_h, 0.0, b, eh.lower, eh.upper, S_h, S_l);
  } else {
    double unused = 0;
    smeared_kane_pair(zz_h, 0.0, 0.0, eh.lower, eh.upper, S_h, unused);
    smeared_kane_pair(zz_h, b, b, el.lower, el.upper, S_l, unused);
  }
  const double den = 1 + std::exp(t);
  const double total = s.gnorm * (S_h * s.mhh32 + S_l * s.mlohb32) / den;
  if (!std::isfinite(total) || std::fabs(std::fabs(total) / thr - 1) <= 1e-6) return fhole(s, x);
  if (std::fabs(total) < thr) return 0;
  return total;
}

// ---- integrals -------------------------------------------------------------

template <class Classify, class F>
double band_integral(const IntegrandSettings& s, Classify&& classify, F&& f, double L, double U) {
  if (!(L < U)) return 0;
  const ScanRange r = range_scan_classified(classify, L, U);
  return four_quarter_sum(
      [&](double a, double b) { return Quanc8(f, a, b, s.rele, s.abserr); }, r.ya, r.yb);
}

template <class ElectronIntegral, class HoleIntegral>
CarrierIntegrals carrier_integrals_with(ElectronIntegral&& ie, HoleIntegral&& ih,
                                        const BandState& band, const SampleParams& sample,
                                        const NumericContext& ctx, double eta1, double met1,
                                        const Fluct& fl) {
  CarrierIntegrals out;
  IntegrandSettings s = electron_settings(band, sample, ctx, fl, eta1);
  out.I_e = ie(s, -8 * fl.gk, density_top(eta1));
  s.fer = -met1;
  s.bnp = band.beta_lh;
  s.bnp_gk = band.beta_lh * fl.gk;
  out.I_h = ih(s, -8 * fl.gk, density_top(-met1));
  return out;
}

}  // namespace

IntegrandSettings electron_settings(const BandState& band, const SampleParams& sample,
                                    const NumericContext& ctx, const Fluct& fl, double eta1) {
  IntegrandSettings s;
  s.fer = eta1;
  s.bnp = band.beta_c;
  s.bnp_gk = band.beta_c * fl.gk;
  s.gk = fl.gk;
  s.gk_lim = sample.gDEF_gk_limit;
  s.gnorm = fl.gnorm;
  s._fl_imp = 1;
  s.rele = sample.rele;
  s.abserr = ctx.abserr;
  s.mhh32 = band.mhh32;
  s.mlohb32 = band.mlohb32;
  s.qm032 = band.qm032;
  return s;
}

double fnhg_gauss(const IntegrandSettings& s, double zz_e, double y) {
  if (y * y > kGaussGuard) return 0;
  const double u = zz_e - y;
  double g;
  if (s._fl_imp != 0) {
    g = std::sqrt(u * (1 + s.bnp_gk * u)) * (1 + 2 * s.bnp_gk * u);
  } else {
    // Semi-elliptic Ds1 band of width zw, cut at its bottom eb_ds1.
    const double h = s.zw / (2 * s.gk);
    if (u > 0)
      g = u < h ? std::sqrt(h - u) : 0;
    else
      g = u >= (-s.zw / 2 - s.eb_ds1) / s.gk ? std::sqrt(h + u) : 0;
  }
  // No states where the band shape is negative or undefined.
  if (!(g > 0)) g = 0;
  return std::exp(-y * y) * g;
}

double fnhg(const IntegrandSettings& s, double z) {
  const double x = z - s.fer;
  if (x > kFermiGuard) return 0;
  const double den = 1 + std::exp(x);
  if (!smeared(s)) return plain_conduction(s, z) / den;
  const double zz_e = z / s.gk;
  const ScanRange r = fnhg_gauss_range(s, zz_e);
  double e[5];
  quarter_bounds(r.ya, r.yb, e);
  double q[4];
  for (int i = 0; i < 4; ++i) q[i] = fnhg_gauss_quarter(s, zz_e, e[i], e[i + 1]);
  return s.gnorm * sum_quarters(q) / den;
}

double fhole_gauss(double zz_h, double bnp_gk, double y) {
  if (y * y > kHoleGaussGuard) return 0;
  const double u = zz_h - y;
  return std::exp(-y * y) * std::sqrt(u * (1 + bnp_gk * u)) * (1 + 2 * bnp_gk * u);
}

double fhole(const IntegrandSettings& s, double x) {
  const double t = x - s.fer;
  if (t > kFermiGuard) return 0;
  const double den = 1 + std::exp(t);
  if (!smeared(s)) {
    if (x < kEdgeZ) return 0;
    return (std::sqrt(x * (1 + s.bnp * x)) * (1 + 2 * s.bnp * x) * s.mlohb32 +
            std::sqrt(x) * s.mhh32) /
           den;
  }
  const double zz_h = x / s.gk;
  double S_h = 0, S_l = 0;
  hole_passes(zz_h, s.bnp_gk, S_h, S_l);
  return hole_total(s, S_h, S_l, den);
}

double fnhg_integral(const IntegrandSettings& s, double L, double U) {
  auto f = [&s](double z) { return fnhg(s, z); };
  if (sharp_electrons_decided_by_edges(s, L, U))
    return band_integral(s, [&s](double z) { return sharp_band_sign(z, s.fer); }, f, L, U);
  if (smeared_electrons_positive_from(s, L)) {
    // z - fer is a number here: the guard alone decides.
    auto inside_guard = [&s](double z) {
      return z - s.fer > kFermiGuard ? Sign::nonpositive : Sign::positive;
    };
    return band_integral(s, inside_guard, f, L, U);
  }
  return band_integral(s, [&s](double z) { return fnhg_sign(s, z); }, f, L, U);
}

double fhole_integral(const IntegrandSettings& s, double L, double U) {
  auto f = [&s](double x) { return fhole_outer(s, x); };
  if (!(L < U)) return 0;
  ScanRange r;
  if (smeared(s)) {
    // The smeared hole density of states is log-concave in x (a Gaussian
    // averaged with a log-concave band shape), and so is the Fermi factor:
    // their product rises and falls once, and the points above the 0.01/qm032
    // threshold form one stretch, which range_scan_unimodal finds. Each point
    // it asks about is decided as fhole decides it (fhole_outer: the same
    // value to 1e-8, fhole itself near the threshold).
    auto classify = [&s](double x) {
      const double t = x - s.fer;
      if (t > kFermiGuard) return Sign::nonpositive;
      if (hole_surely_below_threshold(s, x / s.gk, 1 + std::exp(t))) return Sign::nonpositive;
      return sign_of(fhole_outer(s, x));
    };
    r = range_scan_unimodal(classify, L, U);
  } else if (sharp_holes_decided_by_edges(s, L, U)) {
    r = range_scan_classified([&s](double x) { return sharp_band_sign(x, s.fer); }, L, U);
  } else {
    r = range_scan_classified([&s](double x) { return fhole_sign(s, x); }, L, U);
  }
  return four_quarter_sum(
      [&](double a, double b) { return Quanc8(f, a, b, s.rele, s.abserr); }, r.ya, r.yb);
}

CarrierIntegrals carrier_integrals(const BandState& band, const SampleParams& sample,
                                   const NumericContext& ctx, double eta1, double met1,
                                   const Fluct& fl) {
  return carrier_integrals_with(
      [](const IntegrandSettings& s, double L, double U) { return fnhg_integral(s, L, U); },
      [](const IntegrandSettings& s, double L, double U) { return fhole_integral(s, L, U); },
      band, sample, ctx, eta1, met1, fl);
}

void npcalc(const BandState& band, const SampleParams& sample, const NumericContext& ctx,
            double eta1, double met1, const Fluct& fl, const ReducedBands& rb, double ptot,
            FreeCarriers& out) {
  const double gk = fl.gk;
  IntegrandSettings s = electron_settings(band, sample, ctx, fl, eta1);
  s.zw = rb.zw;
  s.eb_ds1 = rb.eb_ds1;
  const bool localized = smeared(s);
  // Percolation levels: below them carriers are trapped in the wells of the
  // fluctuating potential.
  const double amobl_ = -(sample.sec + 0.67) * gk;
  const double amobl_v = -(sample.shv + 0.67) * gk;

  out.nmob = band.qmet32 * fnhg_integral(s, amobl_, density_top(eta1));
  out.nloc = localized ? band.qmet32 * fnhg_integral(s, -8 * gk - 2, amobl_) : 0;

  // The valence bands smeared with the same Gaussian, edge shape as above.
  s.fer = -met1;
  s.bnp = 0;
  s.bnp_gk = 0;
  out.phhmob = band.qmhh32 * fnhg_integral(s, amobl_v, density_top(-met1));
  out.phhloc = localized ? band.qmhh32 * fnhg_integral(s, -8 * gk, amobl_v) : 0;
  s.bnp = band.beta_lh;
  s.bnp_gk = band.beta_lh * gk;
  out.plhmob = band.qmlh32 * fnhg_integral(s, amobl_v, density_top(-met1));
  out.plhloc = floor_at_zero(ptot - (out.phhloc + out.phhmob + out.plhmob));
}

// ---- reference forms -------------------------------------------------------

namespace reference {

double fnhg(const IntegrandSettings& s, double z) {
  const double x = z - s.fer;
  if (x > kFermiGuard) return 0;
  const double den = 1 + std::exp(x);
  if (!smeared(s)) return plain_conduction(s, z) / den;
  const double zz_e = z / s.gk;
  auto g = [&s, zz_e](double y) { return fnhg_gauss(s, zz_e, y); };
  const ScanRange r = range_scan(g, kElectronGaussStart, zz_e);
  const double S = four_quarter_sum(
      [&](double a, double b) { return Quanc8(g, a, b, s.rele, s.abserr); }, r.ya, r.yb);
  return s.gnorm * S / den;
}

namespace {
double hole_pass(double zz_h, double b) {
  auto g = [zz_h, b](double y) { return fhole_gauss(zz_h, b, y); };
  const Edges ed = hole_edges([&g](double y) { return g(y) > 0; }, zz_h);
  return four_quarter_sum([&](double lo, double hi) { return RGS10(lo, hi, g); }, ed.lower,
                          ed.upper);
}
}  // namespace

double fhole(const IntegrandSettings& s, double x) {
  const double t = x - s.fer;
  if (t > kFermiGuard) return 0;
  const double den = 1 + std::exp(t);
  if (!smeared(s)) {
    if (x < kEdgeZ) return 0;
    return (std::sqrt(x * (1 + s.bnp * x)) * (1 + 2 * s.bnp * x) * s.mlohb32 +
            std::sqrt(x) * s.mhh32) /
           den;
  }
  const double zz_h = x / s.gk;
  const double S_h = hole_pass(zz_h, 0.0);
  const double S_l = hole_pass(zz_h, s.bnp_gk);
  const double total = s.gnorm * (S_h * s.mhh32 + S_l * s.mlohb32) / den;
  if (std::fabs(total) < 0.01 / s.qm032) return 0;
  return total;
}

template <class F>
double integral(const IntegrandSettings& s, F&& f, double L, double U) {
  if (!(L < U)) return 0;
  const ScanRange r = range_scan(f, L, U);
  return four_quarter_sum(
      [&](double a, double b) { return Quanc8(f, a, b, s.rele, s.abserr); }, r.ya, r.yb);
}

double fnhg_integral(const IntegrandSettings& s, double L, double U) {
  return integral(s, [&s](double z) { return reference::fnhg(s, z); }, L, U);
}

double fhole_integral(const IntegrandSettings& s, double L, double U) {
  return integral(s, [&s](double x) { return reference::fhole(s, x); }, L, U);
}

CarrierIntegrals carrier_integrals(const BandState& band, const SampleParams& sample,
                                   const NumericContext& ctx, double eta1, double met1,
                                   const Fluct& fl) {
  return carrier_integrals_with(
      [](const IntegrandSettings& s, double L, double U) {
        return reference::fnhg_integral(s, L, U);
      },
      [](const IntegrandSettings& s, double L, double U) {
        return reference::fhole_integral(s, L, U);
      },
      band, sample, ctx, eta1, met1, fl);
}

}  // namespace reference
