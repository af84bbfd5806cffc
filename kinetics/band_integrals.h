#ifndef KINETICS_BAND_INTEGRALS_H_
#define KINETICS_BAND_INTEGRALS_H_

#include <cmath>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <memory>
#include <vector>

#include "kernels/extremum.h"
#include "kernels/quadrature.h"
#include "kinetics/records.h"
#include "kinetics/tau.h"

// Kinetic integrals of a free-carrier band over the reduced energy z = E/kT:
//
//   K140 = Int dz (-df/dz) G140    conductivity without field
//   K141 = Int dz (-df/dz) G141    diagonal conductivity in the field B
//   K251 = Int dz (-df/dz) G251    Hall (off-diagonal) conductivity
//
// with -df/dz = 1/(2(1 + cosh(z - eta))) and G the transport function of the
// band (density of states times velocity squared times tau, reduced by the
// magnetoresistance factor 1 + (mu B)^2 in the field). When the band edges are
// smeared by potential fluctuations of width gk_c (in kT), G at z is replaced
// by its Gaussian average over the local edge,
//   Int dt exp(-t^2)/sqrt(pi) G(z - t gk_c),
// over the whole Gaussian (|t| <= sqrt(590), beyond which exp(-t^2) is taken
// as 0) as far as it lies inside the band (z - t gk_c > 0, t < z/gk_c). The
// weight is normalised, so that the average of a smooth G tends to G(z) as
// gk_c -> 0 and nothing jumps where averaging is switched on.
//
// Both integrals are taken on ranges found by stepping scans (the integrands
// vanish identically on long stretches) and split at the maximum of the
// integrand, so that the adaptive rule sees the peak at a node. The machinery
// is a template over the relaxation time tau(a), a functor of the reduced
// energy a, so that a test can plug in tau ~ a^r.

enum Selector { kCond = 140, kField = 141, kHall = 251 };

// Energy dependence of a band: gamma = a(1 + beta a) is the Kane dispersion
// (k^2 in units of the band-edge mass times kT), f = 1 + f2 a its derivative.
// In a magnetic field a carrier of an isotropic band circles with the
// cyclotron frequency eB/m_v of its velocity mass m_v = hbar k/v = m f, so
// tau/f, not tau over the curvature factor f^3, is what turns tau into a
// mobility in the field and Hall terms. A parabolic band (heavy holes) is
// written without gamma and f.
struct TransportBand {
  bool parabolic = false;
  double beta = 0.0;  // beta_c or beta_lh
  double f2 = 0.0;    // alfa2 or blh2 (twice beta)
  double dos = 0.0;   // density-of-states constant
  double tq = 0.0;    // velocity-squared constant (T over the mass)
  double mB = 0.0;    // (B/m)^2 in the units of tau
  double m = 0.0;     // band-edge mass
};

// One band at one temperature.
struct BandSetup {
  TransportBand tb;
  double eta_b = 0.0;     // reduced Fermi level of the carriers of the band
  double zlow = 0.0;      // percolation level: below it carriers are localized
  double zhigh = 0.0;     // upper end of the energy range
  double gk_c = 0.0;      // Gaussian width of the band-edge fluctuations, in kT
  double gk_limit = 0.0;  // averaging only for gk_c above this
  double rele = 0.0;      // relative tolerance of the energy quadrature
  double inner_rele = 1e-8;  // relative tolerance of the Gaussian average at one energy
  double abserr = 0.0;    // absolute floor of every quadrature
  // The integrals in their Boltzmann form scaled by e^-eta_b (set by
  // band_kinetic_integrals for a Fermi level far below the band).
  bool boltzmann_scaled = false;
};

struct BandSums {
  double K140 = 0.0, K141 = 0.0, K251 = 0.0;
  bool stopped = false;  // no conduction in the band: all three are 0
};

// The scans and the split points.
constexpr int kScanSteps = 1901;     // step = range/1901
constexpr int kScanMaxMoves = 1899;  // the 1900th move steps back instead
constexpr double kGaussCut = 590.0;        // exp(-t^2) taken as 0 beyond
constexpr double kGaussEdge = 24.289915602982237;  // sqrt(590): the Gaussian's extent in t
constexpr double kInvSqrtPi = 0.56418958354775628;  // 1/sqrt(pi), the weight's normalisation
constexpr double kTrimFraction = 1e-9;     // tail below this share of the peak is dropped
constexpr double kInnerRelerr = 1e-8;

// Moves x up by step while f(x) is exactly 0 (a not-a-number ends the scan).
// After kScanMaxMoves moves, when one more would be needed, x steps back by
// one step and the scan ends.
template <class F>
double scan_up_while_zero(F& f, double x, double step) {
  for (int n = 0; f(x) == 0.0; ++n) {
    if (n == kScanMaxMoves) return x - step;
    x += step;
  }
  return x;
}

