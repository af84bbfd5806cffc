#include "hallfit/fit_engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>

#include <Eigen/Dense>
#include <ceres/ceres.h>

#include "common/text.h"
#include "hallfit/parallel.h"
#include "hallfit/residuals.h"

namespace {

constexpr double kLn10 = 2.302585092994046;

// Model runs in fit coordinates u (log10 of the value or the value itself).
struct Evaluator {
  const FitSetup& s;
  const FitModel& model;
  double hall_s = 1;
  int m = 0;  // residuals
  std::vector<double> lo_u, hi_u;
  mutable std::atomic<long> runs{0}, failures{0};

  Evaluator(const FitSetup& setup, const FitModel& mdl) : s(setup), model(mdl) {
    hall_s = hall_scale(s.data);
    m = residual_count(s.data);
    for (size_t j = 0; j < s.start.size(); ++j) {
      lo_u.push_back(to_u(j, s.lo[j]));
      hi_u.push_back(to_u(j, s.hi[j]));
    }
  }
  double to_u(size_t j, double v) const { return s.log_scale[j] ? std::log10(v) : v; }
  double to_value(size_t j, double u) const { return s.log_scale[j] ? std::pow(10.0, u) : u; }
  std::vector<double> values_of(const double* u) const {
    std::vector<double> v(s.start.size());
    for (size_t j = 0; j < v.size(); ++j) v[j] = to_value(j, u[j]);
    return v;
  }
  bool inside(const double* u) const {
    for (size_t j = 0; j < s.start.size(); ++j)
      if (!(u[j] >= lo_u[j] && u[j] <= hi_u[j])) return false;
    return true;
  }
  // The threads each of `tasks` model runs at once may use.
  int threads_per_run(int tasks) const { return std::max(1, s.threads / std::max(tasks, 1)); }
  // Residuals at u, the model run on `threads` threads; false when the model
  // stops there or u leaves the bounds.
  bool residuals_at(const double* u, int threads, double* r, std::vector<ComputedPoint>* c,
                    std::string* why) const {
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
    if (ok && c) *c = pts;
    return ok;
  }
};

// Central-difference Jacobian at u whose columns run in parallel. r0 holds
// the residuals at u (computed here when r0_known is false). Column j uses
// u +- h_j; when one side cannot be computed the other side alone gives a
// one-sided difference; when neither can, the column is 0 and the parameter
// stays where it is for this step.
bool jacobian_at(const Evaluator& ev, const std::vector<StepChoice>& steps, const double* u,
                 double* r0, bool r0_known, double* jac_row_major) {
  const int n = static_cast<int>(steps.size());
  const int m = ev.m;
  std::vector<std::vector<double>> side(2 * n, std::vector<double>(m));
  std::vector<char> ok(2 * n, 0);
  std::vector<double> base(m);
  char base_ok = r0_known ? 1 : 0;
  const int tasks = 2 * n + (r0_known ? 0 : 1);
  const int each = ev.threads_per_run(tasks);
  run_parallel(tasks, ev.s.threads, [&](int t, int) {
    if (t == 2 * n) {
      base_ok = ev.residuals_at(u, each, base.data(), nullptr, nullptr) ? 1 : 0;
      return;
    }
    const int j = t / 2;
    std::vector<double> x(u, u + n);
    x[j] += (t % 2 == 0 ? 1 : -1) * steps[j].step;
    ok[t] = ev.residuals_at(x.data(), each, side[t].data(), nullptr, nullptr) ? 1 : 0;
  });
  if (!r0_known) {
    if (!base_ok) return false;
    std::copy(base.begin(), base.end(), r0);
  }
  for (int j = 0; j < n; ++j) {
    const double h = steps[j].step;
    for (int i = 0; i < m; ++i) {
      double d = 0;
      if (ok[2 * j] && ok[2 * j + 1])
        d = (side[2 * j][i] - side[2 * j + 1][i]) / (2 * h);
      else if (ok[2 * j])
        d = (side[2 * j][i] - r0[i]) / h;
      else if (ok[2 * j + 1])
        d = (r0[i] - side[2 * j + 1][i]) / h;
      jac_row_major[i * n + j] = d;
    }
  }
  return true;
}

// A robust loss rho acts on each residual on its own (a loss on the whole
// block would only rescale the sum of squares): the optimizer sees
// r~ = sign(r) sqrt(rho(r^2)), so that its 1/2 sum r~^2 is 1/2 sum rho(r^2), and
// the rows of the Jacobian dr~/du = rho'(r^2) |r| / sqrt(rho(r^2)) dr/du
// (-> dr/du at r = 0, where rho(s) = s).
void robust_transform(LossKind loss, int m, int n, double* r, double* jac) {
  const double b = kRobustLossScale * kRobustLossScale;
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
    const double scale = s > 0 ? d * std::fabs(r[i]) / std::sqrt(rho) : 1.0;
    r[i] = rt;
    if (jac)
      for (int j = 0; j < n; ++j) jac[i * n + j] *= scale;
  }
}

