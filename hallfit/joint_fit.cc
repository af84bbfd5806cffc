#include "hallfit/joint_fit.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <ceres/ceres.h>

#include "common/text.h"
#include "hallfit/fit_numerics.h"
#include "hallfit/joint_evaluation.h"
#include "hallfit/parallel.h"

namespace {

using Blocks = JointBlocks;

Blocks make_blocks(const JointSetup& setup, std::vector<FitSetup>& views) {
  // Each block sees the fit's thread count and loss through its own setup.
  views.clear();
  for (const JointSample& s : setup.samples) {
    views.push_back(s.setup);
    views.back().threads = setup.threads;
    views.back().loss = setup.loss;
  }
  Blocks b;
  for (size_t i = 0; i < views.size(); ++i)
    b.push_back(std::make_unique<BlockModel>(views[i], setup.samples[i].model));
  return b;
}

std::vector<double> start_u(const BlockModel& b) {
  std::vector<double> u(b.n);
  for (int j = 0; j < b.n; ++j) u[j] = b.to_u(j, b.s.start[j]);
  return u;
}

// A run of a batch at u.
ModelRun run_of(const BlockModel& b, const std::vector<double>& u) {
  ModelRun r;
  r.block = &b;
  r.u = u;
  return r;
}

std::string sample_label(const JointSample& s) { return "sample \"" + s.name + "\""; }
class JointNoiseStop : public NoiseStop {
 public:
  JointNoiseStop(const JointEvaluation& eval, LossKind loss, double worst_noise)
      : NoiseStop(worst_noise), eval_(eval), loss_(loss) {}

 protected:
  double limit(const ceres::IterationSummary& s) const override {
    return eval_.noise_limit(loss_, s.cost, noise_);
  }
  const char* formula() const override { return "2 sqrt(sum over samples of noise^2 cost)"; }

 private:
  const JointEvaluation& eval_;
  LossKind loss_;
};

// One line per iteration: number, cost, the shared values, every sample's own values.
class JointProgress : public ceres::IterationCallback {
 public:
  JointProgress(const JointSetup& setup, const Blocks& blocks,
                const std::vector<std::vector<double>>& own_u, const std::vector<double>& shared_u,
                FILE* f, int first)
      : setup_(setup), blocks_(blocks), own_u_(own_u), shared_u_(shared_u), f_(f),
        first_(first) {}
  ceres::CallbackReturnType operator()(const ceres::IterationSummary& s) override {
    if (!f_ || (first_ > 0 && s.iteration == 0)) return ceres::SOLVER_CONTINUE;
    std::string line = str_printf("iter %3d  cost %.6e", first_ + s.iteration, s.cost);
    if (setup_.shared > 0 && !blocks_.empty()) {
      const BlockModel& b = *blocks_[0];
      line += "  shared:";
      for (int j = 0; j < setup_.shared; ++j) {
        const int at = setup_.samples[0].own + j;
        line += str_printf(" %s=%.6g", b.s.names[at].c_str(), b.to_value(at, shared_u_[j]));
      }
    }
    for (size_t k = 0; k < blocks_.size(); ++k) {
      const JointSample& js = setup_.samples[k];
      if (js.own == 0) continue;
      line += "  " + js.name + ":";
      for (int j = 0; j < js.own; ++j)
        line += str_printf(" %s=%.6g", blocks_[k]->s.names[j].c_str(),
                           blocks_[k]->to_value(j, own_u_[k][j]));
    }
    if (s.iteration > 0 && !s.step_is_successful) line += "  (step rejected)";
    std::fprintf(f_, "%s\n", line.c_str());
    std::fflush(f_);
    return ceres::SOLVER_CONTINUE;
  }

