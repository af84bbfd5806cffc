#include "hallfit/fit_numerics.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Dense>

#include "common/text.h"
#include "hallfit/parallel.h"
#include "hallfit/residuals.h"

namespace {

constexpr double kLn10 = 2.302585092994046;

// The first difference step of a value: 0.1 % of the value (of the width of
// the range for a value near 0), and far above what the files keep.
double initial_step(const FitSetup& s, size_t j) {
  if (s.log_scale[j]) {
    const double res_u = s.resolution_relative[j] ? s.resolution[j] / kLn10 : 0;
    return std::fmax(1e-3, 100 * res_u);
  }
  const double v = std::fabs(s.start[j]);
  const double scale = std::fmax(v, 1e-3 * (s.hi[j] - s.lo[j]));
  const double res = s.resolution_relative[j] ? s.resolution[j] * v : s.resolution[j];
  return std::fmax(1e-3 * scale, 100 * res);
}

double largest_step(const FitSetup& s, size_t j) {
  if (s.log_scale[j]) return 0.05;
  return 0.05 * std::fmax(std::fabs(s.start[j]), 0.01 * (s.hi[j] - s.lo[j]));
}

ModelRun run_at(const BlockModel& b, std::vector<double> u) {
  ModelRun r;
  r.block = &b;
  r.u = std::move(u);
  return r;
}

}  // namespace

BlockModel::BlockModel(const FitSetup& setup, const FitModel& mdl) : s(setup), model(mdl) {
  hall_s = hall_scale(s.data);
  m = residual_count(s.data);
  n = static_cast<int>(s.start.size());
  for (size_t j = 0; j < s.start.size(); ++j) {
    lo_u.push_back(to_u(j, s.lo[j]));
    hi_u.push_back(to_u(j, s.hi[j]));
  }
  factors = residual_factors(s.data, hall_s, s.uncertainty, s.weight);
}

double BlockModel::to_u(size_t j, double v) const { return s.log_scale[j] ? std::log10(v) : v; }

double BlockModel::to_value(size_t j, double u) const {
  return s.log_scale[j] ? std::pow(10.0, u) : u;
}

std::vector<double> BlockModel::values_of(const double* u) const {
  std::vector<double> v(s.start.size());
  for (size_t j = 0; j < v.size(); ++j) v[j] = to_value(j, u[j]);
  return v;
}

bool BlockModel::inside(const double* u) const {
  for (size_t j = 0; j < s.start.size(); ++j)
    if (!(u[j] >= lo_u[j] && u[j] <= hi_u[j])) return false;
  return true;
}

bool BlockModel::residuals_at(const double* u, int threads, double* r,
                              std::vector<ComputedPoint>* c, std::string* why) const {
  if (!inside(u)) {
    if (why) *why = "outside the bounds";
    return false;
  }
  std::vector<ComputedPoint> pts;
  ++runs;
  bool ok = model.evaluate(values_of(u), threads, pts, why);
  if (ok && !compute_residuals(s.data, hall_s, pts, r)) {
    ok = false;
    if (why) *why = "a computed R_H or sigma is no positive finite number";
  }
  if (!ok) ++failures;
  if (ok)
    for (size_t i = 0; i < factors.size(); ++i) r[i] *= factors[i];
  if (ok && c) *c = pts;
  return ok;
}

void run_batch(std::vector<ModelRun>& batch, int threads) {
  const int tasks = static_cast<int>(batch.size());
  const int each = std::max(1, threads / std::max(tasks, 1));
  run_parallel(tasks, threads, [&](int t, int) {
    ModelRun& run = batch[t];
    run.r.assign(run.block->m, 0.0);
    run.ok = run.block->residuals_at(run.u.data(), each, run.r.data(), nullptr, nullptr);
  });
}

void add_jacobian_runs(const BlockModel& b, const std::vector<StepChoice>& steps, const double* u,
                       bool with_base, std::vector<ModelRun>& batch) {
  const int n = static_cast<int>(steps.size());
  for (int t = 0; t < 2 * n; ++t) {
    const int j = t / 2;
    std::vector<double> x(u, u + n);
    x[j] += (t % 2 == 0 ? 1 : -1) * steps[j].step;
    batch.push_back(run_at(b, std::move(x)));
  }
  if (with_base) batch.push_back(run_at(b, std::vector<double>(u, u + n)));
}

