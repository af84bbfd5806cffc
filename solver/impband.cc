#include "solver/impband.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/console.h"
#include "common/drive.h"
#include "common/stop.h"
#include "kernels/cube_root.h"
#include "kernels/extremum.h"
#include "kernels/quadrature.h"
#include "solver/impband_plot.h"
#include "solver/plot_output.h"

BandGeom band_geometry(double N, double E, double r, double m0) {
  // Isolated centers: the level itself, a flat band of practically infinite mass.
  BandGeom g;
  g.eb = E;
  g.w = 0.0;
  g.mb = m0 * 1e11;
  if (N > 0.0) {
    const double Nc3 = cube_root(N);
    // l: Bohr radius over the Wigner-Seitz radius of the centers,
    // (4*pi/3)^(1/3) = 1.611991954.
    const double l = 1.611991954 * Nc3 * r;
    const double f = l >= 0.5 ? 3.0 * l + 0.12 : 1.24 * l + 1.0;
    if (l >= 0.001) {
      g.eb = f * E;
      const double u = 1.0 / l;
      const double u2 = u * u;
      g.mb = (1.0 + 0.006 * u2 + 0.001 * u2 * u + 0.002 * u2 * u2 * u) * m0;
      g.w = 7.292900163e-15 * Nc3 * Nc3 / g.mb;
    }
  }
  return g;
}

void band_parameters(const BandState& band, const SampleParams& p, const Levels& lev,
                     ImpBands& ib) {
  // Above the Mott density only the share bDs (bAs) of the shallow centers
  // keeps localized states: the band is the band of those centers, its width
  // and depth set by their spacing, its states as many as they are. So the
  // band and its kinetic coefficients fade out together as the centers merge
  // into the free band.
  const double Dsb = p.Ds * band.bDs, Asb = p.As * band.bAs;
  ib.Ds1 = band_geometry(Dsb, lev.e1Ds, lev.rDs1, band.meo);
  ib.Ds2 = band_geometry(Dsb, lev.e2Ds, lev.rDs2, band.meo);
  ib.As1 = band_geometry(Asb, lev.e1As, lev.rAs1, p.mhh);
  ib.As2 = band_geometry(Asb, lev.e2As, lev.rAs2, p.mhh);
  ib.Dp1 = band_geometry(p.Dp1, lev.eDp1, lev.rDp1, band.meo);
  ib.Ap1 = band_geometry(p.Ap1, lev.eAp1, lev.rAp1, p.mhh);
}

