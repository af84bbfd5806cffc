#ifndef KINETICS_IB_INTEGRALS_H_
#define KINETICS_IB_INTEGRALS_H_

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernels/extremum.h"
#include "kernels/quadrature.h"
#include "kinetics/ib_plots.h"
#include "kinetics/ib_tau.h"
#include "kinetics/mobility_spectrum.h"
#include "kinetics/records.h"

// Kinetic integrals of one impurity band.
//
// The band of width w is counted in units of kT from its middle: z in
// [-zw2, zw2]. Its lower half has a positive effective mass mb, its upper half
// a negative one of the same size; a carrier at z has the energy e = zw2 - |z|
// from the nearer band edge. Like the free-carrier bands, the band gives three
// integrals over z of an occupation derivative times a transport function:
// conductivity without field (selector 140), diagonal conductivity in the
// field B (141) and the Hall integral (251). In the upper half the carriers
// are hole-like, so with irev251 the Hall integrand changes its sign there.
// The transport function may be averaged over a Gaussian spread of the band
// position of reduced width gk_c.
//
// The machinery is written over the relaxation-time function tau(e) so that
// it can be checked with relaxation times whose integrals are known.

constexpr int kIbSel140 = 140;
constexpr int kIbSel141 = 141;
constexpr int kIbSel251 = 251;

// Occupation modes: a single-charged band (Fermi derivative), and the two
// levels of a double-charged center with its degeneracy g.
constexpr int kIbModeSingle = 0;
constexpr int kIbModeDouble4 = 4;
constexpr int kIbModeDouble58 = 58;

// Everything the integrands of one band read.
struct IbBand {
  double zw2 = 0;    // half-width / kT
  double zb = 0;     // bottom / kT
  double mu = 0;     // Fermi level from the middle of the band
  double slim_ = 0;  // outer limit of |z|: the half-width plus the percolation margin
  double gk_c = 0;   // Gaussian width parameter
  bool exps = false; // averaging on (gk_c above gDEF_gk_limit)
  int mode = kIbModeSingle;
  double g = 1;      // degeneracy of the double-charged occupation modes
  double T = 0, mb = 1, mB_ib = 0;
  int irev251 = 0;
  double a_zero = 0;  // |a| at or below this is the middle of the band itself
  double abserr = 0;  // absolute floor of the integrator
  double relerr = 1e-8;  // relative tolerance of the integrator
  double fimbnd = 1;  // factor on the band's coefficients
};

// Derivative -df/da of the band occupation with respect to the energy a from
// the Fermi level: 1/(e^a + 1) for a single-charged band, 1/(1 + e^a/g) and
// 1/(1 + e^(2a)/g) for the two modes of a double-charged center. Each
// integrates to 1 over the real line.
inline double ib_occupation(int mode, double g, double a) {
  if (std::fabs(a) > 590.0) return 0.0;
  if (mode == kIbModeDouble4) {
    const double e = std::exp(a);
    return 1.0 / (e / g + g / e + 2.0);
  }
  if (mode == kIbModeDouble58) {
    const double e = std::exp(2.0 * a);
    return 1.0 / (0.5 * (e / g + g / e) + 1.0);
  }
  return 1.0 / (2.0 * (1.0 + std::cosh(a)));
}