 private:
  const JointSetup& setup_;
  const Blocks& blocks_;
  const std::vector<std::vector<double>>& own_u_;
  const std::vector<double>& shared_u_;
  FILE* f_;
  int first_;
};

// Residuals and computed points of every sample at its point u[s], the
// samples on the threads together. false with the first sample that stops.
bool evaluate_all(const Blocks& blocks, const std::vector<std::vector<double>>& u, int threads,
                  std::vector<std::vector<double>>& r, std::vector<std::vector<ComputedPoint>>& c,
                  size_t* failed, std::string* why) {
  const int n = static_cast<int>(blocks.size());
  r.assign(n, {});
  c.assign(n, {});
  std::vector<std::string> whys(n);
  std::vector<char> ok(n, 0);
  const int each = std::max(1, threads / std::max(n, 1));
  run_parallel(n, threads, [&](int s, int) {
    r[s].assign(blocks[s]->m, 0.0);
    ok[s] = blocks[s]->residuals_at(u[s].data(), each, r[s].data(), &c[s], &whys[s]) ? 1 : 0;
  });
  for (int s = 0; s < n; ++s)
    if (!ok[s]) {
      *failed = s;
      *why = whys[s];
      return false;
    }
  return true;
}

}  // namespace

bool joint_start(const JointSetup& setup, JointStart& st, std::string* why) {
  std::vector<FitSetup> views;
  const Blocks blocks = make_blocks(setup, views);
  const size_t n = blocks.size();
  st = JointStart();
  st.r0.resize(n);
  st.steps.resize(n);
  std::vector<ModelRun> batch;
  for (size_t s = 0; s < n; ++s) batch.push_back(run_of(*blocks[s], start_u(*blocks[s])));
  run_batch(batch, setup.threads);
  for (size_t s = 0; s < n; ++s) {
    if (!batch[s].ok) {
      // Once more, alone, for the model's reason.
      std::string w;
      std::vector<double> r(blocks[s]->m);
      blocks[s]->residuals_at(batch[s].u.data(), setup.threads, r.data(), nullptr, &w);
      if (why)
        *why = sample_label(setup.samples[s]) + ": the model cannot be computed at the start values: " + w;
      return false;
    }
    st.r0[s] = batch[s].r;
  }
  batch.clear();
  std::vector<size_t> first(n);
  for (size_t s = 0; s < n; ++s) {
    first[s] = batch.size();
    add_probe_runs(*blocks[s], start_u(*blocks[s]), st.steps[s], batch);
  }
  run_batch(batch, setup.threads);
  for (size_t s = 0; s < n; ++s)
    steps_from_probe(batch, first[s], *blocks[s], st.r0[s].data(), st.steps[s]);
  for (const auto& b : blocks) {
    st.runs.push_back(b->runs);
    st.failures.push_back(b->failures);
  }
  // A shared value that moves no computed value of any sample: every probe
  // point of it gave the start residuals to the last bit, in every sample.
  for (int j = 0; j < setup.shared; ++j) {
    bool read = false;
    for (size_t s = 0; s < n && !read; ++s) {
      const size_t at = first[s] + 6 * static_cast<size_t>(setup.samples[s].own + j);
      for (size_t q = at; q < at + 6 && !read; ++q)
        read = !batch[q].ok || batch[q].r != st.r0[s];
    }
    if (!read && n > 0) {
      const std::string& name = setup.samples[0].setup.names[setup.samples[0].own + j];
      if (why)
        *why = "shared." + name + ": no sample's model reads " + name + " (changing it changes "
               "no computed value of any sample, with the mechanisms their settings switch on): "
               "leave it out of [shared]";
      return false;
    }
  }
  return true;
}

