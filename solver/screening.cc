#include "solver/screening.h"

#include <cmath>

#include "kernels/extremum.h"
#include "kernels/gauss.h"
#include "kernels/quadrature.h"
#include "solver/carriers_smeared.h"
#include "solver/eight_node.h"
#include "solver/range_scan.h"

const char kLdcalcReport[] = "ldcalc: ld=%-le zld=%-le ldi=%-le ccld=%-le ccrld=%-le  T=%-.1lf\n\n";

namespace {

constexpr double kExpGuard = 590;         // exponent arguments beyond this: no contribution
constexpr double kTinyU = 1e-100;         // see gauss_kane_sign
constexpr double kGaussStart = -10;       // lower end of the smearing integrals, in units of gk
constexpr double kPercolation = 0.67;     // mobility edge offset, in units of gk
// The free-carrier ranges end this far above the Fermi level of a degenerate
// band, or above the edge of a non-degenerate one (see density_top).
constexpr double kElectronTop = 40;
constexpr double kHoleTop = 40.01;
constexpr double kSharpHoleEdge = 1e-7;   // sharp valence edge: no states below
constexpr double kHoleFloor = 1e-4;       // smeared hole values below 1e-4/qm032 count as 0
constexpr double kInvSqrtKFree = 6.9008982;  // 1/sqrt(kDebyeFree)
constexpr double kNarrowSingle = 1e-4;    // single-charged band narrower than this: a level
constexpr double kNarrowDouble = 0.005;   // the same for double-charged bands
constexpr double kDd2SmearThreshold = 0.001;
constexpr double kSingleTail = 40;        // sharp bands farther than this from the Fermi level
constexpr double kDoubleSmearedTail = 24;
constexpr double kTermFloor = 1e-16;      // least inverse square of a present term
constexpr double kDoubleFloor = 1e-6;     // least inverse square of the double-band term
constexpr double kCompensation = 4.29939194e-28;
constexpr double kCompensationLow = 0.8, kCompensationHigh = 1.2;
constexpr int kSingleDivisions = 955;
constexpr int kSingleMaxSteps = 953;

constexpr NarrowingSteps kElectronSteps{2001, 1999, 2001, 1999};
constexpr NarrowingSteps kHoleSteps{1055, 1053, 1055, 1053};
constexpr NarrowingSteps kHoleGaussSteps{1055, 1053, 2055, 2053};

inline double floor_zero(double v) { return v > 0 ? v : 0; }

// Upper end of a free-carrier screening range for the reduced Fermi level fer
// counted into the band: the Fermi derivative of a non-degenerate band lives
// in the Boltzmann tail above the band edge, not above the Fermi level.
inline double screening_top(double fer, double span) { return (fer <= 0 ? 0.0 : fer) + span; }

// 2*(cosh(x) + 1) = 1/(df/d(eta)) of the Fermi function at x = z - eta.
inline double fermi_denominator(double x) { return 2 * (std::cosh(x) + 1); }

// Kane band of non-parabolicity b (units of gk) at u = x - y, weighted by the
// Gaussian exp(-y^2). No states where the band shape is negative or undefined.
inline double gauss_kane(double x, double b, double y) {
  if (y * y > kExpGuard) return 0;
  const double u = x - y;
  const double g = std::exp(-y * y) * std::sqrt((b * u + 1) * u) * (2 * b * u + 1);
  return g > 0 ? g : 0;
}

// Sign of gauss_kane without the exponential where it is certain: with
// y^2 <= 590 the weight is at least exp(-590) > 5e-257; with b >= 0 and
// u >= 1e-100 the root is at least 1e-50 and the last factor at least 1, so
// the product is at least 5e-307, a positive normal number however exp and
// sqrt round. Every other point is evaluated.
inline Sign gauss_kane_sign(double x, double b, double y) {
  if (b >= 0 && y * y <= kExpGuard && x - y >= kTinyU) return Sign::positive;
  return sign_of(gauss_kane(x, b, y));
}

inline bool smeared_electrons(const FreeScreeningSettings& s) {
  return s.gk >= s.gk_limit && s.gk > 0;
}
inline bool smeared_holes(const FreeScreeningSettings& s) { return s.gk > s.gk_limit && s.gk > 0; }

// Gaussian-smeared conduction band at x = z/gk: the range runs from -10 up
// to where the smearing integrand stops being positive (the scan of the
// density integrals with its lower end fixed at -10), then the four-quarter
// sum of this file.
double smeared_conduction(const FreeScreeningSettings& s, double x) {
  const double b = s.beta_c * s.gk;
  auto classify = [x, b](double y) { return gauss_kane_sign(x, b, y); };
  if (classify(kGaussStart) != Sign::positive) return 0;
  const ScanRange r = range_scan_classified(classify, kGaussStart, x);
  auto g = [x, b](double y) { return gauss_kane(x, b, y); };
  return screening_quarter_sum(
      [&](double lo, double hi) { return Quanc8(g, lo, hi, s.reld, s.abserr); }, r.ya, r.yb);
}

// One valence band smeared at x = z/gk over [lo, hi], split at its middle.
double hole_band_sum(double x, double b, const NarrowedEnds& e) {
  auto g = [x, b](double y) { return gauss_kane(x, b, y); };
  const double m = (e.lower + e.upper) / 2;
  return floor_zero(RGS10(e.lower, m, g) + RGS10(m, e.upper, g));
}

NarrowedEnds hole_band_ends(double x, double b, double L, double U) {
  return narrow_range(
      [x, b](double y) { return gauss_kane_sign(x, b, y) == Sign::positive; }, L, U,
      kHoleGaussSteps);
}

template <class F>
double free_quarters(const FreeScreeningSettings& s, F&& f, const NarrowedEnds& e) {
  return screening_quarter_sum(
      [&](double lo, double hi) { return Quanc8(f, lo, hi, s.reld, s.abserr); }, e.lower,
      e.upper);
}

template <class F>
double free_integral(const FreeScreeningSettings& s, F&& f, double a, double b,
                     const NarrowingSteps& steps) {
  return free_quarters(s, f, narrow_range([&f](double z) { return f(z) > 0; }, a, b, steps));
}

// Derivative of the occupation of a double-charged band with respect to the
// Fermi level at the energy y from it, for degeneracy g; band 2 takes two
// electrons at once, hence the doubled exponent.
inline double double_band_derivative(int band, double g, double y) {
  double e;
  if (band == 1) {
    if (std::fabs(y) > kExpGuard) return 0;
    const double ey = std::exp(y);
    e = 1 / ((ey / g + 2 + g / ey) * g);
  } else {
    if (std::fabs(2 * y) > kExpGuard) return 0;
    const double e2 = std::exp(2 * y);
    e = 1 / ((e2 / g + g / e2) * g * 0.5 + g);
  }
  return e > 0 ? e : 0;
}

// Fermi derivative of a single-charged band state at u from the middle.
inline double single_band_derivative(double u, double dz) {
  const double a = u - dz;
  if (std::fabs(a) > kExpGuard) return 0;
  return 1 / fermi_denominator(a);
}

}  // namespace