// Ceres sees one parameter block of all fit coordinates. The residuals of
// the last trial points are kept, so that the Jacobian at an accepted point
// costs only its 2n column runs, all of them in parallel.
class ThreadedDifferenceCost : public ceres::CostFunction {
 public:
  ThreadedDifferenceCost(const Evaluator& ev, const std::vector<StepChoice>& steps, LossKind loss)
      : ev_(ev), steps_(steps), loss_(loss) {
    set_num_residuals(ev.m);
    mutable_parameter_block_sizes()->push_back(static_cast<int>(steps.size()));
  }
  bool Evaluate(double const* const* parameters, double* residuals,
                double** jacobians) const override {
    double* jac = jacobians ? jacobians[0] : nullptr;
    if (!EvaluateRaw(parameters[0], residuals, jac)) return false;
    if (loss_ != LossKind::none) robust_transform(loss_, ev_.m, static_cast<int>(steps_.size()),
                                                  residuals, jac);
    return true;
  }

 private:
  bool EvaluateRaw(const double* u, double* residuals, double* jac) const {
    const int n = static_cast<int>(steps_.size());
    std::vector<double> key(u, u + n);
    bool known = false;
    for (const Cached& c : cache_)
      if (c.u == key) {
        if (!c.ok) return false;
        std::copy(c.r.begin(), c.r.end(), residuals);
        known = true;
      }
    if (jac == nullptr) {
      if (known) return true;
      Cached c{key, std::vector<double>(ev_.m), false};
      c.ok = ev_.residuals_at(u, ev_.s.threads, c.r.data(), nullptr, nullptr);
      if (c.ok) std::copy(c.r.begin(), c.r.end(), residuals);
      remember(c);
      return c.ok;
    }
    if (!jacobian_at(ev_, steps_, u, residuals, known, jac)) return false;
    if (!known) remember(Cached{key, std::vector<double>(residuals, residuals + ev_.m), true});
    return true;
  }

  struct Cached {
    std::vector<double> u, r;
    bool ok;
  };
  void remember(const Cached& c) const {
    if (cache_.size() >= 4) cache_.erase(cache_.begin());
    cache_.push_back(c);
  }
  const Evaluator& ev_;
  const std::vector<StepChoice>& steps_;
  LossKind loss_;
  mutable std::vector<Cached> cache_;
};