bool joint_solve(const JointSetup& setup, const JointStart& st, FILE* progress,
                 JointOutcome& out, std::string* why) {
  std::vector<FitSetup> views;
  const Blocks blocks = make_blocks(setup, views);
  const size_t n = blocks.size();
  const int k = setup.shared;
  out = JointOutcome();

  // The parameter blocks: each sample's own coordinates, and the shared ones.
  std::vector<std::vector<double>> own_u(n);
  std::vector<double> shared_u(k);
  for (size_t s = 0; s < n; ++s) {
    const std::vector<double> u = start_u(*blocks[s]);
    own_u[s].assign(u.begin(), u.begin() + setup.samples[s].own);
    if (s == 0) std::copy(u.begin() + setup.samples[s].own, u.end(), shared_u.begin());
  }
  JointEvaluation eval(setup, blocks, st.steps, own_u, shared_u);
  // The start residuals are known: the first Jacobian costs its differences only.
  for (size_t s = 0; s < n; ++s) eval.seed(s, eval.user_point(s), st.r0[s]);

  ceres::Solver::Summary sum;
  int iterations = 0;
  const bool robust = setup.loss != LossKind::none;
  double worst_noise = 0;
  for (const auto& steps : st.steps)
    for (const StepChoice& c : steps) worst_noise = std::fmax(worst_noise, c.noise);
  std::string noise_reason;
  for (int stage = robust ? 0 : 1; stage < 2; ++stage) {
    const LossKind loss = stage == 1 && robust ? setup.loss : LossKind::none;
    ceres::Problem::Options popt;
    popt.cost_function_ownership = ceres::TAKE_OWNERSHIP;
    popt.evaluation_callback = &eval;
    ceres::Problem problem(popt);
    for (size_t s = 0; s < n; ++s) {
      const int own = setup.samples[s].own;
      std::vector<double*> params;
      if (own > 0) params.push_back(own_u[s].data());
      if (k > 0) params.push_back(shared_u.data());
      if (params.empty()) continue;  // nothing of it is varied: its chi2 is a constant
      problem.AddResidualBlock(new SampleCost(eval, s, *blocks[s], own, k, loss), nullptr, params);
      for (int j = 0; j < own; ++j) {
        problem.SetParameterLowerBound(own_u[s].data(), j, blocks[s]->lo_u[j]);
        problem.SetParameterUpperBound(own_u[s].data(), j, blocks[s]->hi_u[j]);
      }
    }
    for (int j = 0; j < k && n > 0; ++j) {
      const int at = setup.samples[0].own + j;
      problem.SetParameterLowerBound(shared_u.data(), j, blocks[0]->lo_u[at]);
      problem.SetParameterUpperBound(shared_u.data(), j, blocks[0]->hi_u[at]);
    }
    ceres::Solver::Options opt;
    set_solver_options(setup.max_iterations - iterations, opt);
    JointProgress line(setup, blocks, own_u, shared_u, progress, iterations);
    opt.callbacks.push_back(&line);
    JointNoiseStop noise_stop(eval, loss, worst_noise);
    opt.callbacks.push_back(&noise_stop);
    ceres::Solve(opt, &problem, &sum);
    iterations += std::max(0, static_cast<int>(sum.iterations.size()) - 1);
    noise_reason = noise_stop.fired ? noise_stop.reason : "";
    if (stage == 0 && stop_of(sum) != FitStop::converged) break;
  }
  out.iterations = iterations;
  out.stop_reason = noise_reason.empty() ? sum.message : noise_reason;
  out.stop = stop_of(sum);

  // The result as the run files keep it, computed once more there (as in
  // the one-sample fit); should rounding move a sample into a stop, the
  // accepted point itself is kept, for every sample alike.
  std::vector<std::vector<double>> u(n), values(n);
  for (size_t s = 0; s < n; ++s) {
    u[s] = eval.user_point(s);
    values[s] = blocks[s]->values_of(u[s].data());
  }
  std::vector<std::vector<double>> r;
  std::vector<std::vector<ComputedPoint>> pts;
  size_t failed = 0;
  std::string final_why;
  bool kept_ok = true;
  std::vector<std::vector<double>> kept_u(n), kept(n);
  for (size_t s = 0; s < n; ++s) {
    const FitModel& model = setup.samples[s].model;
    kept[s] = model.representable ? model.representable(values[s]) : values[s];
    kept_u[s].resize(kept[s].size());
    for (size_t j = 0; j < kept[s].size(); ++j) kept_u[s][j] = blocks[s]->to_u(j, kept[s][j]);
  }
  kept_ok = evaluate_all(blocks, kept_u, setup.threads, r, pts, &failed, &final_why);
  if (kept_ok) {
    u = kept_u;
    values = kept;
  } else if (!evaluate_all(blocks, u, setup.threads, r, pts, &failed, &final_why)) {
    if (why)
      *why = sample_label(setup.samples[failed]) +
             ": the model cannot be computed at the fitted values: " + final_why;
    return false;
  }

  // The Jacobian of the whole problem at the result: rows sample by sample,
  // columns every sample's own values, then the shared ones.
  std::vector<ModelRun> batch;
  std::vector<size_t> first(n);
  for (size_t s = 0; s < n; ++s) {
    first[s] = batch.size();
    add_jacobian_runs(*blocks[s], st.steps[s], u[s].data(), false, batch);
  }
  run_batch(batch, setup.threads);
  int M = 0, own_total = 0;
  std::vector<int> row(n), col(n);
  for (size_t s = 0; s < n; ++s) {
    row[s] = M, col[s] = own_total;
    M += blocks[s]->m;
    own_total += setup.samples[s].own;
  }
  const int P = own_total + k;
  std::vector<double> J(static_cast<size_t>(M) * P, 0.0);
  std::vector<std::vector<double>> Js(n);
  for (size_t s = 0; s < n; ++s) {
    const BlockModel& b = *blocks[s];
    Js[s].assign(static_cast<size_t>(b.m) * b.n, 0.0);
    std::vector<double> r0 = r[s];
    jacobian_from_runs(batch, first[s], b, st.steps[s], false, r0.data(), Js[s].data());
    const int own = setup.samples[s].own;
    for (int i = 0; i < b.m; ++i)
      for (int j = 0; j < b.n; ++j) {
        const int c = j < own ? col[s] + j : own_total + (j - own);
        J[static_cast<size_t>(row[s] + i) * P + c] = Js[s][static_cast<size_t>(i) * b.n + j];
      }
  }

  // Every value in that order, with its name, start and scale.
  std::vector<bool> log_scale;
  std::vector<int> where(P);  // the position of value c in its sample's setup
  for (size_t s = 0; s < n; ++s) {
    const FitSetup& v = blocks[s]->s;
    for (int j = 0; j < setup.samples[s].own; ++j) {
      out.names.push_back(v.names[j] + "[" + setup.samples[s].name + "]");
      out.values.push_back(values[s][j]);
      out.start.push_back(v.start[j]);
      log_scale.push_back(v.log_scale[j]);
    }
  }
  for (int j = 0; j < k && n > 0; ++j) {
    const FitSetup& v = blocks[0]->s;
    const int at = setup.samples[0].own + j;
    out.names.push_back(v.names[at]);
    out.values.push_back(values[0][at]);
    out.start.push_back(v.start[at]);
    log_scale.push_back(v.log_scale[at]);
  }
  out.chi2 = 0;
  for (const auto& rs : r)
    for (double x : rs) out.chi2 += x * x;
  out.dof = M - P;
  out.chi2_dof = out.dof > 0 ? out.chi2 / out.dof : 0;
  // Without a degree of freedom the scatter of the data is unknown; the
  // errors are then those of residuals of size 1.
  errors_from_jacobian(J, M, P, out.dof > 0 ? out.chi2_dof : 1.0, log_scale, out.values,
                       out.stderrs, out.correlation);
  out.undetermined = undetermined_reasons(out.names, out.values, out.stderrs, out.correlation);

  // Every sample as a one-sample fit shows it: its own values and the shared ones.
  for (size_t s = 0; s < n; ++s) {
    const BlockModel& b = *blocks[s];
    const int own = setup.samples[s].own;
    std::vector<int> idx;
    for (int j = 0; j < own; ++j) idx.push_back(col[s] + j);
    for (int j = 0; j < k; ++j) idx.push_back(own_total + j);
    FitOutcome o;
    o.stop = out.stop;
    o.stop_reason = out.stop_reason;
    o.iterations = out.iterations;
    o.evaluations = st.runs[s] + b.runs;
    o.failed_evaluations = st.failures[s] + b.failures;
    o.values = values[s];
    for (int a : idx) {
      o.stderrs.push_back(out.stderrs[a]);
      o.undetermined.push_back(out.undetermined[a]);
      std::vector<double> row_c;
      for (int c : idx) row_c.push_back(out.correlation[a][c]);
      o.correlation.push_back(row_c);
    }
    o.residuals = r[s];
    o.computed = pts[s];
    o.chi2 = 0;
    for (double x : r[s]) o.chi2 += x * x;
    o.cost = 0.5 * o.chi2;
    o.dof = b.m - b.n;
    o.chi2_dof = o.dof > 0 ? o.chi2 / o.dof : 0;
    o.hall_scale = b.hall_s;
    o.steps = st.steps[s];
    out.samples.push_back(o);
    out.sample_dof.push_back(b.m - own - (M > 0 ? static_cast<double>(k) * b.m / M : 0.0));
    out.evaluations += o.evaluations;
    out.failed_evaluations += o.failed_evaluations;
    out.runs_per_jacobian += 2L * b.n;
  }
  return true;
}