namespace {

constexpr double kExpCut = 590.0;          // larger exponent arguments count as 0
constexpr double kSupportFloor = 1e-70;    // band integrand below this is outside the support
constexpr double kPi = 3.141592653589793;

// One band as the occupation sees it; energies in units of kT.
struct BandInput {
  double N = 0;     // concentration of the centers, cm-3
  double g = 0;     // degeneracy of the level
  double zw = 0;    // width
  double zb = 0;    // bottom, counted into the free band (< 0 inside the gap)
  double ovk = 0;   // overlap with the free band
  double s = 0;     // fraction that places the mobility edges
  double eta = 0;   // Fermi level of the carriers that fill the band
};

// Settings shared by the four bands of one pass.
struct PassSettings {
  double gk = 0, gk_limit = 0, zw_limit = 0;
  double gs = 1;    // spin factor of the density of states
  double tol = 0, abserr = 0;
  bool final_pass = false;
  // Evaluate the band integrand at every point the walks and integrals name,
  // without the shortcuts that leave the values as they are.
  bool literal = false;
};

// Parts of the band that lie below the free-band edge (SN) and above it (Ov),
// from the unsmeared semi-elliptic density of states.
void overlap_diagnostics(const BandInput& in, const PassSettings& ps, BandOcc& o) {
  const double N = in.N, zb = in.zb, zw = in.zw, h = zw / 2.0, gs = ps.gs;
  if (zb == 0.0) {
    o.Ov = N;
    o.SN = 0.0;
    return;
  }
  if (zw <= -zb) {
    o.SN = N;
    o.Ov = 0.0;
    return;
  }
  const double Cn = N * 0.75 / (h * std::sqrt(h));
  const double upper = h - in.ovk;  // the free-band edge, from the band middle
  auto T1 = [&](double x) {
    if (x > upper) return 0.0;
    if (-h <= x && x <= 0.0) return gs * std::sqrt(x + h);
    if (0.0 < x && x <= h) return gs * std::sqrt(h - x);
    return 0.0;
  };
  const double Bt = std::max(0.0, 2.0 * h + zb);  // band top above the free-band edge
  auto T2 = [&](double x) {
    if (x < 1e-9) return 0.0;
    if (Bt == 0.0 || x >= Bt) return 0.0;
    if (0.0 < x && x < zb + h) return gs * std::sqrt(x - zb);
    if (zb + h <= x && x <= 2.0 * h - zb) return gs * std::sqrt(Bt - x);
    return 0.0;
  };
  o.SN = std::clamp(Cn * Quanc8(T1, -h, upper, ps.tol, ps.abserr), 0.0, N);
  o.Ov = std::clamp(Cn * Quanc8(T2, 0.0, zw + zb, ps.tol, ps.abserr), 0.0, N);
}

// Fills the rows of the plot file from the band integrand B over [lo, hi].
template <class BandIntegrand>
void sample_plot(BandIntegrand& B, double lo, double hi, double h, double e0, double gs,
                 FimpusPlot& plot) {
  const double k = (hi - lo) / kFimpusSteps;
  int rows = 0;
  // The rows advance by adding the step to a running value, as the other plot
  // files of the solver do.
  double z = lo;
  while (rows < kFimpusMaxRows) {
    z += k;
    if (!(z <= hi + k)) break;
    double f0 = 0.0;
    if (z - e0 <= kExpCut) {
      // fimpus0: what B becomes without the fluctuations - the bare
      // semi-elliptic density of states sqrt(h - |z|) of the band at the row's
      // energy (z counted from the band middle in units of kT, as in B; zero
      // outside the band, doubled when both spin states count), times the same
      // Fermi factor. It is meant for comparing the shapes of the two curves,
      // not their normalisations.
      double dos = 0.0;
      if (-h <= z && z <= 0.0) dos = std::sqrt(h + z);
      else if (0.0 <= z && z <= h) dos = std::sqrt(h - z);
      f0 = gs * dos / (std::exp(z - e0) + 1.0);
    }
    plot.z[rows] = z;
    plot.fimpus[rows] = B(z);
    plot.fimpus0[rows] = f0;
    ++rows;
  }
  plot.rows = rows;
}

// Values of the band integrand already known at a few points of one call
// (the ends the support walks found, the peak, the break points that two
// neighbouring integrals share), so that no point is evaluated twice. The
// integrand is a fixed function within the call: a value looked up is the
// value that evaluating it again would give.
struct KnownPoints {
  static constexpr int kSize = 16;
  double z[kSize];
  double v[kSize];
  int n = 0;
  bool find(double at, double& value) const {
    for (int i = 0; i < n; ++i) {
      if (z[i] == at) {
        value = v[i];
        return true;
      }
    }
    return false;
  }
  void add(double at, double value) {
    if (n == kSize) return;
    z[n] = at;
    v[n] = value;
    ++n;
  }
};

// A bound above which the computed band integrand cannot lie, as a natural
// logarithm, for the support walks: there B is evaluated only where the bound
// does not already show it below the floor, and the walk ends at the same
// point. The computed Dz is an 8-panel Newton-Cotes sum over [a, b] with its
// Richardson correction; the absolute weights of that rule sum to 1.452 times
// its width, so it stays below 1.46 (b - a) times the largest integrand value,
// and exp(-t^2) sqrt(hq - |t - x|) <= exp(-tmin^2) sqrt(hq) with tmin the
// smallest |t| on [a, b]. The Fermi factor is below exp(-max(z - e0, 0)).
// The factor 4 and the margin of one unit in the logarithm leave room for the
// rounding of every step. Returns +infinity where no bound is known (and a
// not-a-number stays one), so that B is then evaluated.
struct SupportBound {
  double gk = 1, hq = 0, e0 = 0, tcut = 0;
  double log_scale = 0;  // log(4 gs min(2 hq, 2 tcut) sqrt(hq))