// The same downwards from x, never passing below floor + step.
template <class F>
double scan_down_while_zero(F& f, double x, double floor, double step) {
  for (int n = 0; x > floor + step && f(x) == 0.0; ++n) {
    if (n == kScanMaxMoves) return x + step;
    x -= step;
  }
  return x;
}

// Moves x down by step while f(x) <= level, with the same move limit.
template <class F>
double trim_down_while_below(F& f, double x, double level, double step) {
  for (int n = 0; f(x) <= level; ++n) {
    if (n == kScanMaxMoves) return x + step;
    x -= step;
  }
  return x;
}

// The same upwards, never passing ceiling - step.
template <class F>
double trim_up_while_below(F& f, double x, double ceiling, double level, double step) {
  for (int n = 0; x < ceiling - step && f(x) <= level; ++n) {
    if (n == kScanMaxMoves) return x - step;
    x += step;
  }
  return x;
}

// Integral over [lo, hi] in six pieces around the maximum at u: each half is
// cut at its middle and the inner quarter again, so the pieces next to the
// peak are narrow and the tails wide.
template <class F>
double six_piece_integral(F& f, double lo, double u, double hi, double relerr, double abserr) {
  const double e = (lo + u) / 2.0;
  const double ef = (e + u) / 2.0;
  const double c = (hi + u) / 2.0;
  const double b = (c + u) / 2.0;
  double sum = Quanc8(f, lo, e, relerr, abserr);
  sum += Quanc8(f, e, ef, relerr, abserr);
  sum += Quanc8(f, ef, u, relerr, abserr);
  sum += Quanc8(f, u, b, relerr, abserr);
  sum += Quanc8(f, b, c, relerr, abserr);
  sum += Quanc8(f, c, hi, relerr, abserr);
  return sum;
}

// Transport function of the selector at reduced energy a > 1e-8. A carrier
// that is not scattered at all (tau >= 1e96) gets the large finite value
// 1e280; a Hall product 0*inf of non-negative factors gets 1e260.
// The zero-field transport function at a for the relaxation time t, and in
// *r the relaxation time over the velocity-mass factor, tau m / m_v: the
// mobility of the carriers at a is e r / m.
inline double transport_cond(const TransportBand& tb, double a, double t, double* r) {
  if (tb.parabolic) {
    *r = t;
    return std::sqrt(a) * tb.dos * (a * tb.tq) * t;
  }
  const double g = a * (1.0 + tb.beta * a);
  const double f = 1.0 + tb.f2 * a;
  *r = t / f;
  return std::sqrt(g) * tb.dos * f * (g * tb.tq / (f * f)) * t;
}

template <class Tau>
inline double transport_value(const TransportBand& tb, Selector sel, double a, Tau& tau) {
  const double t = tau(a);
  if (t >= 1e96) return 1e280;
  double r;
  const double g140 = transport_cond(tb, a, t, &r);
  if (sel == kCond) return g140;
  const double g141 = g140 / (1.0 + r * r * tb.mB);
  if (sel == kField) return g141;
  const double q = r / tb.m;
  const double g251 = g141 * q;
  if (g141 >= 0.0 && q >= 0.0 && std::isnan(g251)) return 1e260;
  return g251;
}

// The Gaussian integrand at the outer energy z0: the transport function at
// the local band energy a = z0 - t gk_c, weighted by exp(-t^2)/sqrt(pi)
// (weight 1 when not averaging). Carriers below the percolation level do not
// conduct.
template <class Tau>
inline double transport_at(const BandSetup& s, Selector sel, double z0, double t, bool averaging,
                           Tau& tau) {
  if (z0 < s.zlow || t * t > kGaussCut) return 0.0;
  const double w = averaging ? std::exp(-t * t) * kInvSqrtPi : 1.0;
  const double a = z0 - t * s.gk_c;
  if (a <= 1e-8) return 0.0;
  return transport_value(s.tb, sel, a, tau) * w;
}

