#include "mobspec/carrier_fit.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Dense>
#include <ceres/ceres.h>

#include "common/text.h"
#include "mobspec/grid.h"

namespace {

// The weighted residuals of the whole sweep for carriers of fixed signs,
// with their analytic derivatives in ln s and ln mu:
//   d xx / d ln s = s f,               d xx / d ln mu = -2 s beta^2 f^2,
//   d xy / d ln s = +-s beta f,        d xy / d ln mu = +-s beta f^2 (1 - beta^2),
// f = 1 / (1 + beta^2), beta = mu B.
class SweepCost final : public ceres::CostFunction {
 public:
  SweepCost(const TensorSweep& sweep, const std::vector<int>& signs,
            const std::vector<double>& wxx, const std::vector<double>& wxy)
      : sweep_(sweep), signs_(signs), wxx_(wxx), wxy_(wxy) {
    set_num_residuals(2 * static_cast<int>(sweep.points.size()));
    mutable_parameter_block_sizes()->push_back(2 * static_cast<int>(signs.size()));
  }

  bool Evaluate(double const* const* params, double* res, double** jac) const override {
    const int K = static_cast<int>(sweep_.points.size());
    const int C = static_cast<int>(signs_.size());
    const double* p = params[0];
    for (int k = 0; k < K; ++k) {
      const TensorPoint& pt = sweep_.points[k];
      double xx = 0, xy = 0;
      for (int c = 0; c < C; ++c) {
        const double s = std::exp(p[2 * c]), mu = std::exp(p[2 * c + 1]);
        const double beta = mu * kMuBPerCm2 * pt.B, f = 1.0 / (1.0 + beta * beta);
        xx += s * f;
        xy += signs_[c] * s * beta * f;
        if (jac && jac[0]) {
          double* jx = jac[0] + static_cast<size_t>(k) * 2 * C;
          double* jy = jac[0] + static_cast<size_t>(K + k) * 2 * C;
          jx[2 * c] = s * f * wxx_[k];
          jx[2 * c + 1] = -2.0 * s * beta * beta * f * f * wxx_[k];
          jy[2 * c] = signs_[c] * s * beta * f * wxy_[k];
          jy[2 * c + 1] = signs_[c] * s * beta * f * f * (1.0 - beta * beta) * wxy_[k];
        }
      }
      res[k] = (xx - pt.sigma_xx) * wxx_[k];
      res[K + k] = (xy - pt.sigma_xy) * wxy_[k];
    }
    return true;
  }

