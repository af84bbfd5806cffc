#include "solver/neutrality.h"

#include <cmath>

#include "common/console.h"
#include "common/stop.h"
#include "kernels/extremum.h"
#include "solver/carriers.h"
#include "solver/dblband.h"
#include "solver/impband.h"
#include "solver/levels.h"
#include "solver/occupancy.h"

namespace {

const char kNoChargesMessage[] =
    " ***Stop! Zonfer: В цикле по re ABS(суммарная концентрация всех зарядов nsum_) < .01 ! ***\n";
const char kNoBracketMessage[] =
    " ***Stop! Zonfer: the charge balance keeps one sign from eta1=%-.5le to eta1=%-.5le;\n"
    " no Fermi level makes the sample neutral. Check the input! ***\n";
const char kNotANumberMessage[] =
    " ***Stop! Zonfer: the charge balance is not a number at eta1=%-.5le. Check the input! ***\n";
const char kBisectionFormat[] =
    "_fl_imp=%d eta1=%-.5le nc=%-.3le ph=%-.3le pd=%-.3le na=%-.3le gk=%-.4le\n";

// The free-carrier integrands use the conduction-band shape everywhere but in
// the plot of the conduction band.
constexpr int kConductionBandShape = 1;

// Bracketing moves eta1 by pri per evaluation. From a start value taken from
// the temperatures before, the balance changes sign within a few steps; but
// at a few kelvin the Fermi level of a wide-gap sample lies near a level deep
// in the gap, Eg/kT ~ 1e4 away (x = 0.6 at 1 K: 8700 kT), and that of a
// heavily doped sample far up in its band, and every step of a smeared
// sample costs nested integrals. After this many plain steps the step
// doubles with every further one: the balance is monotonic in eta1, so a wide
// bracket holds the one root as well as a narrow one, and bisection narrows it
// down within the tolerance all the same.
constexpr int kPlainBracketSteps = 200;
// Doubling 1100 times covers any range of doubles: past that the balance
// keeps one sign for every Fermi level, and the input is broken.
constexpr int kMaxBracketSteps = kPlainBracketSteps + 1100;

double bracket_step(double pri, int n) {
  if (n < kPlainBracketSteps) return pri;
  return std::ldexp(pri, n - kPlainBracketSteps + 1);
}
// Bisection halves the bracket; 2*Proc_eps_ is reached long before this.
constexpr int kMaxBisections = 400;

double carrier_balance(const SampleParams& p, const NumericContext& num, SolverState& st) {
  const CarrierIntegrals ci = carrier_integrals(st.band, p, num, st.eta1, st.met1, st.fl);
  st.nc = st.band.qmet32 * ci.I_e;
  st.ph = st.band.qm032 * ci.I_h;
  return st.nc - st.ph;
}

[[noreturn]] void stop_12(const char* fmt, double a = 0, double b = 0) {
  stop_printf(12, fmt, a, b);
}

}  // namespace

void fluct_update(const BandState& band, const SampleParams& p, double rdeb, Charged& ch,
                  Fluct& fl, double margin) {
  ch.nad12 = 0;
  ch.pdd12 = 0;
  ch.na = ch.nao + ch.nad11 + ch.nad12 + ch.nad2 + ch.nap1;
  ch.pd = ch.pdo + ch.pdd11 + ch.pdd12 + ch.pdd2 + ch.pdp1;
  fl.gamma_c = band.gamma_k * std::exp(-p.ao / (2.0 * rdeb));
  const double n_ch = ch.pdo + ch.pdd11 + ch.pdd12 + ch.nao + ch.nad11 + ch.nad12 +
                      2.0 * (ch.pdd2 + ch.nad2) + ch.pdp1 + ch.nap1;
  fl.gamma = fl.gamma_c * std::sqrt(n_ch * rdeb);
  fl.gk = fl.gamma / band.kt;
  fl.gnorm = std::sqrt(fl.gk) / 1.77245385090552;
  fl.gk6 = 6.0 * fl.gk;
  fl.gk6p34 = 6.0 * fl.gk + margin;
}

double charge_balance_at(const SampleParams& p, const NumericContext& num, double itol,
                         double tol_start, SolverState& st) {
  st.met1 = st.eta1 + st.band.bet1;
  band_occupation(st.band, p, st.fl, st.rb, num, st.eta1, st.met1, itol, st.ib, st.ch);
  ibcalc(st.band, p, st.lev, st.fl, num, tol_start, st.eta1, st.met1, itol, 0, st.db, st.ch);
  fluct_update(st.band, p, st.rdeb, st.ch, st.fl);
  const double free_balance = carrier_balance(p, num, st);
  return (st.ch.na - st.ch.pd) + free_balance;
}