// Value of the energy integrand at z: -df/dz times the (averaged) transport
// function. The Fast and plain forms differ only in the memo the program puts
// around tau (band_kinetic_integrals_memo); both give the same bits.
//
// In the scaled form the weight is e^-eta_b (-df/dz) = e^-z/(1 + e^-x)^2
// (x = z - eta_b), of order 1 at the band edge however far below it the Fermi
// level lies, where -df/dz itself, about e^(eta_b - z), leaves the range of a
// double or the reach of the quadrature.
template <bool Fast, class Tau>
double outer_integrand(const BandSetup& s, Selector sel, double z, Tau& tau) {
  const double x = z - s.eta_b;
  double c;  // the inverse weight
  if (s.boltzmann_scaled) {
    const double e = std::exp(-x);
    c = std::exp(z) * ((1.0 + e) * (1.0 + e));
  } else {
    if (std::fabs(x) > kGaussCut) return 0.0;
    c = 2.0 * (1.0 + std::cosh(x));
  }
  double value;
  if (s.gk_c > s.gk_limit) {
    if (z < s.zlow) return 0.0;
    // The window: the Gaussian, cut where the local energy leaves the band.
    const double tmax = std::min(kGaussEdge, z / s.gk_c);
    const double tmin = -kGaussEdge;
    if (!(tmax > tmin)) return 0.0;  // the whole Gaussian lies below the band edge
    auto f = [&](double t) { return transport_at(s, sel, z, t, true, tau); };
    const double h = (tmax - tmin) / kScanSteps;
    // Cut at the band edge, the window ends where the transport function
    // falls to 0 with the local energy; otherwise at the Gaussian's tail.
    const bool edge = tmax < kGaussEdge;
    double lo = scan_up_while_zero(f, tmin, h);
    double hi = edge ? tmax : scan_down_while_zero(f, tmax, lo, h);
    double u = 0.0;
    const double peak = fextxm(lo, hi, f, (hi - lo) / 100000.0, &u, 1);
    if (!(peak > 0.0)) return 0.0;
    // Gaussian tails below a 1e-9 share of the peak are dropped.
    if (!edge) hi = trim_down_while_below(f, hi, kTrimFraction * peak, h);
    lo = trim_up_while_below(f, lo, u, kTrimFraction * peak, h);
    value = six_piece_integral(f, lo, u, hi, s.inner_rele, s.abserr);
  } else {
    if (z <= 1e-8) return 0.0;
    value = transport_at(s, sel, z, 0.0, false, tau);
  }
  const double r = value / c;
  return std::isnan(r) ? 0.0 : r;
}

// Integral of g over [zlow, zhigh], where g vanishes identically on
// stretches at either end: scans from both ends in steps of a 1901st of the
// range, the maximum of g, the six pieces around it. When the maximum search
// over the whole range finds nothing positive (a narrow peak between its
// probes), the two halves are searched and the lower one is preferred.
template <class G>
double scanned_split_integral(G& g, double zlow, double zhigh, double relerr, double abserr) {
  const double h = (zhigh - zlow) / kScanSteps;
  const double lo = scan_up_while_zero(g, zlow, h);
  const double hi = scan_down_while_zero(g, zhigh, lo, h);
  double u = 0.0;
  const double peak = fextxm(lo, hi, g, (hi - lo) / 120000.0, &u, 1);
  if (!(peak > 0.0)) {
    const double mid = (lo + hi) / 2.0;
    double u1 = 0.0, u2 = 0.0;
    const double p1 = fextxm(lo, mid, g, (mid - lo) / 120000.0, &u1, 1);
    const double p2 = fextxm(mid, hi, g, (hi - mid) / 120000.0, &u2, 1);
    if (p1 > 0.0) {
      u = u1;
    } else if (p2 > 0.0) {
      u = u2;
    } else {
      return 0.0;
    }
  }
  return six_piece_integral(g, lo, u, hi, relerr, abserr);
}

// One of the three integrals of a band. The transport function sets in at
// the band edge z = 0 as a power of the energy (without averaging it is 0
// below): the range is split there, so that no quadrature piece straddles the
// edge.
template <bool Fast, class Tau>
double band_selector_integral(const BandSetup& s, Selector sel, Tau& tau) {
  auto g = [&](double z) { return outer_integrand<Fast>(s, sel, z, tau); };
  if (s.zlow < 0.0 && 0.0 < s.zhigh)
    return scanned_split_integral(g, s.zlow, 0.0, s.rele, s.abserr) +
           scanned_split_integral(g, 0.0, s.zhigh, s.rele, s.abserr);
  return scanned_split_integral(g, s.zlow, s.zhigh, s.rele, s.abserr);
}

// A Fermi level this far (in kT) below the percolation level: the integrals
// are formed in their scaled Boltzmann form.
constexpr double kBoltzmannScaledDepth = 40.0;

// x e^eta without an underflow on the way: in two halves, so that a tiny
// scaled integral times a tiny e^eta gives the tiny product, 0 only where the
// product itself leaves the range of a double.
inline double times_exp(double x, double eta) {
  const double h = std::exp(0.5 * eta);
  return x * h * h;
}