// Transport function of selector sel at the outer energy z0 and the Gaussian
// variable t (t = 0 without averaging).
template <class Tau>
double ib_transport(const IbBand& b, const Tau& tau, int sel, double z0, bool exps, double t) {
  if (std::fabs(z0) >= b.slim_ || t * t > 590.0) return 0.0;
  // The Gaussian weight normalised to 1 over t, as in the free bands.
  const double weight = exps ? std::exp(-t * t) * 0.56418958354775628 : 1.0;
  double a = z0 - t * b.gk_c;
  if (std::fabs(a) <= b.a_zero) a = 0.0;
  if (std::fabs(a) > b.zw2) return 0.0;
  const double e = b.zw2 - std::fabs(a);
  const double tt = tau(e);
  double value;
  if (tt >= 1e96) {
    value = 1e280;
  } else {
    // (dE/dk)^2 times the density of states times tau.
    const double G140 = e * 3.371137792e-61 * b.T / b.mb *
                        (std::sqrt(b.mb * e) * 5.3111714806e55 * b.mb) * tt * weight;
    if (sel == kIbSel140) return G140;
    const double G141 = G140 / (b.mB_ib * (tt * tt) + 1.0);
    if (sel == kIbSel141) return G141;
    const double r = tt / b.mb;
    value = r * G141;
    if (std::isnan(value) && G141 >= 0.0 && r >= 0.0) value = 1e260;
  }
  // Upper half of the band: negative mass, the Hall term of a hole.
  if (sel == kIbSel251 && b.irev251 != 0 && a > 0.0) value = -value;
  return value;
}

// Scan of an integration bound towards the inside in steps of h (signed)
// while f is exactly zero: at most 1199 moves; when a 1200th would be needed
// the bound steps back by h. A not-a-number stops the scan and is reported.
template <class F>
double ib_scan(F&& f, double x, double h, bool* nan) {
  for (int moves = 0;; ++moves) {
    const double v = f(x);
    if (std::isnan(v)) {
      if (nan) *nan = true;
      return x;
    }
    if (v != 0.0) return x;
    if (moves == 1199) return x - h;
    x += h;
  }
}

// Integral over eight equal pieces of [lo, hi].
template <class F>
double ib_eight_pieces(F&& f, double lo, double hi, double relerr, double abserr) {
  const double d = (hi - lo) / 8.0;
  double sum = 0.0;
  for (int i = 0; i < 8; ++i) {
    const double a = lo + i * d;
    const double b = i == 7 ? hi : lo + (i + 1) * d;
    sum += Quanc8(f, a, b, relerr, abserr);
  }
  return sum;
}

// Integral over six pieces around the peak u: two halvings on each side keep
// the adaptive integrator's panels fine where the integrand changes fastest.
template <class F>
double ib_six_pieces(F&& f, double lo, double hi, double u, double relerr, double abserr) {
  const double e = (lo + u) / 2.0;
  const double fq = (e + u) / 2.0;
  const double c = (hi + u) / 2.0;
  const double bq = (c + u) / 2.0;
  double sum = Quanc8(f, lo, e, relerr, abserr);
  sum += Quanc8(f, e, fq, relerr, abserr);
  sum += Quanc8(f, fq, u, relerr, abserr);
  sum += Quanc8(f, u, bq, relerr, abserr);
  sum += Quanc8(f, bq, c, relerr, abserr);
  sum += Quanc8(f, c, hi, relerr, abserr);
  return sum;
}

// Outer integrand of selector sel at z: occupation derivative times the
// (averaged) transport function; 0 where it is not a number.
template <class Tau>
double ib_outer(const IbBand& b, const Tau& tau, int sel, double z) {
  const double occ = ib_occupation(b.mode, b.g, z - b.mu);
  double value;
  if (b.exps) {
    auto f = [&](double t) { return ib_transport(b, tau, sel, z, true, t); };
    // The band in t, cut to the Gaussian's extent sqrt(590): a narrow
    // Gaussian is not stepped over by a scan across a wide band.
    double lo = std::max((z - b.zw2) / b.gk_c, -24.289915602982237);
    double hi = std::min((z + b.zw2) / b.gk_c, 24.289915602982237);
    if (!(lo < hi)) return 0.0;
    const double h = (hi - lo) / 1201.0;
    bool nan = false;
    lo = ib_scan(f, lo, h, &nan);
    if (!nan) hi = ib_scan(f, hi, -h, &nan);
    if (nan) return 0.0;
    value = ib_eight_pieces(f, lo, hi, b.relerr, b.abserr);
  } else {
    value = ib_transport(b, tau, sel, z, false, 0.0);
  }
  const double r = value * occ;
  return std::isnan(r) ? 0.0 : r;
}