void stldnp(const SampleParams& p, const NumericContext& num, const LoopState& loop,
            SolverState& st) {
  const BandState& band = st.band;
  if (loop.ieta == 0 && loop.iT >= 2) {
    const double r = loop.rdeb_slope * band.T + loop.rdeb_icpt;
    if (r > 0) st.rdeb = r;
  }
  levcalc(band, p, st.rdeb, st.lev);
  band_parameters(band, p, st.lev, st.ib);

  ReducedBands& rb = st.rb;
  rb.zw = st.ib.Ds1.w / band.kt;
  rb.zw_dp1 = st.ib.Dp1.w / band.kt;
  rb.zw_as1 = st.ib.As1.w / band.kt;
  rb.zw_ap1 = st.ib.Ap1.w / band.kt;
  rb.eb_ds1 = st.ib.Ds1.eb / band.kt;
  rb.eb_dp1 = st.ib.Dp1.eb / band.kt;
  rb.eb_as1 = st.ib.As1.eb / band.kt;
  rb.eb_ap1 = st.ib.Ap1.eb / band.kt;
  // How far each impurity band reaches into its free band (0 when it does not).
  rb.overlapds1_c = std::fmax(0.0, st.ib.Ds1.eb + st.ib.Ds1.w);
  rb.overlapdp1_c = std::fmax(0.0, st.ib.Dp1.eb + st.ib.Dp1.w);
  rb.overlapas1_v = std::fmax(0.0, st.ib.As1.w - st.ib.As1.eb);
  rb.overlapap1_v = std::fmax(0.0, st.ib.Ap1.w - st.ib.Ap1.eb);

  weights(band, p, st.lev, st.wts);

  // Start value of the Fermi level: the input guess at the first temperature,
  // the previous result nudged by 0.3 % at the second, the linear
  // extrapolation in T from the third on. Later screening steps go on from
  // where the previous one ended.
  if (loop.ieta == 0) {
    if (loop.iT == 0) {
      st.eta1 = p.etah;
    } else if (loop.iT == 1) {
      st.eta1 = st.eta1 >= 0 ? 0.997 * st.eta1 : 1.003 * st.eta1;
    } else {
      st.eta1 = loop.eta_slope * band.T + loop.eta_icpt;
    }
  }
  st.met1 = st.eta1 + band.bet1;

  if (loop.iT == 0 && loop.ieta == 0) {
    // Nothing is known about the charges yet: start from the level statistics
    // of isolated centers, and only then form the first smearing width.
    occupancy(p, st.wts, st.eta1, st.met1, st.ch);
    fluct_update(band, p, st.rdeb, st.ch, st.fl, 32.0);
    band_occupation(band, p, st.fl, st.rb, num, st.eta1, st.met1, p.rel1, st.ib, st.ch);
    ibcalc(band, p, st.lev, st.fl, num, 0.005, st.eta1, st.met1, p.rel1, 0, st.db, st.ch);
    fluct_update(band, p, st.rdeb, st.ch, st.fl);
  }
  band_occupation(band, p, st.fl, st.rb, num, st.eta1, st.met1, p.rel1, st.ib, st.ch);
  ibcalc(band, p, st.lev, st.fl, num, 0.001, st.eta1, st.met1, p.rel1, 0, st.db, st.ch);
  fluct_update(band, p, st.rdeb, st.ch, st.fl);
  st.f_00 = carrier_balance(p, num, st) + (st.ch.na - st.ch.pd);
}