FreeScreeningSettings free_screening_settings(const BandState& band, const SampleParams& p,
                                              const NumericContext& ctx, const SolverState& s) {
  FreeScreeningSettings f;
  f.eta1 = s.eta1;
  f.met1 = s.met1;
  f.gk = s.fl.gk;
  f.gnorm = s.fl.gnorm;
  f.gk_limit = p.gDEF_gk_limit;
  f.beta_c = band.beta_c;
  f.beta_lh = band.beta_lh;
  f.mhh32 = band.mhh32;
  f.mlohb32 = band.mlohb32;
  f.qm032 = band.qm032;
  f.reld = p.reld;
  f.abserr = ctx.abserr;
  return f;
}

double screening_Fn(const FreeScreeningSettings& s, double z) {
  const double x = z - s.eta1;
  if (std::fabs(x) > kExpGuard) return 0;
  const double F = fermi_denominator(x);
  if (!smeared_electrons(s)) {
    if (z <= 0) return 0;
    const double dos = std::sqrt((s.beta_c * z + 1) * z) * (2 * s.beta_c * z + 1);
    return dos > 0 ? dos / F : 0;
  }
  const double xg = z / s.gk;
  if (xg <= kGaussStart) return 0;
  return 2 * s.gnorm * smeared_conduction(s, xg) / F;
}

namespace {

// The smeared hole screening integrand with both averages formed by RGS10
// over the halves of their ranges.
double smeared_holes_by_rule(const FreeScreeningSettings& s, double xg, double F,
                             const NarrowedEnds& heavy, const NarrowedEnds& light) {
  const double S_h = hole_band_sum(xg, 0.0, heavy);
  const double S_l = hole_band_sum(xg, s.beta_lh * s.gk, light);
  const double total = 2 * s.gnorm * (S_h * s.mhh32 + S_l * s.mlohb32) / F;
  // Also a not-a-number total (an undefined light-hole mass) counts as 0.
  if (!(std::fabs(total) >= kHoleFloor / s.qm032)) return 0;
  return total;
}

}  // namespace