// How the Hall integral is split, chosen by the integrand near both ends.
enum class Ib251Branch {
  not_run,      // empty range
  not_a_number, // an end value is not a number: the integral is 0
  positive,     // both ends positive: split at the maximum
  sign_change,  // positive below, negative above: eight equal pieces
  negative,     // both ends negative: split at the minimum
  other,        // anything else: split where the selector-141 search found its peak
};

inline Ib251Branch ib_251_branch(double p, double q) {
  if (std::isnan(p) || std::isnan(q)) return Ib251Branch::not_a_number;
  if (p > 0.0 && q > 0.0) return Ib251Branch::positive;
  if (p > 0.0 && q < 0.0) return Ib251Branch::sign_change;
  if (p < 0.0 && q < 0.0) return Ib251Branch::negative;
  return Ib251Branch::other;
}

struct IbIntegrals {
  int flag = 0;  // 100 once the Hall integral has been formed
  double K140 = 0, K141 = 0, K251 = 0;
  Ib251Branch branch = Ib251Branch::not_run;
  bool found141 = false;  // the selector-141 search found a positive peak
  double u141 = 0;        // and its location
};

// What the plot files of a band need; null when the band is not plotted.
struct IbPlotRequest {
  IbPlotSample sample;
};

// Maximum of f on [lo, hi] as the split point: the whole range first, then
// both halves, the upper half preferred. False when no positive maximum.
template <class F>
bool ib_peak(F&& f, double lo, double hi, double* u) {
  double x = 0.0;
  const double m = fextxm(lo, hi, f, (hi - lo) / 120000.0, &x);
  if (m > 0.0) {
    *u = x;
    return true;
  }
  const double mid = (lo + hi) / 2.0;
  double x1 = 0.0, x2 = 0.0;
  const double m1 = fextxm(lo, mid, f, (mid - lo) / 120000.0, &x1);
  const double m2 = fextxm(mid, hi, f, (hi - mid) / 120000.0, &x2);
  if (m2 > 0.0) {
    *u = x2;
    return true;
  }
  if (m1 > 0.0) {
    *u = x1;
    return true;
  }
  return false;
}

namespace ib_detail {

inline IbPlotBand plot_band(const IbBand& b) {
  IbPlotBand p;
  p.T = b.T;
  p.slim_ = b.slim_;
  p.zb = b.zb;
  p.zw2 = b.zw2;
  p.mu = b.mu;
  p.gk_c = b.gk_c;
  return p;
}

template <class Tau>
void mtau_plot(const IbBand& b, const Tau& tau, const IbPlotRequest& plot) {
  std::vector<IbRow6> rows;
  ib_plot_rows(-b.zw2, b.zw2, 0.01, 1.0 / 105.0, [&](double z) {
    const double e = std::fabs(z) <= b.zw2 ? b.zw2 - std::fabs(z) : 0.0;
    const double tt = tau(e);
    const double roz = std::sqrt(b.mb * e) * 5.3111714806e55 * b.mb;
    const double dedk2 = e * 3.371137792e-61 * b.T / b.mb;
    const double L140 = dedk2 * roz * tt;
    rows.push_back({z, tt, roz, dedk2, L140, L140 / (b.mB_ib * (tt * tt) + 1.0)});
  });
  write_mtau_plot(plot.sample, plot_band(b), tau(b.zw2), rows);
}

template <class Tau>
void selector_plot(const IbBand& b, const Tau& tau, int sel, double lo, double hi,
                   const IbPlotRequest& plot) {
  std::vector<IbRow3> rows;
  ib_plot_rows(lo, hi, 0.05, 1.0 / 22.0, [&](double z) {
    const double a = z - b.mu;
    const double d = std::fabs(a) > 590.0 ? 0.0 : 1.0 / (2.0 * (1.0 + std::cosh(a)));
    rows.push_back({z, ib_outer(b, tau, sel, z), d});
  });
  write_lbsuvi_plot(plot.sample, plot_band(b), sel, lo, hi, rows);
}

// The inner integral of the Hall integrand from lo to ksit = z/gk_c.
template <class Tau>
void mltbi_plot(const IbBand& b, const Tau& tau, double lo, double hi, const IbPlotRequest& plot) {
  std::vector<IbRow3> rows;
  ib_plot_rows(lo, hi, 0.05, 1.0 / 22.0, [&](double z) {
    const double ksit = b.exps ? z / b.gk_c : 0.0;
    auto f = [&](double t) { return ib_transport(b, tau, kIbSel251, z, b.exps, t); };
    rows.push_back({z, ksit, Quanc8(f, lo, ksit, b.relerr, b.abserr)});
  });
  write_mltbi_plot(plot.sample, plot_band(b), lo, hi, rows);
}

}  // namespace ib_detail