bool jacobian_from_runs(const std::vector<ModelRun>& batch, size_t first, const BlockModel& b,
                        const std::vector<StepChoice>& steps, bool with_base, double* r0,
                        double* jac) {
  const int n = static_cast<int>(steps.size());
  const int m = b.m;
  if (with_base) {
    const ModelRun& base = batch[first + 2 * n];
    if (!base.ok) return false;
    std::copy(base.r.begin(), base.r.end(), r0);
  }
  for (int j = 0; j < n; ++j) {
    const double h = steps[j].step;
    const ModelRun& plus = batch[first + 2 * j];
    const ModelRun& minus = batch[first + 2 * j + 1];
    for (int i = 0; i < m; ++i) {
      double d = 0;
      if (plus.ok && minus.ok)
        d = (plus.r[i] - minus.r[i]) / (2 * h);
      else if (plus.ok)
        d = (plus.r[i] - r0[i]) / h;
      else if (minus.ok)
        d = (r0[i] - minus.r[i]) / h;
      jac[i * n + j] = d;
    }
  }
  return true;
}

// The noise of the whole model against each value, from the sixth
// differences of its residuals over seven points spaced by the first step
// (a smooth model has sixth differences far below its noise; C(12,6) = 924
// turns them into the noise's standard deviation). The step is then raised
// until the noise spoils the difference by at most 1 %.
void add_probe_runs(const BlockModel& b, const std::vector<double>& u0,
                    std::vector<StepChoice>& steps, std::vector<ModelRun>& batch) {
  const int n = static_cast<int>(u0.size());
  steps.assign(n, StepChoice());
  for (int j = 0; j < n; ++j) steps[j].step = initial_step(b.s, j);
  for (int t = 0; t < 6 * n; ++t) {
    const int j = t / 6, k = t % 6 < 3 ? t % 6 - 3 : t % 6 - 2;
    std::vector<double> x = u0;
    x[j] += k * steps[j].step;
    batch.push_back(run_at(b, std::move(x)));
  }
}

void steps_from_probe(const std::vector<ModelRun>& batch, size_t first, const BlockModel& b,
                      const double* r0, std::vector<StepChoice>& steps) {
  const int n = static_cast<int>(steps.size());
  const int m = b.m;
  static const double kBinomial6[7] = {1, -6, 15, -20, 15, -6, 1};
  for (int j = 0; j < n; ++j) {
    const ModelRun* r = &batch[first + 6 * j];
    bool all = true;
    for (int k = 0; k < 6; ++k) all = all && r[k].ok;
    if (!all) continue;
    double noise2 = 0, slope2 = 0;
    for (int i = 0; i < m; ++i) {
      double d6 = 0;
      for (int k = 0; k < 7; ++k) {
        const double v = k == 3 ? r0[i] : r[k < 3 ? k : k - 1].r[i];
        d6 += kBinomial6[k] * v;
      }
      noise2 += d6 * d6 / 924.0;
      const double d1 = (r[3].r[i] - r[2].r[i]) / (2 * steps[j].step);
      slope2 += d1 * d1;
    }
    StepChoice& c = steps[j];
    c.measured = true;
    c.noise = std::sqrt(noise2 / m);
    c.slope = std::sqrt(slope2 / m);
    if (c.slope > 0)
      c.step = std::fmin(std::fmax(c.step, 100 * c.noise / c.slope), largest_step(b.s, j));
  }
}

double robust_scale(const BlockModel& b) {
  return b.factors.empty() ? kRobustLossScale : kRobustLossScaleWeighted;
}

// A robust loss rho acts on each residual on its own (a loss on the whole
// block would only rescale the sum of squares): the optimizer sees
// r~ = sign(r) sqrt(rho(r^2)), so that its 1/2 sum r~^2 is 1/2 sum rho(r^2), and
// the rows of the Jacobian dr~/du = rho'(r^2) |r| / sqrt(rho(r^2)) dr/du
// (-> dr/du at r = 0, where rho(s) = s).
void robust_transform(LossKind loss, double scale, int m, int n, double* r, double* jac) {
  const double b = scale * scale;
  for (int i = 0; i < m; ++i) {
    const double s = r[i] * r[i];
    double rho = s, d = 1;
    if (loss == LossKind::cauchy) {
      rho = b * std::log1p(s / b);
      d = 1 / (1 + s / b);
    } else if (s > b) {  // Huber
      rho = 2 * std::sqrt(b * s) - b;
      d = std::sqrt(b / s);
    }
    const double rt = std::copysign(std::sqrt(rho), r[i]);
    const double f = s > 0 ? d * std::fabs(r[i]) / std::sqrt(rho) : 1.0;
    r[i] = rt;
    if (jac)
      for (int j = 0; j < n; ++j) jac[i * n + j] *= f;
  }
}