double screening_Fp(const FreeScreeningSettings& s, double z) {
  const double fer = -s.met1;
  const double x = z - fer;
  if (std::fabs(x) > kExpGuard) return 0;
  const double F = fermi_denominator(x);
  if (!smeared_holes(s)) {
    if (z < kSharpHoleEdge) return 0;
    // An undefined light-hole mass or root leaves the heavy holes alone.
    const double light =
        floor_zero(s.mlohb32 * std::sqrt((s.beta_lh * z + 1) * z) * (2 * s.beta_lh * z + 1));
    return (light + s.mhh32 * std::sqrt(z)) / F;
  }
  const double xg = z / s.gk;
  // Below -10 every scan point and every node of both passes lies above xg,
  // where the band has no states: the value is 0 without walking the scans.
  if (xg <= kGaussStart) return 0;
  const NarrowedEnds heavy = hole_band_ends(xg, 0.0, kGaussStart, xg);
  const double b = s.beta_lh * s.gk;
  const NarrowedEnds light = hole_band_ends(xg, b, heavy.lower, heavy.upper);
  const double floor = kHoleFloor / s.qm032;
  // The two averages over the same ranges by the substitution of
  // smeared_kane_pair (1e-11) instead of RGS10 over their halves (2.5e-8 at
  // the steep root near the upper end). The integrands are positive there
  // (b >= 0), so the halves need no floor; a total within 1e-6 of the floor,
  // and every other case, is formed by the rule itself.
  if (b >= 0 && std::isfinite(b) && heavy.lower < heavy.upper && heavy.upper < xg &&
      light.lower < light.upper && light.upper < xg && std::isfinite(floor) && floor > 0) {
    double S_h = 0, S_l = 0, unused = 0;
    smeared_kane_pair(xg, 0.0, 0.0, heavy.lower, heavy.upper, S_h, unused);
    smeared_kane_pair(xg, b, b, light.lower, light.upper, S_l, unused);
    const double total = 2 * s.gnorm * (S_h * s.mhh32 + S_l * s.mlohb32) / F;
    if (std::isfinite(total) && std::fabs(std::fabs(total) / floor - 1) > 1e-6)
      return std::fabs(total) >= floor ? total : 0;
  }
  return smeared_holes_by_rule(s, xg, F, heavy, light);
}

FreeRange screening_Sn_range(const FreeScreeningSettings& s, double sec) {
  FreeRange r;
  r.a = -(sec + kPercolation) * s.gk;
  r.b = screening_top(s.eta1, kElectronTop);
  r.empty = !(r.a < r.b);
  if (!r.empty)
    r.ends = narrow_range([&s](double z) { return screening_Fn(s, z) > 0; }, r.a, r.b,
                          kElectronSteps);
  return r;
}

double screening_Sn(const FreeScreeningSettings& s, double sec) {
  const FreeRange r = screening_Sn_range(s, sec);
  if (r.empty) return 0;
  return free_quarters(s, [&s](double z) { return screening_Fn(s, z); }, r.ends);
}

double screening_Sp(const FreeScreeningSettings& s, double shv) {
  const double a = -(shv + kPercolation) * s.gk;
  const double b = screening_top(-s.met1, kHoleTop);
  if (!(a < b)) return 0;
  return free_integral(s, [&s](double z) { return screening_Fp(s, z); }, a, b, kHoleSteps);
}

namespace reference {

double screening_Fp(const FreeScreeningSettings& s, double z) {
  const double x = z + s.met1;
  const double xg = z / s.gk;
  if (!smeared_holes(s) || std::fabs(x) > kExpGuard || xg <= kGaussStart)
    return ::screening_Fp(s, z);
  const NarrowedEnds heavy = hole_band_ends(xg, 0.0, kGaussStart, xg);
  const NarrowedEnds light = hole_band_ends(xg, s.beta_lh * s.gk, heavy.lower, heavy.upper);
  return smeared_holes_by_rule(s, xg, fermi_denominator(x), heavy, light);
}

double screening_Sp(const FreeScreeningSettings& s, double shv) {
  const double a = -(shv + kPercolation) * s.gk;
  const double b = screening_top(-s.met1, kHoleTop);
  if (!(a < b)) return 0;
  return free_integral(
      s, [&s](double z) { return reference::screening_Fp(s, z); }, a, b, kHoleSteps);
}

}  // namespace reference