// One line per iteration: number, cost and every value.
class ProgressLine : public ceres::IterationCallback {
 public:
  ProgressLine(const Evaluator& ev, const double* u, FILE* f, int first)
      : ev_(ev), u_(u), f_(f), first_(first) {}
  ceres::CallbackReturnType operator()(const ceres::IterationSummary& s) override {
    // The second stage of a robust fit goes on counting from the first.
    if (f_ && (first_ == 0 || s.iteration > 0)) {
      std::string line = str_printf("iter %3d  cost %.6e", first_ + s.iteration, s.cost);
      for (size_t j = 0; j < ev_.s.names.size(); ++j)
        line += str_printf("  %s=%.6g", ev_.s.names[j].c_str(), ev_.to_value(j, u_[j]));
      if (s.iteration > 0 && !s.step_is_successful) line += "  (step rejected)";
      std::fprintf(f_, "%s\n", line.c_str());
      std::fflush(f_);
    }
    return ceres::SOLVER_CONTINUE;
  }

 private:
  const Evaluator& ev_;
  const double* u_;
  FILE* f_;
  int first_;
};

// Ends the fit once an accepted step changes the cost by less than the model's
// own noise can tell from nothing. With residual noise nu (rms, residual
// units), the cost 1/2 sum r^2 of one point carries a noise of nu ||r|| =
// nu sqrt(2 cost), the difference of two such costs sqrt(2) times that:
// 2 nu sqrt(cost). Below it the optimizer only follows the noise, and would
// go on with rejected steps and accepted steps of no meaning until its step
// length tolerance, at a whole Jacobian per accepted step.
class NoiseStop : public ceres::IterationCallback {
 public:
  explicit NoiseStop(double noise) : noise_(noise) {}
  ceres::CallbackReturnType operator()(const ceres::IterationSummary& s) override {
    if (s.iteration == 0 || !s.step_is_successful) return ceres::SOLVER_CONTINUE;
    const double limit = 2 * noise_ * std::sqrt(s.cost);
    if (!(std::fabs(s.cost_change) < limit)) return ceres::SOLVER_CONTINUE;
    fired = true;
    reason = str_printf("The cost changed by %.3e, less than the model noise resolves "
                        "(2 noise sqrt(cost) = %.3e).",
                        std::fabs(s.cost_change), limit);
    return ceres::SOLVER_TERMINATE_SUCCESSFULLY;
  }
  bool fired = false;
  std::string reason;

 private:
  double noise_;
};

// The first difference step of a parameter: 0.1 % of the value (of the
// width of the range for a value near 0), and far above what the files keep.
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

// The noise of the whole model against each parameter, from the sixth
// differences of its residuals over seven points spaced by the first step
// (a smooth model has sixth differences far below its noise; C(12,6) = 924
// turns them into the noise's standard deviation). The step is then raised
// until the noise spoils the difference by at most 1 %.
void choose_steps(const Evaluator& ev, const std::vector<double>& u0, const double* r0,
                  std::vector<StepChoice>& steps) {
  const int n = static_cast<int>(u0.size());
  const int m = ev.m;
  steps.assign(n, StepChoice());
  for (int j = 0; j < n; ++j) steps[j].step = initial_step(ev.s, j);
  // Points k = -3..3 without 0 for every parameter.
  std::vector<std::vector<double>> r(6 * n, std::vector<double>(m));
  std::vector<char> ok(6 * n, 0);
  const int each = ev.threads_per_run(6 * n);
  run_parallel(6 * n, ev.s.threads, [&](int t, int) {
    const int j = t / 6, k = t % 6 < 3 ? t % 6 - 3 : t % 6 - 2;
    std::vector<double> x = u0;
    x[j] += k * steps[j].step;
    ok[t] = ev.residuals_at(x.data(), each, r[t].data(), nullptr, nullptr) ? 1 : 0;
  });
  static const double kBinomial6[7] = {1, -6, 15, -20, 15, -6, 1};
  for (int j = 0; j < n; ++j) {
    bool all = true;
    for (int k = 0; k < 6; ++k) all = all && ok[6 * j + k];
    if (!all) continue;
    double noise2 = 0, slope2 = 0;
    for (int i = 0; i < m; ++i) {
      double d6 = 0;
      for (int k = 0; k < 7; ++k) {
        const double v = k == 3 ? r0[i] : r[6 * j + (k < 3 ? k : k - 1)][i];
        d6 += kBinomial6[k] * v;
      }
      noise2 += d6 * d6 / 924.0;
      const double d1 = (r[6 * j + 3][i] - r[6 * j + 2][i]) / (2 * steps[j].step);
      slope2 += d1 * d1;
    }
    StepChoice& c = steps[j];
    c.measured = true;
    c.noise = std::sqrt(noise2 / m);
    c.slope = std::sqrt(slope2 / m);
    if (c.slope > 0) c.step = std::fmin(std::fmax(c.step, 100 * c.noise / c.slope), largest_step(ev.s, j));
  }
}