  double log_bound(double z) const {
    const double x = z / gk;
    const double a = std::max(x - hq, -tcut);
    const double b = std::min(x + hq, tcut);
    if (!(a < b)) return -HUGE_VAL;  // Dz is 0 here
    double t2 = 0.0;
    if (a > 0.0) t2 = a * a;
    else if (b < 0.0) t2 = b * b;
    return log_scale - t2 - std::max(z - e0, 0.0);
  }
  // True when B(z) is surely not above the floor.
  bool below(double z, double log_floor) const { return log_bound(z) < log_floor - 1.0; }
};

// Carriers in the smeared band (sum of the four parts, not yet limited).
// Fills the parts of o; plot (band Ds1 at the plot temperature only) receives
// the rows of the plot file.
double smeared_band(const BandInput& in, const PassSettings& ps, BandOcc& o,
                    FimpusPlot* plot) {
  const double gk = ps.gk, tol = ps.tol, abserr = ps.abserr, gs = ps.gs;
  const double h = in.zw / 2.0;
  const double hq = in.zw / gk / 2.0;
  const double L = h + (in.s + 0.67) * gk;  // mobility edges at -L and +L
  const double e0 = in.eta - (h + in.zb);   // Fermi level from the band middle
  const double D = h > 0.0 ? std::sqrt(gk / h) * 0.4231421877 * in.N / h : 0.0;

  // Smeared density of states at z: the semi-elliptic band of reduced half
  // width hq folded with the Gaussian of the potential fluctuations, in units
  // of gk. The Gaussian is cut at t^2 = 590, so only that part of the band
  // interval is integrated; a wide band (hq >> 1) would otherwise let the
  // first panels of the integrator step over the Gaussian altogether.
  const double tcut = std::sqrt(kExpCut);
  auto Dz = [&](double z) {
    const double x = z / gk;
    const double a = std::max(x - hq, -tcut);
    const double b = std::min(x + hq, tcut);
    if (!(a < b)) return 0.0;
    auto inner = [&](double t) {
      const double t2 = t * t;
      if (t2 > kExpCut) return 0.0;
      const double d = hq - std::fabs(t - x);
      return d > 0.0 ? std::exp(-t2) * std::sqrt(d) : 0.0;
    };
    return gs * Quanc8(inner, a, b, tol, abserr);
  };
  // Band integrand: density of states times the Fermi factor.
  auto B = [&](double z) {
    if (z - e0 > kExpCut) return 0.0;
    return Dz(z) / (std::exp(z - e0) + 1.0);
  };
  // Integrals of B: their ends take known values and make theirs known.
  KnownPoints known;
  double end_a = 0.0, end_b = 0.0;
  auto Bk = [&](double z) {
    double v;
    if (known.find(z, v)) return v;
    v = B(z);
    if (z == end_a || z == end_b) known.add(z, v);
    return v;
  };
  auto I = [&](double a, double b) {
    if (ps.literal) return Quanc8(B, a, b, tol, abserr);
    end_a = a;
    end_b = b;
    return Quanc8(Bk, a, b, tol, abserr);
  };
  SupportBound bound;
  bound.gk = gk;
  bound.hq = hq;
  bound.e0 = e0;
  bound.tcut = tcut;
  bound.log_scale = std::log(4.0 * gs * std::min(2.0 * hq, 2.0 * tcut) * std::sqrt(hq));
  const double log_floor = std::log(kSupportFloor);
  // B above the floor at z; evaluated only where the bound leaves it open.
  // The end a walk stops at keeps its value for the integrals.
  auto above_floor = [&](double z) {
    if (ps.literal) return B(z) > kSupportFloor;
    if (bound.below(z, log_floor)) return false;
    const double v = B(z);
    if (!(v > kSupportFloor)) return false;
    known.add(z, v);
    return true;
  };

  const double pad = ps.final_pass ? 10.0 : 18.0;
  const double lo0 = -L - pad, hi0 = L + pad;
  if (lo0 - e0 > 18.0) return 0.0;  // Fermi level far below the band: empty

  // Support of B: move both ends inwards to where B is not negligible.
  double lo = lo0, hi = hi0;
  {
    const double st = (hi0 - lo0) / 2025.0;
    bool found = false;
    for (int k = 0; k < 2023; ++k) {
      if (above_floor(lo)) {
        found = true;
        break;
      }
      lo += st;
    }
    if (!found) lo = hi0 - st;
    const double st2 = (hi0 - lo) / 2025.0;
    found = false;
    for (int k = 0; k < 2023 && hi - lo > st2; ++k) {
      if (above_floor(hi)) {
        found = true;
        break;
      }
      hi -= st2;
    }
    if (!found) {  // the ends met: keep the whole start range
      lo = lo0;
      hi = hi0;
    }
  }

  if (plot) {
    plot->e0 = e0;
    plot->L = L;
    sample_plot(B, lo, hi, h, e0, gs, *plot);
  }

  double lp = 0, mp = 0, mn = 0, ln = 0;
  if (ps.final_pass) {
    // Cut at the mobility edges only, every part in halves; a part that the
    // integrator makes negative holds nothing.
    const double m = (lo - L) / 2.0;
    lp = std::max(0.0, D * (I(lo, m) + I(m, -L)));
    mp = std::max(0.0, D * (I(-L, -L / 2.0) + I(-L / 2.0, 0.0)));
    mn = std::max(0.0, D * (I(0.0, L / 2.0) + I(L / 2.0, L)));
    ln = std::max(0.0, D * I(L, hi));
  } else {
    // The peak of B becomes a break point of the integration, so that the
    // integrator does not step over a narrow maximum.
    double zp = 0.0;
    const double bmax = fextxm(lo, hi, B, (hi - lo) / 1e5, &zp);
    if (!ps.literal) known.add(zp, bmax);
    if (!(bmax > 0.0)) {
      lo = lo0;
      hi = hi0;
      zp = 0.0;
    }
    if (zp < -L) {
      lp = I(lo, zp) + I(zp, -L);
      mp = I(-L, 0.0);
      mn = L > 0.0 ? I(0.0, L) : 0.0;
      ln = L < hi ? I(L, hi) : 0.0;
    } else if (zp < L) {
      lp = I(lo, -L);
      mp = I(-L, -L / 2.0) + I(-L / 2.0, 0.0);
      mn = L > 0.0 ? I(0.0, L / 2.0) + I(L / 2.0, L) : 0.0;
      ln = L < hi ? I(L, hi) : 0.0;
    } else {
      lp = I(lo, -L);
      mp = I(-L, 0.0);
      mn = L > 0.0 ? I(0.0, L) : 0.0;
      if (L >= hi) ln = 0.0;
      else if (hi > zp) ln = I(L, zp) + I(zp, hi);
      else ln = I(L, zp);
    }
    lp *= D;
    mp *= D;
    mn *= D;
    ln *= D;
  }
  o.lp = lp;
  o.mp = mp;
  o.mn = mn;
  o.ln = ln;
  return lp + mp + mn + ln;
}

// Carriers in a band without smearing: all states are mobile, those below the
// middle with positive mass, those above with negative mass.
double unsmeared_band(const BandInput& in, const PassSettings& ps, BandOcc& o) {
  const double h = in.zw / 2.0;
  const double b = in.eta - (h + in.zb);
  const double Cn = in.N * 0.75 / (h * std::sqrt(h));
  auto lower = [&](double x) {
    if (x - b > kExpCut) return 0.0;
    return std::sqrt(h + x) / (std::exp(x - b) + 1.0);
  };
  auto upper = [&](double x) {
    if (x - b > kExpCut) return 0.0;
    return std::sqrt(h - x) / (std::exp(x - b) + 1.0);
  };
  o.mp = ps.gs * Cn * Quanc8(lower, -h, 0.0, ps.tol, ps.abserr);
  o.mn = ps.gs * Cn * Quanc8(upper, 0.0, h, ps.tol, ps.abserr);
  return o.mp + o.mn;
}

// Carriers on a level too narrow to count as a band, with or without the
// Gaussian smearing of the fluctuations.
double single_level(const BandInput& in, const PassSettings& ps) {
  const double b = in.eta - (in.zw / 2.0 + in.zb);
  const double N = in.N, g = in.g, gk = ps.gk;
  if (gk > ps.gk_limit && gk > 0.0) {
    auto level = [&](double t) {
      const double t2 = t * t;
      const double a = t * gk - b;
      if (t2 > kExpCut || a > kExpCut) return 0.0;
      return std::exp(-t2) / (std::exp(a) + g);
    };
    const double sum = ps.final_pass
                           ? Quanc8(level, -28.0, 28.0, ps.tol, ps.abserr)
                           : Quanc8(level, -30.0, 0.0, ps.tol, ps.abserr) +
                                 Quanc8(level, 0.0, 30.0, ps.tol, ps.abserr);
    return N * g / std::sqrt(kPi) * sum;
  }
  if (b < -kExpCut) return 0.0;
  return N * g / (std::exp(-b) + g);
}

// Occupation of one band; returns the concentration of ionized centers.
double occupy_band(const BandInput& in, const PassSettings& ps, BandOcc& o, FimpusPlot* plot) {
  o = BandOcc{};
  const double N = in.N;
  // A band needs a positive width and, to be smeared, a positive smearing:
  // with zero limits a zero width or a zero gk would otherwise divide by 0.
  const bool wide = in.zw >= ps.zw_limit && in.zw > 0.0;
  const bool smeared = ps.gk > ps.gk_limit && ps.gk > 0.0;
  if (!wide) {
    const double n = single_level(in, ps);
    o.n = n;
    o.SN = N;
    o.Ov = 0.0;
    return N - n;
  }
  double n = 0.0;
  if (smeared) {
    overlap_diagnostics(in, ps, o);
    if (plot) {
      plot->SNt = o.SN;
      plot->zb = in.zb;
      plot->zw = in.zw;
    }
    n = smeared_band(in, ps, o, plot);
  } else {
    o.SN = N;
    o.Ov = 0.0;
    n = unsmeared_band(in, ps, o);
  }
  n = std::max(0.0, n);
  if (ps.gs == 2.0) {
    // Both spin states are counted: a full band holds 2N carriers, and each
    // center is neutral once it holds one of them.
    n = std::min(n, 2.0 * N);
    o.n = n;
    n /= 2.0;
  } else {
    n = std::min(n, N);
    o.n = n;
  }
  return std::clamp(N - n, 0.0, N);
}

void occupy_all(const BandState& band, const SampleParams& p, const ReducedBands& rb,
                double eta1, double met1, const PassSettings& ps,
                FimpusPlot* plot, ImpBands& ib, Charged& ch) {
  const double kt = band.kt;
  // Donor bands are counted into the conduction band with the electron Fermi
  // level; acceptor bands into the valence band: the hole Fermi level -met1
  // and the bottom -eb/kT.
  // The shallow bands hold only the centers that have not merged into the
  // free band (band.bDs, band.bAs of them); the merged ones are ionized.
  const double Dsb = p.Ds * band.bDs, Asb = p.As * band.bAs;
  const BandInput ds1{Dsb, p.gDo10, rb.zw, rb.eb_ds1, rb.overlapds1_c / kt, p.sDs1, eta1};
  const BandInput dp1{p.Dp1, p.gDp1, rb.zw_dp1, rb.eb_dp1, rb.overlapdp1_c / kt, p.sDp1, eta1};
  const BandInput as1{Asb, p.gAo10, rb.zw_as1, -rb.eb_as1, rb.overlapas1_v / kt, p.sAs1, -met1};
  const BandInput ap1{p.Ap1, p.gAp1, rb.zw_ap1, -rb.eb_ap1, rb.overlapap1_v / kt, p.sAp1, -met1};

  ch.pdo = (p.Ds - Dsb) + occupy_band(ds1, ps, ib.oDs1, plot);
  ch.pdp1 = occupy_band(dp1, ps, ib.oDp1, nullptr);
  ch.nao = (p.As - Asb) + occupy_band(as1, ps, ib.oAs1, nullptr);
  ch.nap1 = occupy_band(ap1, ps, ib.oAp1, nullptr);
  ib.pdorelx = ch.pdo;
  ib.pdp1relx = ch.pdp1;
  ib.naorelx = ch.nao;
  ib.nap1relx = ch.nap1;
}

PassSettings pass_settings(const SampleParams& p, const Fluct& fl, const NumericContext& ctx,
                           double tol, bool final_pass, bool literal = false) {
  PassSettings ps;
  ps.gk = fl.gk;
  ps.gk_limit = p.gDEF_gk_limit;
  ps.zw_limit = p.gDEF_zw_limit;
  ps.gs = p.ib_spin == 1 ? 2.0 : 1.0;
  ps.tol = tol;
  ps.abserr = ctx.abserr;
  ps.final_pass = final_pass;
  ps.literal = literal;
  return ps;
}

}  // namespace