double single_band_screening(const SingleBandScreen& b, double gk, double gk_limit, double reld,
                             double abserr) {
  if (b.zw < kNarrowSingle) return 0;
  const double dz = b.dz;
  if (!(gk >= gk_limit && gk > 0)) {
    if (std::fabs(dz) > b.zw / 2 + kSingleTail) return 0;
    const double gs = b.ib_spin == 1 ? 2 : 1;
    double sum = 0;
    for (int i = 0; i < kEightNodes; ++i) {
      const double xi = (kEightC[i] - 1) * b.zw / 2;
      sum += kEightW[i] * (single_band_derivative(xi, dz) + single_band_derivative(-xi, dz));
    }
    return b.N * 0.75 * gs * sum;
  }

  const double q = b.zw / gk;
  auto R = [q, gk, dz](double z) {
    const double a = z - dz;
    if (std::fabs(a) > kExpGuard) return 0.0;
    return eight_node_gauss(z / gk, q) / fermi_denominator(a);
  };
  // The band with its Gaussian tails lies within [t, -t]; both ends close in
  // by v until R is positive, each walk bounded by 953 moves.
  const double t = -(gk * b.s + b.zw / 2 + gk * (b.s + kPercolation));
  const double v = -2 * t / kSingleDivisions;
  double lower = 0, upper = 0;
  double y = t;
  for (int k = 0;; ++k) {
    if (R(y) > 0) {
      lower = y;
      break;
    }
    if (k == kSingleMaxSteps) {
      lower = -t - v;
      break;
    }
    y += v;
  }
  y = -t;
  for (int k = 0;; ++k) {
    if (R(y) > 0) {
      upper = y;
      break;
    }
    if (k == kSingleMaxSteps || y <= lower + v) {
      upper = lower + v;
      break;
    }
    y -= v;
  }
  double zp = 0;
  const double peak = fextxm(lower, upper, R, (upper - lower) / 1e5, &zp);
  if (peak <= 0) {
    lower = t;
    upper = -t;
    zp = 0;
  }
  auto I = [&](double lo, double hi) { return Quanc8(R, lo, hi, reld, abserr); };
  // The pieces on the far side of the band middle from the peak are only
  // tails; an integrator estimate that dips below zero there adds nothing.
  double sum;
  if (zp < 0) {
    sum = I(lower, zp);
    sum += I(zp, 0);
    sum += floor_zero(I(0, upper / 2));
    sum += floor_zero(I(upper / 2, upper));
  } else if (zp > 0) {
    sum = floor_zero(I(lower, lower / 2));
    sum += floor_zero(I(lower / 2, 0));
    sum += I(0, zp);
    sum += I(zp, upper);
  } else {
    sum = I(lower, lower / 2);
    sum += I(lower / 2, 0);
    sum += floor_zero(I(0, upper / 2));
    sum += floor_zero(I(upper / 2, upper));
  }
  return sum / gk * b.Nr;
}

double double_band_screening(const DoubleBandInput& in, double gk, double smear_threshold,
                             double reld, double abserr) {
  if (in.zw < kNarrowDouble) return 0;
  const double bz = in.eta - (in.zb + in.zw / 2);
  const int band = in.band;
  const double g = in.g;
  if (gk >= smear_threshold && gk > 0) {
    const double lo = -((in.s + kPercolation) * gk + in.zw / 2);
    if (std::fabs(bz) > kDoubleSmearedTail - lo) return 0;
    const double q = in.zw / gk;
    auto Q = [=](double z) {
      return eight_node_gauss(z / gk, q) * double_band_derivative(band, g, z - bz);
    };
    return (Quanc8(Q, lo, 0.0, reld, abserr) + Quanc8(Q, 0.0, -lo, reld, abserr)) / gk * in.A;
  }
  if (std::fabs(bz) > in.zw / 2 + kSingleTail) return 0;
  double sum = 0;
  for (int i = 0; i < kEightNodes; ++i) {
    const double fi = (kEightC[i] - 1) * in.zw / 2;
    sum += kEightW[i] *
           (double_band_derivative(band, g, fi - bz) + double_band_derivative(band, g, -fi - bz));
  }
  return in.P * 0.75 * g * sum;
}