// Covariance in fit coordinates: (J^T J)^-1 scaled by chi^2/dof, through the
// singular values of J so that a direction the data do not see gets a huge
// variance instead of a failed inversion.
Eigen::MatrixXd covariance_of(const Eigen::MatrixXd& J, double scale) {
  Eigen::JacobiSVD<Eigen::MatrixXd> svd(J, Eigen::ComputeThinV);
  const Eigen::VectorXd sv = svd.singularValues();
  const double smax = sv.size() > 0 ? sv(0) : 0;
  const double floor = smax > 0 ? 1e-10 * smax : 1e-100;
  Eigen::VectorXd inv2(sv.size());
  for (int k = 0; k < sv.size(); ++k) {
    const double s = std::fmax(sv(k), floor);
    inv2(k) = 1.0 / (s * s);
  }
  return scale * svd.matrixV() * inv2.asDiagonal() * svd.matrixV().transpose();
}

}  // namespace

bool run_fit(const FitSetup& setup, const FitModel& model, FILE* progress, FitOutcome& out,
             std::string* why) {
  Evaluator ev(setup, model);
  const int n = static_cast<int>(setup.start.size());
  const int m = ev.m;
  out = FitOutcome();
  out.hall_scale = ev.hall_s;

  std::vector<double> u(n);
  for (int j = 0; j < n; ++j) u[j] = ev.to_u(j, setup.start[j]);
  std::vector<double> r0(m);
  std::string start_why;
  if (!ev.residuals_at(u.data(), setup.threads, r0.data(), nullptr, &start_why)) {
    if (why) *why = "the model cannot be computed at the start values: " + start_why;
    return false;
  }
  choose_steps(ev, u, r0.data(), out.steps);

  // A robust loss from a far start sees every point as an outlier and stalls;
  // it starts where the plain least-squares fit ends.
  ceres::Solver::Summary sum;
  int iterations = 0;
  const bool robust = setup.loss != LossKind::none;
  double noise = 0;
  for (const StepChoice& c : out.steps) noise = std::fmax(noise, c.noise);
  std::string noise_reason;
  for (int stage = robust ? 0 : 1; stage < 2; ++stage) {
    const bool with_loss = stage == 1 && robust;
    ceres::Problem::Options popt;
    popt.cost_function_ownership = ceres::TAKE_OWNERSHIP;
    popt.loss_function_ownership = ceres::TAKE_OWNERSHIP;
    ceres::Problem problem(popt);
    problem.AddResidualBlock(
        new ThreadedDifferenceCost(ev, out.steps, with_loss ? setup.loss : LossKind::none),
        nullptr, u.data());
    for (int j = 0; j < n; ++j) {
      problem.SetParameterLowerBound(u.data(), j, ev.lo_u[j]);
      problem.SetParameterUpperBound(u.data(), j, ev.hi_u[j]);
    }
    ceres::Solver::Options opt;
    opt.minimizer_type = ceres::TRUST_REGION;
    opt.trust_region_strategy_type = ceres::LEVENBERG_MARQUARDT;
    opt.linear_solver_type = ceres::DENSE_QR;
    opt.max_num_iterations = std::max(1, setup.max_iterations - iterations);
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
    ProgressLine line(ev, u.data(), progress, iterations);
    opt.callbacks.push_back(&line);
    NoiseStop noise_stop(noise);
    opt.callbacks.push_back(&noise_stop);
    ceres::Solve(opt, &problem, &sum);
    iterations += std::max(0, static_cast<int>(sum.iterations.size()) - 1);
    noise_reason = noise_stop.fired ? noise_stop.reason : "";
    if (sum.termination_type == ceres::USER_SUCCESS) sum.termination_type = ceres::CONVERGENCE;
    if (stage == 0 && sum.termination_type != ceres::CONVERGENCE) break;
  }

  out.iterations = iterations;
  out.stop_reason = noise_reason.empty() ? sum.message : noise_reason;
  out.cost = sum.final_cost;
  if (sum.termination_type == ceres::CONVERGENCE)
    out.stop = FitStop::converged;
  else if (sum.termination_type == ceres::NO_CONVERGENCE)
    out.stop = FitStop::iteration_limit;
  else
    out.stop = FitStop::no_convergence;

  // The result as the run files keep it, computed once more there, so that
  // the fitted run repeats from its files. Should rounding to the files'
  // precision move the point into a stop, the accepted point itself is kept.
  std::vector<double> values = ev.values_of(u.data());
  std::vector<double> r(m);
  std::vector<ComputedPoint> pts;
  std::string final_why;
  bool final_ok = false;
  if (model.representable) {
    const std::vector<double> kept = model.representable(values);
    std::vector<double> uk(n);
    for (int j = 0; j < n; ++j) uk[j] = ev.to_u(j, kept[j]);
    if (ev.residuals_at(uk.data(), setup.threads, r.data(), &pts, &final_why)) {
      final_ok = true;
      values = kept;
      u = uk;
    }
  }
  if (!final_ok && !ev.residuals_at(u.data(), setup.threads, r.data(), &pts, &final_why)) {
    if (why) *why = "the model cannot be computed at the fitted values: " + final_why;
    return false;
  }
  out.values = values;
  out.computed = pts;
  out.residuals = r;
  out.chi2 = 0;
  for (double x : r) out.chi2 += x * x;
  out.dof = m - n;
  out.chi2_dof = out.dof > 0 ? out.chi2 / out.dof : 0;

  std::vector<double> jac(static_cast<size_t>(m) * n);
  jacobian_at(ev, out.steps, u.data(), r.data(), true, jac.data());
  Eigen::MatrixXd J(m, n);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) J(i, j) = jac[static_cast<size_t>(i) * n + j];
  // Without a degree of freedom the scatter of the data is unknown; the
  // errors are then those of residuals of size 1.
  const Eigen::MatrixXd C = covariance_of(J, out.dof > 0 ? out.chi2_dof : 1.0);
  out.stderrs.assign(n, 0);
  out.correlation.assign(n, std::vector<double>(n, 0));
  out.undetermined.assign(n, "");
  for (int j = 0; j < n; ++j) {
    const double su = std::sqrt(std::fmax(C(j, j), 0));
    out.stderrs[j] = setup.log_scale[j] ? values[j] * kLn10 * su : su;
    for (int k = 0; k < n; ++k) {
      const double d = std::sqrt(std::fmax(C(j, j), 0) * std::fmax(C(k, k), 0));
      out.correlation[j][k] = j == k ? 1.0 : (d > 0 ? C(j, k) / d : 0);
    }
  }
  for (int j = 0; j < n; ++j) {
    std::string w;
    if (!(out.stderrs[j] <= std::fabs(values[j])))
      w = "standard error larger than the value";
    for (int k = 0; k < n; ++k)
      if (k != j && std::fabs(out.correlation[j][k]) > kCorrelationLimit)
        w += (w.empty() ? "" : "; ") +
             str_printf("|correlation| with %s = %.4f", setup.names[k].c_str(),
                        std::fabs(out.correlation[j][k]));
    out.undetermined[j] = w;
  }
  out.evaluations = ev.runs;
  out.failed_evaluations = ev.failures;
  return true;
}