void band_occupation(const BandState& band, const SampleParams& p, const Fluct& fl,
                     const ReducedBands& rb, const NumericContext& ctx, double eta1,
                     double met1, double tol, ImpBands& ib, Charged& ch) {
  const PassSettings ps = pass_settings(p, fl, ctx, tol, false);
  occupy_all(band, p, rb, eta1, met1, ps, nullptr, ib, ch);
}

void band_occupation_plot(const BandState& band, const SampleParams& p, const Fluct& fl,
                          const ReducedBands& rb, const NumericContext& ctx, double eta1,
                          double met1, double rele, double Tp, char drive, ImpBands& ib,
                          Charged& ch) {
  const PassSettings ps = pass_settings(p, fl, ctx, rele, true);
  if (!(Tp > 0.0 && band.T == Tp)) {
    occupy_all(band, p, rb, eta1, met1, ps, nullptr, ib, ch);
    return;
  }
  FimpusPlot plot;
  plot.T = band.T;
  plot.kT = band.kt;
  plot.Nt = p.Ds * band.bDs;
  plot.gk = fl.gk;
  occupy_all(band, p, rb, eta1, met1, ps, &plot, ib, ch);
  // Only the smeared path samples the band; a narrow or unsmeared Ds1 band
  // (or one far above the Fermi level) leaves no file.
  if (plot.rows > 0) {
    const std::string path = drive_path(drive, kFimpusFileName);
    if (!write_fimpus_plot(path, plot)) {
      const char letter[2] = {drive, '\0'};
      stop_printf(1, kPlotNotWrittenFormat, path.c_str(), letter);
    }
  }
}

namespace reference {

void band_occupation(const BandState& band, const SampleParams& p, const Fluct& fl,
                     const ReducedBands& rb, const NumericContext& ctx, double eta1,
                     double met1, double tol, bool final_pass, ImpBands& ib, Charged& ch) {
  const PassSettings ps = pass_settings(p, fl, ctx, tol, final_pass, true);
  occupy_all(band, p, rb, eta1, met1, ps, nullptr, ib, ch);
}

}  // namespace reference