// The three integrals of one band (plot files when plot is not null).
template <class Tau>
IbIntegrals ib_integrals_of(const IbBand& b, const Tau& tau, const IbPlotRequest* plot) {
  IbIntegrals r;
  const double lo0 = std::max(-b.slim_, b.mu - 14.0);
  const double hi0 = std::min(b.slim_, b.mu + 14.0);
  if (!(lo0 < hi0)) return r;
  const double h = (hi0 - lo0) / 1201.0;
  if (plot) ib_detail::mtau_plot(b, tau, *plot);

  for (int sel : {kIbSel140, kIbSel141}) {
    auto f = [&](double z) { return ib_outer(b, tau, sel, z); };
    const double lo = ib_scan(f, lo0, h, nullptr);
    const double hi = ib_scan(f, hi0, -h, nullptr);
    if (plot) ib_detail::selector_plot(b, tau, sel, lo, hi, *plot);
    double u = 0.0;
    const bool found = ib_peak(f, lo, hi, &u);
    if (sel == kIbSel141) {
      r.found141 = found;
      r.u141 = u;
    }
    if (!found) continue;
    double K = ib_six_pieces(f, lo, hi, u, b.relerr, b.abserr);
    K = K > 0.0 ? K * b.fimbnd : 0.0;
    (sel == kIbSel140 ? r.K140 : r.K141) = K;
  }

  auto f = [&](double z) { return ib_outer(b, tau, kIbSel251, z); };
  const double lo = ib_scan(f, lo0, h, nullptr);
  const double hi = ib_scan(f, hi0, -h, nullptr);
  if (plot) {
    ib_detail::selector_plot(b, tau, kIbSel251, lo, hi, *plot);
    ib_detail::mltbi_plot(b, tau, lo, hi, *plot);
  }
  const double p = f(lo + 2.0 * h);
  const double q = f(hi - 2.0 * h);
  r.branch = ib_251_branch(p, q);
  const double mid = (lo + hi) / 2.0;
  const double tol = (hi - lo) / 120000.0;
  const double tol1 = (mid - lo) / 120000.0;
  const double tol2 = (hi - mid) / 120000.0;
  double sum = 0.0;
  switch (r.branch) {
    case Ib251Branch::not_run:
    case Ib251Branch::not_a_number:
      break;
    case Ib251Branch::positive: {
      double u = 0.0;
      if (fextxm(lo, hi, f, tol, &u) > 0.0) {
        sum = ib_six_pieces(f, lo, hi, u, b.relerr, b.abserr);
        break;
      }
      double u1 = 0.0, u2 = 0.0;
      const double m1 = fextxm(lo, mid, f, tol1, &u1);
      const double m2 = fextxm(mid, hi, f, tol2, &u2);
      sum = (m1 > 0.0 || m2 > 0.0) ? ib_six_pieces(f, lo, hi, u2, b.relerr, b.abserr)
                                   : ib_eight_pieces(f, lo, hi, b.relerr, b.abserr);
      break;
    }
    case Ib251Branch::sign_change:
      sum = ib_eight_pieces(f, lo, hi, b.relerr, b.abserr);
      break;
    case Ib251Branch::negative: {
      double u = 0.0;
      if (fextxm(lo, hi, f, tol, &u, 0) > 0.0) {
        sum = ib_six_pieces(f, lo, hi, u, b.relerr, b.abserr);
        break;
      }
      double u1 = 0.0, u2 = 0.0;
      const double m1 = fextxm(lo, mid, f, tol1, &u1, 0);
      const double m2 = fextxm(mid, hi, f, tol2, &u2, 0);
      sum = (std::isnan(m1) && std::isnan(m2)) ? ib_eight_pieces(f, lo, hi, b.relerr, b.abserr)
                                               : ib_six_pieces(f, lo, hi, u2, b.relerr, b.abserr);
      break;
    }
    case Ib251Branch::other:
      sum = r.found141 ? ib_six_pieces(f, lo, hi, r.u141, b.relerr, b.abserr)
                       : ib_eight_pieces(f, lo, hi, b.relerr, b.abserr);
      break;
  }
  r.K251 = sum * b.fimbnd;
  r.flag = 100;
  return r;
}