 private:
  const TensorSweep& sweep_;
  const std::vector<int>& signs_;
  const std::vector<double>& wxx_;
  const std::vector<double>& wxy_;
};

struct Attempt {
  std::vector<double> p;  // ln s, ln mu per carrier
  std::vector<int> signs;
  Eigen::MatrixXd cov;
  double chi2 = 0;
  bool converged = false;
  std::vector<double> res;
};

Attempt fit_once(const TensorSweep& sweep, std::vector<int> signs, std::vector<double> p,
                 const std::vector<double>& wxx, const std::vector<double>& wxy, double mu_lo,
                 double mu_hi, double total) {
  Attempt a;
  a.signs = std::move(signs);
  a.p = std::move(p);
  const int C = static_cast<int>(a.signs.size());
  const int K = static_cast<int>(sweep.points.size());
  ceres::Problem::Options popt;
  popt.cost_function_ownership = ceres::TAKE_OWNERSHIP;
  ceres::Problem problem(popt);
  auto* cost = new SweepCost(sweep, a.signs, wxx, wxy);
  problem.AddResidualBlock(cost, nullptr, a.p.data());
  for (int c = 0; c < C; ++c) {
    problem.SetParameterLowerBound(a.p.data(), 2 * c, std::log(total * 1e-9));
    problem.SetParameterUpperBound(a.p.data(), 2 * c, std::log(total * 10.0));
    problem.SetParameterLowerBound(a.p.data(), 2 * c + 1, std::log(mu_lo));
    problem.SetParameterUpperBound(a.p.data(), 2 * c + 1, std::log(mu_hi));
  }
  ceres::Solver::Options opt;
  opt.linear_solver_type = ceres::DENSE_QR;
  opt.max_num_iterations = 200;
  opt.function_tolerance = 1e-14;
  opt.gradient_tolerance = 1e-14;
  opt.parameter_tolerance = 1e-12;
  opt.num_threads = 1;
  opt.logging_type = ceres::SILENT;
  ceres::Solver::Summary summary;
  ceres::Solve(opt, &problem, &summary);
  a.converged = summary.termination_type == ceres::CONVERGENCE;
  // Residuals and Jacobian at the minimum for chi^2 and the covariance.
  a.res.assign(2 * K, 0.0);
  std::vector<double> J(static_cast<size_t>(2 * K) * 2 * C);
  const double* params[1] = {a.p.data()};
  double* jac[1] = {J.data()};
  cost->Evaluate(params, a.res.data(), jac);
  for (double r : a.res) a.chi2 += r * r;
  Eigen::Map<Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>> Jm(
      J.data(), 2 * K, 2 * C);
  const Eigen::MatrixXd JtJ = Jm.transpose() * Jm;
  // Pseudo-inverse: a direction the data do not fix shows as a huge error,
  // not as a failure.
  Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eig(JtJ);
  const Eigen::VectorXd lam = eig.eigenvalues();
  const double top = lam.maxCoeff();
  Eigen::VectorXd inv(lam.size());
  for (int i = 0; i < lam.size(); ++i) inv(i) = lam(i) > top * 1e-14 ? 1.0 / lam(i) : 1e30;
  a.cov = eig.eigenvectors() * inv.asDiagonal() * eig.eigenvectors().transpose();
  return a;
}

// The data of a fit: weights and the bounds of the parameters.
struct FitFrame {
  const TensorSweep& sweep;
  std::vector<double> wxx, wxy;
  bool weighted = false;
  double mu_lo = 0, mu_hi = 0, total = 0;
};

// Fits, then merges carriers of one sign that came together and drops a
// carrier the data do not fix, refitting after each, until neither applies.
Attempt settle(const FitFrame& f, std::vector<int> signs, std::vector<double> p,
               std::vector<std::string>& notes) {
  const int K = static_cast<int>(f.sweep.points.size());
  for (;;) {
    Attempt a = fit_once(f.sweep, signs, p, f.wxx, f.wxy, f.mu_lo, f.mu_hi, f.total);
    const int C = static_cast<int>(a.signs.size());
    if (C <= 1) return a;
    const double scale = f.weighted ? 1.0 : a.chi2 / std::max(1, 2 * K - 2 * C);
    // Merge the closest pair of one sign within kMergeRatio.
    int mi = -1, mj = -1;
    double closest = std::log(kMergeRatio);
    for (int i = 0; i < C; ++i)
      for (int j = i + 1; j < C; ++j)
        if (a.signs[i] == a.signs[j] && std::fabs(a.p[2 * i + 1] - a.p[2 * j + 1]) < closest)
          closest = std::fabs(a.p[2 * i + 1] - a.p[2 * j + 1]), mi = i, mj = j;
    if (mi >= 0) {
      const double si = std::exp(a.p[2 * mi]), sj = std::exp(a.p[2 * mj]);
      const double lmu = (si * a.p[2 * mi + 1] + sj * a.p[2 * mj + 1]) / (si + sj);
      notes.push_back(str_printf(
          "two %s at %.4g and %.4g cm^2/(V s) merged into one: the sweep sees one carrier",
          a.signs[mi] < 0 ? "electron carriers" : "hole carriers", std::exp(a.p[2 * mi + 1]),
          std::exp(a.p[2 * mj + 1])));
      a.p[2 * mi] = std::log(si + sj), a.p[2 * mi + 1] = lmu;
      a.p.erase(a.p.begin() + 2 * mj, a.p.begin() + 2 * mj + 2);
      a.signs.erase(a.signs.begin() + mj);
      signs = a.signs, p = a.p;
      continue;
    }
    // A carrier that ran to an end of the grid stands for what no carrier of
    // the grid explains (a part of the data that is no Drude carrier): drop it.
    int edge = -1;
    for (int i = 0; i < C; ++i)
      if (std::fabs(a.p[2 * i + 1] - std::log(f.mu_lo)) < 1e-6 ||
          std::fabs(a.p[2 * i + 1] - std::log(f.mu_hi)) < 1e-6)
        edge = i;
    // Else the least determined carrier whose conductivity the data do not fix.
    int worst = -1;
    double worst_err = kMaxRelativeError;
    for (int i = 0; i < C; ++i) {
      const double rel = std::sqrt(std::max(0.0, a.cov(2 * i, 2 * i) * scale));
      if (rel > worst_err) worst_err = rel, worst = i;
    }
    if (edge >= 0) {
      worst = edge;
      notes.push_back(str_printf("the %s dropped: it ran to the end of the grid, %.4g cm^2/(V s)",
                                 a.signs[edge] < 0 ? "electron carrier" : "hole carrier",
                                 std::exp(a.p[2 * edge + 1])));
    } else if (worst < 0) {
      return a;
    } else {
      notes.push_back(str_printf(
          "the %s at %.4g cm^2/(V s) dropped: the sweep does not fix its conductivity "
          "(relative error %.3g)",
          a.signs[worst] < 0 ? "electron carrier" : "hole carrier",
          std::exp(a.p[2 * worst + 1]), worst_err));
    }
    a.p.erase(a.p.begin() + 2 * worst, a.p.begin() + 2 * worst + 2);
    a.signs.erase(a.signs.begin() + worst);
    signs = a.signs, p = a.p;
  }
}

// chi^2 far above its degrees of freedom: a model that misses the data.
bool misfit(double chi2, int dof) { return chi2 > dof + 5.0 * std::sqrt(2.0 * dof); }

}  // namespace