void ldcalc(const BandState& band, const SampleParams& p, const NumericContext& ctx,
            const SolverState& s, double pd, double na, Screening& out) {
  const double epsT = band.epsT;       // eps*T of the screening formulas
  const double eps = band.epso300K;    // permittivity of the current temperature
  const FreeScreeningSettings fs = free_screening_settings(band, p, ctx, s);

  // Free electrons and holes.
  const double Sn = screening_Sn(fs, p.sec);
  const double Sp = screening_Sp(fs, p.shv);
  double Xf;
  if (Sn <= 0 && Sp <= 0) {
    out.zld = kNoScreening;
    Xf = kNoScreening;
  } else {
    Xf = epsT / (Sp * band.qm032 + Sn * band.qmet32);
    out.zld = kInvSqrtKFree * std::sqrt(Xf);
  }

  // Charged centers frozen at Tim. A term that cannot be formed (Tim or eps
  // zero, not a number) does not screen.
  const double Ncc = pd + na;
  double c = 0;
  out.ccld = kNoScreening;
  if (Ncc > 0) {
    const double c0 = kDebyeFree * Ncc / (eps * p.Tim);
    if (std::isfinite(c0)) {
      c = c0 < kTermFloor ? kTermFloor : c0;
      out.ccld = 1 / std::sqrt(c);
    }
  }

  // Nearly compensated samples: the same guard against a zero gap.
  double bc = 0;
  out.ccrld = kNoScreening;
  if (Ncc > 0 && na > 0) {
    const double ratio = pd / na;
    if (ratio > kCompensationLow && ratio < kCompensationHigh) {
      const double ge = band.Eg * eps;
      const double r = Ncc / (ge * ge);
      const double b0 = r * r * kCompensation;
      if (std::isfinite(b0)) {
        bc = b0 < kTermFloor ? kTermFloor : b0;
        out.ccrld = 1 / std::sqrt(bc);
      }
    }
  }
  const double S1 = kDebyeFree / Xf + c + bc;

  // Single-charged impurity bands.
  const ReducedBands& rb = s.rb;
  const double gk = s.fl.gk;
  const double lim = p.gDEF_gk_limit;
  const SingleBandScreen single[4] = {
      {p.Ds * band.bDs, band.ds_r, p.sDs1, rb.zw, s.eta1 - (rb.zw / 2 + rb.eb_ds1), p.ib_spin},
      {p.Dp1, band.dp1_r, p.sDp1, rb.zw_dp1, s.eta1 - (rb.zw_dp1 / 2 + rb.eb_dp1), p.ib_spin},
      {p.As * band.bAs, band.as_r, p.sAs1, rb.zw_as1, -s.met1 - (rb.zw_as1 / 2 - rb.eb_as1), p.ib_spin},
      {p.Ap1, band.ap1_r, p.sAp1, rb.zw_ap1, -s.met1 - (rb.zw_ap1 / 2 - rb.eb_ap1), p.ib_spin},
  };
  double sum1 = 0;
  for (const SingleBandScreen& b : single) sum1 += single_band_screening(b, gk, lim, p.reld, ctx.abserr);
  if (p.ib_spin == 1) sum1 *= 2;
  double S2 = sum1 * kDebyeSingle / epsT;
  if (!(S2 > kTermFloor)) {
    S2 = kTermFloor;
    out.ldi = kNoScreening;
  } else {
    out.ldi = 1 / std::sqrt(S2);
  }

  // Double-charged impurity bands.
  const DoubleBands& db = s.db;
  const DoubleBandInput Dd11{1, db.zwDd11, db.zbDd11, p.sDd1, s.eta1, p.gDd10, db.P1D, db.ADd11};
  const DoubleBandInput Dd2{2, db.zwDd2, db.zbDd2, p.sDd2, s.eta1, p.gDd20, db.P2D, db.ADd2};
  const DoubleBandInput Ad11{1, db.zwAd11, db.zbAd11, p.sAd1, -s.met1, p.gAd10, db.P1A, db.AAd11};
  const DoubleBandInput Ad2{2, db.zwAd2, db.zbAd2, p.sAd2, -s.met1, p.gAd20, db.P2A, db.AAd2};
  double sum2 = double_band_screening(Dd11, gk, lim, p.reld, ctx.abserr);
  sum2 += double_band_screening(Dd2, gk, kDd2SmearThreshold, p.reld, ctx.abserr);
  sum2 += double_band_screening(Ad11, gk, lim, p.reld, ctx.abserr);
  sum2 += double_band_screening(Ad2, gk, lim, p.reld, ctx.abserr);
  double w = kDebyeDouble * sum2 / epsT;
  if (!(w > kDoubleFloor)) {
    w = kDoubleFloor;
    out.ld_double = kNoScreening;
  } else {
    out.ld_double = 1 / std::sqrt(w);
  }

  out.ld = 1 / std::sqrt(S2 + S1 + w);
}
