#include "hallfit/fit_engine.h"

#include <algorithm>
#include <cmath>

#include <ceres/ceres.h>

#include "common/text.h"
#include "hallfit/fit_numerics.h"

namespace {

// The Jacobian of a block at u in one batch of model runs on the threads. r0
// holds the residuals at u (computed here when r0_known is false).
bool jacobian_at(const BlockModel& b, const std::vector<StepChoice>& steps, const double* u,
                 double* r0, bool r0_known, double* jac_row_major) {
  std::vector<ModelRun> batch;
  add_jacobian_runs(b, steps, u, !r0_known, batch);
  run_batch(batch, b.s.threads);
  return jacobian_from_runs(batch, 0, b, steps, !r0_known, r0, jac_row_major);
}

// Ceres sees one parameter block of all fit coordinates. The residuals of
// the last trial points are kept, so that the Jacobian at an accepted point
// costs only its 2n column runs, all of them in parallel.
class ThreadedDifferenceCost : public ceres::CostFunction {
 public:
  ThreadedDifferenceCost(const BlockModel& b, const std::vector<StepChoice>& steps, LossKind loss)
      : b_(b), steps_(steps), loss_(loss) {
    set_num_residuals(b.m);
    mutable_parameter_block_sizes()->push_back(static_cast<int>(steps.size()));
  }
  bool Evaluate(double const* const* parameters, double* residuals,
                double** jacobians) const override {
    double* jac = jacobians ? jacobians[0] : nullptr;
    if (!EvaluateRaw(parameters[0], residuals, jac)) return false;
    if (loss_ != LossKind::none)
      robust_transform(loss_, robust_scale(b_), b_.m, static_cast<int>(steps_.size()), residuals,
                       jac);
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
      Cached c{key, std::vector<double>(b_.m), false};
      c.ok = b_.residuals_at(u, b_.s.threads, c.r.data(), nullptr, nullptr);
      if (c.ok) std::copy(c.r.begin(), c.r.end(), residuals);
      remember(c);
      return c.ok;
    }
    if (!jacobian_at(b_, steps_, u, residuals, known, jac)) return false;
    if (!known) remember(Cached{key, std::vector<double>(residuals, residuals + b_.m), true});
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
  const BlockModel& b_;
  const std::vector<StepChoice>& steps_;
  LossKind loss_;
  mutable std::vector<Cached> cache_;
};

// One line per iteration: number, cost and every value.
class ProgressLine : public ceres::IterationCallback {
 public:
  ProgressLine(const BlockModel& b, const double* u, FILE* f, int first)
      : b_(b), u_(u), f_(f), first_(first) {}
  ceres::CallbackReturnType operator()(const ceres::IterationSummary& s) override {
    // The second stage of a robust fit goes on counting from the first.
    if (f_ && (first_ == 0 || s.iteration > 0)) {
      std::string line = str_printf("iter %3d  cost %.6e", first_ + s.iteration, s.cost);
      for (size_t j = 0; j < b_.s.names.size(); ++j)
        line += str_printf("  %s=%.6g", b_.s.names[j].c_str(), b_.to_value(j, u_[j]));
      if (s.iteration > 0 && !s.step_is_successful) line += "  (step rejected)";
      std::fprintf(f_, "%s\n", line.c_str());
      std::fflush(f_);
    }
    return ceres::SOLVER_CONTINUE;
  }

 private:
  const BlockModel& b_;
  const double* u_;
  FILE* f_;
  int first_;
};

}  // namespace

bool run_fit(const FitSetup& setup, const FitModel& model, FILE* progress, FitOutcome& out,
             std::string* why) {
  BlockModel ev(setup, model);
  const int n = ev.n;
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
  {
    std::vector<ModelRun> probe;
    add_probe_runs(ev, u, out.steps, probe);
    run_batch(probe, setup.threads);
    steps_from_probe(probe, 0, ev, r0.data(), out.steps);
  }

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
    set_solver_options(setup.max_iterations - iterations, opt);
    ProgressLine line(ev, u.data(), progress, iterations);
    opt.callbacks.push_back(&line);
    NoiseStop noise_stop(noise);
    opt.callbacks.push_back(&noise_stop);
    ceres::Solve(opt, &problem, &sum);
    iterations += std::max(0, static_cast<int>(sum.iterations.size()) - 1);
    noise_reason = noise_stop.fired ? noise_stop.reason : "";
    if (stage == 0 && stop_of(sum) != FitStop::converged) break;
  }

  out.iterations = iterations;
  out.stop_reason = noise_reason.empty() ? sum.message : noise_reason;
  out.cost = sum.final_cost;
  out.stop = stop_of(sum);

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
  // Without a degree of freedom the scatter of the data is unknown; the
  // errors are then those of residuals of size 1.
  errors_from_jacobian(jac, m, n, out.dof > 0 ? out.chi2_dof : 1.0, setup.log_scale, values,
                       out.stderrs, out.correlation);
  out.undetermined = undetermined_reasons(setup.names, values, out.stderrs, out.correlation);
  out.evaluations = ev.runs;
  out.failed_evaluations = ev.failures;
  return true;
}