// Covariance in fit coordinates: (J^T J)^-1 times scale, through the
// singular values of J so that a direction the data do not see gets a huge
// variance instead of a failed inversion.
void errors_from_jacobian(const std::vector<double>& jac, int m, int n, double scale,
                          const std::vector<bool>& log_scale, const std::vector<double>& values,
                          std::vector<double>& stderrs,
                          std::vector<std::vector<double>>& correlation) {
  Eigen::MatrixXd J(m, n);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) J(i, j) = jac[static_cast<size_t>(i) * n + j];
  Eigen::JacobiSVD<Eigen::MatrixXd> svd(J, Eigen::ComputeThinV);
  const Eigen::VectorXd sv = svd.singularValues();
  const double smax = sv.size() > 0 ? sv(0) : 0;
  const double floor = smax > 0 ? 1e-10 * smax : 1e-100;
  Eigen::VectorXd inv2(sv.size());
  for (int k = 0; k < sv.size(); ++k) {
    const double s = std::fmax(sv(k), floor);
    inv2(k) = 1.0 / (s * s);
  }
  const Eigen::MatrixXd C =
      scale * svd.matrixV() * inv2.asDiagonal() * svd.matrixV().transpose();
  stderrs.assign(n, 0);
  correlation.assign(n, std::vector<double>(n, 0));
  for (int j = 0; j < n; ++j) {
    const double su = std::sqrt(std::fmax(C(j, j), 0));
    stderrs[j] = log_scale[j] ? values[j] * kLn10 * su : su;
    for (int k = 0; k < n; ++k) {
      const double d = std::sqrt(std::fmax(C(j, j), 0) * std::fmax(C(k, k), 0));
      correlation[j][k] = j == k ? 1.0 : (d > 0 ? C(j, k) / d : 0);
    }
  }
}

std::vector<std::string> undetermined_reasons(const std::vector<std::string>& names,
                                              const std::vector<double>& values,
                                              const std::vector<double>& stderrs,
                                              const std::vector<std::vector<double>>& correlation) {
  const size_t n = values.size();
  std::vector<std::string> out(n);
  for (size_t j = 0; j < n; ++j) {
    std::string w;
    if (!(stderrs[j] <= std::fabs(values[j]))) w = "standard error larger than the value";
    for (size_t k = 0; k < n; ++k)
      if (k != j && std::fabs(correlation[j][k]) > kCorrelationLimit)
        w += (w.empty() ? "" : "; ") + str_printf("|correlation| with %s = %.4f", names[k].c_str(),
                                                  std::fabs(correlation[j][k]));
    out[j] = w;
  }
  return out;
}

// With residual noise nu (rms, residual units), the cost 1/2 sum r^2 of one
// point carries a noise of nu ||r|| = nu sqrt(2 cost), the difference of two
// such costs sqrt(2) times that: 2 nu sqrt(cost). Below it the optimizer only
// follows the noise, and would go on with rejected steps and accepted steps of
// no meaning until its step length tolerance, at a whole Jacobian per
// accepted step.
double NoiseStop::limit(const ceres::IterationSummary& s) const {
  return 2 * noise_ * std::sqrt(s.cost);
}

ceres::CallbackReturnType NoiseStop::operator()(const ceres::IterationSummary& s) {
  if (s.iteration == 0 || !s.step_is_successful) return ceres::SOLVER_CONTINUE;
  const double lim = limit(s);
  if (!(std::fabs(s.cost_change) < lim)) return ceres::SOLVER_CONTINUE;
  fired = true;
  reason = str_printf("The cost changed by %.3e, less than the model noise resolves "
                      "(%s = %.3e).",
                      std::fabs(s.cost_change), formula(), lim);
  return ceres::SOLVER_TERMINATE_SUCCESSFULLY;
}

void set_solver_options(int max_iterations, ceres::Solver::Options& opt) {
  opt.minimizer_type = ceres::TRUST_REGION;
  opt.trust_region_strategy_type = ceres::LEVENBERG_MARQUARDT;
  opt.linear_solver_type = ceres::DENSE_QR;
  opt.max_num_iterations = std::max(1, max_iterations);
  opt.function_tolerance = 1e-12;
  opt.gradient_tolerance = 1e-14;
  opt.parameter_tolerance = 1e-8;
  opt.num_threads = 1;
  // No projected line search after a step: it asks for the gradient, a
  // whole Jacobian of model runs, at each of its trial points. The bounds
  // still hold: a step is clamped onto them.
  opt.max_num_line_search_step_size_iterations = 0;
  // Starts are often a factor of a few away, in log10 units an order of one
  // step: a damped first step, not the Gauss-Newton jump of a near start.
  opt.initial_trust_region_radius = 1.0;
  opt.logging_type = ceres::SILENT;
  opt.minimizer_progress_to_stdout = false;
  opt.update_state_every_iteration = true;
}

FitStop stop_of(const ceres::Solver::Summary& sum) {
  if (sum.termination_type == ceres::CONVERGENCE || sum.termination_type == ceres::USER_SUCCESS)
    return FitStop::converged;
  if (sum.termination_type == ceres::NO_CONVERGENCE) return FitStop::iteration_limit;
  return FitStop::no_convergence;
}