void uen_solve(SampleParams& p, const NumericContext& num, SolverState& st) {
  // Bracketing: step down from the start value by pri while the balance is
  // positive, up while it is negative, until it changes sign.
  double eta_a = st.eta1, f_a = st.f_00;
  double eta_b = 0, f_b = 0;
  double step = p.pri;
  int dir = 0;
  bool exact_root = false;
  bool retried_zero = false;
  eta_b = eta_a - step;
  st.eta1 = eta_b;
  for (int n = 0;; ++n) {
    if (n >= kMaxBracketSteps || !std::isfinite(eta_b) || !std::isfinite(eta_a))
      stop_12(kNoBracketMessage, eta_a, eta_b);
    const double f = charge_balance_at(p, num, p.rele, p.rels, st);
    // No charge at all at this level: nothing to balance. A wide-gap sample
    // without centers still holds its intrinsic carriers, however few, down
    // to where both bands pass the 590 guard of their Fermi factors.
    if (st.ph + st.nc + st.ch.pd + st.ch.na == 0) stop_12(kNoChargesMessage);
    if (dir == -1) f_a = f;
    else f_b = f;
    if (f_b == 0) {
      // A balance of exactly zero one step below: look again 0.8 steps below
      // the same point. Zero there as well is a root in its own right (looking
      // again would give the same zero for ever).
      if (retried_zero) {
        exact_root = true;
        break;
      }
      retried_zero = true;
      step = 0.8 * p.pri;
      dir = 0;
      eta_b = eta_a - step;
      st.eta1 = eta_b;
      continue;
    }
    if (f_a / f_b < 0) break;
    if (f_b > 0) {
      retried_zero = false;
      eta_a = eta_b;
      f_a = f_b;
      dir = 1;
      step = p.pri;
      eta_b = eta_b - bracket_step(p.pri, n);
      st.eta1 = eta_b;
      continue;
    }
    if (f_a < 0) {
      retried_zero = false;
      dir = -1;
      eta_b = eta_a;
      f_b = f_a;
      eta_a = eta_a + bracket_step(p.pri, n);
      st.eta1 = eta_a;
      continue;
    }
    // The previous balance was exactly zero and this one is negative (or the
    // balance is not a number): evaluating the same point again would give the
    // same answer for ever.
    if (std::isnan(f)) stop_12(kNotANumberMessage, st.eta1);
    // The zero lies at eta_a; when the point just evaluated is the one below
    // it, the state is formed at the zero again, so that the solution is
    // the level that balances.
    if (st.eta1 != eta_a) {
      st.eta1 = eta_a;
      charge_balance_at(p, num, p.rele, p.rels, st);
    }
    exact_root = true;
    break;
  }

  if (!exact_root) {
    // Bisection of the bracket eta_b < eta_a.
    if (p.re == 0) p.re = 1e-9;
    const double rr = 1.0 / p.re;
    double f = f_b;
    bool done_at_point = false;
    for (int n = 0; n < kMaxBisections; ++n) {
      double relx = std::fabs(eta_a - eta_b);
      if (std::fabs(eta_b) > 0) relx /= std::fabs(eta_b);
      if (relx <= 2.0 * num.Proc_eps_) break;
      if (!st.literal_bisection && relx <= kFermiBracketRel) break;
      if (!(std::fabs(f) / rr > p.re || relx > p.e)) break;
      if (!st.quiet) con_printf(kBisectionFormat, kConductionBandShape, st.eta1, st.nc, st.ph, st.ch.pd,
                 st.ch.na, st.fl.gk);
      st.eta1 = (eta_b + eta_a) / 2.0;
      f = charge_balance_at(p, num, p.rele, p.rels, st);
      st.f_e = f;
      if (std::isnan(f)) stop_12(kNotANumberMessage, st.eta1);
      if (f == 0) {
        done_at_point = true;
        break;
      }
      if (f_a / f > 0) {
        eta_a = st.eta1;
        f_a = f;
      }
      if (f_a / f < 0) {
        eta_b = st.eta1;
        f_b = f;
      }
      if (f_a == 0) {
        done_at_point = true;
        break;
      }
    }
    if (!done_at_point) st.eta1 = (eta_a + eta_b) / 2.0;
  }

  st.met1 = st.eta1 + st.band.bet1;
  const Charged& ch = st.ch;
  if (!st.quiet) con_printf("\nn=%-.9le dsn1=%-.9le p=%-.9le pdp1=%-.9le pd=%-.9le\n", st.nc, st.ib.oDs1.n,
             st.ph, ch.pdp1, ch.pd);
  if (!st.quiet) con_printf("pdo=%-.9le pdd11=%-.8le pdd12=%-.8le pdd2=%-.8le\n", ch.pdo, ch.pdd11, ch.pdd12,
             ch.pdd2);
  if (!st.quiet) con_printf("nap1=%-.9le na=%-.9le\n", ch.nap1, ch.na);
  if (!st.quiet) con_printf("nao=%-.9le nad11=%-.8le nad12=%-.8le nad2=%-.8le\n", ch.nao, ch.nad11, ch.nad12,
             ch.nad2);

  // Positions of the maxima of the electron and hole integrands, shown in the
  // plot headers. The search interval is the single point 0, so the recorded
  // abscissae are 0; the one evaluation still stops the run on a not-a-number.
  IntegrandSettings es = electron_settings(st.band, p, num, st.fl, st.eta1);
  double x = 0;
  fextxm(0.0, 0.0, [&](double z) { return fnhg(es, z); }, 0.0, &x);
  st.MaxFnhg_cb = x;
  IntegrandSettings hs = es;
  hs.fer = -st.met1;
  hs.bnp = st.band.beta_lh;
  hs.bnp_gk = st.band.beta_lh * st.fl.gk;
  x = 0;
  fextxm(0.0, 0.0, [&](double z) { return fhole(hs, z); }, 0.0, &x);
  st.MaxTothol = x;
}