CarrierFit fit_carriers(const TensorSweep& sweep, const std::vector<Peak>& peaks, double mu_lo,
                        double mu_hi) {
  CarrierFit out;
  const int K = static_cast<int>(sweep.points.size());
  FitFrame f{sweep, std::vector<double>(K), std::vector<double>(K), sweep.has_deviations(),
             mu_lo, mu_hi, 0.0};
  for (int k = 0; k < K; ++k) {
    const TensorPoint& pt = sweep.points[k];
    const double mag = std::hypot(pt.sigma_xx, pt.sigma_xy);
    f.wxx[k] = 1.0 / (f.weighted ? pt.dsigma_xx : mag);
    f.wxy[k] = 1.0 / (f.weighted ? pt.dsigma_xy : mag);
    f.total = std::max(f.total, pt.sigma_xx);
  }
  std::vector<int> signs;
  std::vector<double> p;
  for (const Peak& pk : peaks) {
    signs.push_back(pk.sign);
    p.push_back(std::log(pk.sigma));
    p.push_back(std::log(std::clamp(pk.mu, mu_lo, mu_hi)));
    f.total = std::max(f.total, pk.sigma);
  }
  if (signs.empty()) {
    out.converged = true;
    out.fit_xx.assign(K, 0.0), out.fit_xy.assign(K, 0.0);
    for (int k = 0; k < K; ++k)
      out.chi2 += std::pow(sweep.points[k].sigma_xx * f.wxx[k], 2) +
                  std::pow(sweep.points[k].sigma_xy * f.wxy[k], 2);
    out.dof = 2 * K;
    return out;
  }
  Attempt a = settle(f, signs, p, out.notes);
  // Smoothing joins carriers closer than the noise lets it part (two
  // species at a mobility ratio of 2 under 1 % noise show as one peak). Where
  // the data have standard deviations and the fit misses them, each carrier
  // in turn is split in two (a factor of 1.5 either side, half the
  // conductivity each); the best split that survives the merge and drop
  // rules and lowers chi^2 by more than 25 (five standard deviations for
  // the two added parameters) is kept, and the search repeats.
  while (f.weighted && misfit(a.chi2, 2 * K - static_cast<int>(a.p.size())) &&
         static_cast<int>(a.signs.size()) < kMaxCarriers) {
    const int C = static_cast<int>(a.signs.size());
    Attempt best;
    std::vector<std::string> best_notes;
    best.chi2 = a.chi2 - 25.0;
    bool found = false;
    for (int i = 0; i < C; ++i) {
      std::vector<int> sg = a.signs;
      std::vector<double> pp = a.p;
      const double ls = pp[2 * i] - std::log(2.0), lm = pp[2 * i + 1];
      pp[2 * i] = ls, pp[2 * i + 1] = lm - std::log(1.5);
      sg.push_back(sg[i]);
      pp.push_back(ls), pp.push_back(lm + std::log(1.5));
      std::vector<std::string> notes;
      Attempt t = settle(f, sg, pp, notes);
      if (static_cast<int>(t.signs.size()) > C && t.chi2 < best.chi2) {
        best = t, best_notes = notes, found = true;
        best_notes.insert(best_notes.begin(),
                          str_printf("the %s at %.4g cm^2/(V s) split in two: one carrier leaves "
                                     "chi^2 = %.4g, two %.4g",
                                     a.signs[i] < 0 ? "electron carrier" : "hole carrier",
                                     std::exp(lm), a.chi2, t.chi2));
      }
    }
    if (!found) break;
    a = best;
    out.notes.insert(out.notes.end(), best_notes.begin(), best_notes.end());
  }
  const int C = static_cast<int>(a.signs.size());
  const double scale = f.weighted ? 1.0 : a.chi2 / std::max(1, 2 * K - 2 * C);
  out.errors_scaled = !f.weighted;
  const double B_max = sweep.B_max();
  for (int i = 0; i < C; ++i) {
    FittedCarrier fc;
    fc.c.sign = a.signs[i];
    fc.c.sigma = std::exp(a.p[2 * i]);
    fc.c.mu = std::exp(a.p[2 * i + 1]);
    fc.n = carrier_density(fc.c);
    const double vs = a.cov(2 * i, 2 * i) * scale, vm = a.cov(2 * i + 1, 2 * i + 1) * scale;
    const double vsm = a.cov(2 * i, 2 * i + 1) * scale;
    fc.dsigma = fc.c.sigma * std::sqrt(std::max(0.0, vs));
    fc.dmu = fc.c.mu * std::sqrt(std::max(0.0, vm));
    fc.dn = fc.n * std::sqrt(std::max(0.0, vs + vm - 2 * vsm));
    fc.visible = visible(fc.c.mu, B_max);
    out.carriers.push_back(fc);
  }
  out.chi2 = a.chi2;
  out.dof = 2 * K - 2 * C;
  out.converged = a.converged;
  std::stable_sort(out.carriers.begin(), out.carriers.end(),
                   [](const FittedCarrier& x, const FittedCarrier& y) {
                     return x.c.sign != y.c.sign ? x.c.sign < y.c.sign : x.c.mu < y.c.mu;
                   });
  out.fit_xx.resize(K), out.fit_xy.resize(K);
  std::vector<Carrier> cs;
  for (const FittedCarrier& f : out.carriers) cs.push_back(f.c);
  for (int k = 0; k < K; ++k) drude_tensor(cs, sweep.points[k].B, out.fit_xx[k], out.fit_xy[k]);
  return out;
}