// The three integrals of a band, in the order field, zero field, Hall. An
// empty energy range gives no conduction; so does a zero-field integral that
// is not positive, and then the Hall integral is not formed.
//
// A band whose Fermi level lies far below it holds a Boltzmann gas of
// density N e^eta_b, finite however deep eta_b: the minority carriers of a
// doped sample, both bands of an undoped wide-gap one at low T. Its integrals
// are e^eta_b times integrals of order 1, formed as such (see
// outer_integrand) and multiplied by e^eta_b at the end, so a band with
// carriers conducts with the mobility of its carriers; it gives no conduction
// only where e^eta_b times its integral leaves the range of a double.
template <bool Fast = true, class Tau>
BandSums band_kinetic_integrals(const BandSetup& setup, Tau& tau) {
  BandSums r;
  if (setup.zlow >= setup.zhigh) {
    r.stopped = true;
    return r;
  }
  BandSetup s = setup;
  s.boltzmann_scaled = s.eta_b <= s.zlow - kBoltzmannScaledDepth;
  r.K141 = band_selector_integral<Fast>(s, kField, tau);
  r.K140 = band_selector_integral<Fast>(s, kCond, tau);
  if (s.boltzmann_scaled) {
    r.K141 = times_exp(r.K141, s.eta_b);
    r.K140 = times_exp(r.K140, s.eta_b);
  }
  if (!(r.K140 > 0.0)) {
    BandSums none;
    none.stopped = true;
    return none;
  }
  r.K251 = band_selector_integral<Fast>(s, kHall, tau);
  if (s.boltzmann_scaled) r.K251 = times_exp(r.K251, s.eta_b);
  return r;
}

// Relaxation times already computed, by the exact bits of the energy. With
// averaging every outer point runs its own scans, maximum search, trim walk
// and inner quadrature, and the local energies a = z - t gk_c they visit fall
// on the same doubles again and again: a is the difference of two nearly
// equal numbers, so it lies on the grid of the last place of z, and the walks
// of neighbouring outer points land on the same grid points (on the example
// six in ten evaluations repeat an earlier energy exactly). tau is a pure
// function of a within a band and temperature, so a remembered value is the
// value a new evaluation would give, bit for bit. Direct-mapped: a slot keeps
// the latest energy that hashed to it.
struct TauMemo {
  static constexpr int kBits = 17;  // 2 MB: large enough for the repeats, small enough for the cache
  std::vector<std::uint64_t> keys;
  std::unique_ptr<double[]> values;  // read only where the key matched, so left unset
  // An empty slot holds a not-a-number pattern, which no finite energy has.
  TauMemo()
      : keys(std::size_t(1) << kBits, ~std::uint64_t(0)),
        values(new double[std::size_t(1) << kBits]) {}
};

template <class Tau>
struct MemoTau {
  Tau& tau;
  TauMemo& memo;
  double operator()(double a) {
    if (std::isnan(a)) return tau(a);
    std::uint64_t bits;
    std::memcpy(&bits, &a, sizeof bits);
    const std::size_t i = (bits * 0x9E3779B97F4A7C15ull) >> (64 - TauMemo::kBits);
    if (memo.keys[i] == bits) return memo.values[i];
    const double v = tau(a);
    memo.keys[i] = bits;
    memo.values[i] = v;
    return v;
  }
};

// The three integrals as the program forms them: with averaging through the
// memo of relaxation times (same bits, fewer evaluations), without it plain
// (one evaluation per outer point, nothing to remember).
template <class Tau>
BandSums band_kinetic_integrals_memo(const BandSetup& s, Tau& tau) {
  if (!(s.gk_c > s.gk_limit)) return band_kinetic_integrals<true>(s, tau);
  TauMemo memo;
  MemoTau<Tau> cached{tau, memo};
  return band_kinetic_integrals<true>(s, cached);
}

// The bands at the current temperature. abserr is the quadrature floor (the
// run's own, 4 Proc_eps_, in the program).
BandSetup electron_band_setup(const KinRun& run, const KinConstants& k, double abserr);
BandSetup heavy_hole_band_setup(const KinRun& run, const KinConstants& k, double abserr);
BandSetup light_hole_band_setup(const KinRun& run, const KinConstants& k, double abserr);

// Conductivity from the zero-field integral (sT times the unit factor, capped
// at 5e284 where the product would overflow on the way to the table).
double band_conductivity(double K140, double sT);

// The integrals of conduction electrons, heavy and light holes turned into
// results: conductivity, drift mobility, twice the field integral and the
// signed Hall integral (negative for electrons). Each band's results are 0
// first. The electron band notes the first weakly screened electron below the
// fitted range of the charged-center factors in note (may be null).
void band_integrals_c(const KinRun& run, const KinConstants& k, KinResults& res, LowTNote* note);
void band_integrals_hh(const KinRun& run, const KinConstants& k, KinResults& res);
void band_integrals_lh(const KinRun& run, const KinConstants& k, KinResults& res);

#endif  // KINETICS_BAND_INTEGRALS_H_