// ---- the eight bands of the kinetic program ----

enum IbBandId { kIbDs, kIbAs, kIbDp1, kIbAp1, kIbDd2, kIbDd1, kIbAd2, kIbAd1, kIbBands };

// The data of one band at the current temperature (from the all-data block
// and header).
struct IbBandDescriptor {
  double etab = 0;     // Fermi level of the band's carriers / kT (holes: -met1)
  int mode = 0;        // occupation mode
  double g = 1;        // degeneracy
  int ib_corr = 0;     // acceptor-like band
  double perc = 0;     // percolation coefficient
  double mobile = 0;   // mobile concentration, cm^-3
  double mb = 0, w = 0, bottom = 0;
  double graphT = 0;   // temperature of its plot files (0: none)
  bool spin = false;   // doubled when the single-charged bands count the spin
  double sign251 = 1;  // Hall result = sign251 * K251 (donor bands -1)
};

IbBandDescriptor ib_band_descriptor(int band, const KinRun& run, const KinConstants& k);

// The band's own copy of the kinetic constants: with jibc = 0 its own centers
// do not scatter its carriers (its attracting or repelling set and its neutral
// product lose them).
KinConstants ib_band_constants(int band, const KinRun& run, const KinConstants& k);

// What one band contributes to the results of the temperature: the
// conductivity without field, the Hall and the field integral. A band whose
// field integral is not positive contributes nothing; counted spin doubles
// all three.
struct IbBandResults {
  double sigma = 0, hall = 0, field = 0;
};
IbBandResults ib_band_results(const IbBandDescriptor& desc, const IbIntegrals& r, double sT);

// The integrals of one band: constants, relaxation time, averaging mode and
// plot files (at its graph temperature). kb is the band's copy of the
// constants; its Born group is filled here.
IbIntegrals ib_integrals(const KinRun& run, KinConstants& kb, const IbBandDescriptor& desc);

// The band's conductivity without field over the bins of a mobility grid
// (kinetics/mobility_spectrum.h): the carriers at the energy e from the
// nearer edge move with mu = e tau(e) / m_b; the lower half of the band (a <
// 0, the band's own carriers) goes into lower, the upper half (negative mass,
// hole-like against the band's carriers where irev251 reverses its Hall term)
// into upper, the part beyond the grid into outside. cond turns one unit of
// the zero-field integral into a conductivity (sT, the unit, fimbnd and the
// spin factor). kb is the band's copy of the constants, as for ib_integrals.
void ib_band_spectrum(const KinRun& run, KinConstants& kb, const IbBandDescriptor& desc,
                      const MobilityBins& bins, double cond, std::vector<double>& lower,
                      std::vector<double>& upper, double& outside);

#endif  // KINETICS_IB_INTEGRALS_H_
