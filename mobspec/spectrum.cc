#include "mobspec/spectrum.h"

#include <algorithm>
#include <cmath>

#include "mobspec/nnls.h"
#include "mobspec/normal_form.h"

namespace {

struct Solution {
  double t = 0, chi2 = 0, rough = 0;
  std::vector<double> x;
};

// One strength of Tikhonov smoothing: the non-negative minimiser,
// warm-started from the solution before.
struct TikhonovSolver {
  const NormalForm& p;
  std::vector<double> H, x;
  NnlsWork work;
  int solves = 0;

  explicit TikhonovSolver(const NormalForm& normal) : p(normal), H(normal.H0.size()) {}

  Solution at(double t) {
    const int n = p.n;
    const double lambda = t * p.scale;
    // A ridge far below any smoothing keeps the restricted matrices positive
    // definite to working precision; it changes no result at the strengths used.
    const double ridge = 1e-13 * p.mean_diag;
    for (size_t i = 0; i < H.size(); ++i) H[i] = p.H0[i] + lambda * p.R[i];
    for (int i = 0; i < n; ++i) H[static_cast<size_t>(i) * n + i] += ridge;
    nnls(H, p.g, n, x, work);
    ++solves;
    return {t, chi2_of(p, x), roughness_of(p, x), x};
  }
};

// The strengths scanned: t = 10^(kLogTLo + i kLogTStep).
constexpr double kLogTLo = -12.0, kLogTHi = 2.0, kLogTStep = 0.25;

double l_curve_corner(const std::vector<Solution>& s) {
  const int n = static_cast<int>(s.size());
  double best_k = -1e300, best_t = s[n / 2].t;
  std::vector<double> rho(n), eta(n);
  for (int i = 0; i < n; ++i) {
    rho[i] = 0.5 * std::log(std::max(s[i].chi2, 1e-300));
    eta[i] = 0.5 * std::log(std::max(s[i].rough, 1e-300));
  }
  for (int i = 1; i + 1 < n; ++i) {
    const double r1 = (rho[i + 1] - rho[i - 1]) / 2, e1 = (eta[i + 1] - eta[i - 1]) / 2;
    const double r2 = rho[i + 1] - 2 * rho[i] + rho[i - 1], e2 = eta[i + 1] - 2 * eta[i] + eta[i - 1];
    const double den = std::pow(r1 * r1 + e1 * e1, 1.5);
    if (!(den > 0)) continue;
    const double kappa = (r1 * e2 - r2 * e1) / den;
    if (kappa > best_k) best_k = kappa, best_t = s[i].t;
  }
  return best_t;
}

}  // namespace

double Spectrum::total() const {
  double s = 0;
  for (double v : electrons) s += v;
  for (double v : holes) s += v;
  return s;
}

const char* rule_name(StrengthRule rule) {
  return rule == StrengthRule::discrepancy ? "discrepancy principle" : "L-curve corner";
}


namespace {

// Scans the strengths from the strongest down (each solution starts from the
// smoother one before it) and picks one by the rule.
template <class Solver>
Solution choose_strength(Solver& solver, StrengthRule rule, int data, Spectrum& out) {
  std::vector<Solution> scan;
  for (double e = kLogTHi; e >= kLogTLo - 1e-9; e -= kLogTStep)
    scan.push_back(solver.at(std::pow(10.0, e)));
  std::reverse(scan.begin(), scan.end());  // increasing t
  if (rule == StrengthRule::lcurve) return solver.at(l_curve_corner(scan));
  // The best fit the grid allows scatters by sqrt(2 N) about its mean: the
  // target is N, or one such step above the least smoothing's chi^2 where
  // that already exceeds N, so data a little rougher than stated are still
  // smoothed. Far above (3 steps) the deviations are called too small.
  const double step = std::sqrt(2.0 * data);
  out.too_rough = scan.front().chi2 > data + 3.0 * step;
  const double target = std::max<double>(data, scan.front().chi2 + step);
  if (scan.back().chi2 < target) {
    out.too_smooth = true;
    return scan.back();
  }
  size_t i = 1;
  while (scan[i].chi2 < target) ++i;
  double lo = std::log(scan[i - 1].t), hi = std::log(scan[i].t);
  Solution chosen = solver.at(scan[i].t);
  // chi^2 grows with t: bisection in ln t to 2 % of t, keeping the
  // smoother side (chi^2 >= 2K).
  while (hi - lo > 0.02) {
    const double mid = 0.5 * (lo + hi);
    Solution s = solver.at(std::exp(mid));
    if (s.chi2 < target) {
      lo = mid;
    } else {
      hi = mid;
      chosen = std::move(s);
    }
  }
  return chosen;
}

}  // namespace

Spectrum regularised_spectrum(const TensorSweep& sweep, const SpectrumOptions& options) {
  Spectrum out;
  out.grid = options.grid;
  out.weighted = sweep.has_deviations();
  out.rule = out.weighted ? options.rule : StrengthRule::lcurve;
  const NormalForm p = normal_form(sweep, options.grid);
  out.data = 2 * p.K;
  TikhonovSolver solver(p);
  const Solution chosen = choose_strength(solver, out.rule, out.data, out);
  out.solves = solver.solves;
  out.t = chosen.t;
  out.chi2 = chosen.chi2;
  const int m = p.m;
  out.electrons.assign(chosen.x.begin(), chosen.x.begin() + m);
  out.holes.assign(chosen.x.begin() + m, chosen.x.end());
  out.fit_xx.resize(p.K), out.fit_xy.resize(p.K);
  for (int k = 0; k < p.K; ++k) {
    double xx = 0, xy = 0;
    for (int j = 0; j < m; ++j) {
      const double beta = out.grid[j] * kMuBPerCm2 * sweep.points[k].B;
      const double f = 1.0 / (1.0 + beta * beta);
      xx += (out.electrons[j] + out.holes[j]) * f;
      xy += (out.holes[j] - out.electrons[j]) * beta * f;
    }
    out.fit_xx[k] = xx, out.fit_xy[k] = xy;
  }
  return out;
}
