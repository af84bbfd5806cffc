#include "hallfit/joint_evaluation.h"

#include <algorithm>
#include <cmath>

JointEvaluation::JointEvaluation(const JointSetup& setup, const JointBlocks& blocks,
                                 const std::vector<std::vector<StepChoice>>& steps,
                                 const std::vector<std::vector<double>>& own_u,
                                 const std::vector<double>& shared_u)
    : setup_(setup), blocks_(blocks), steps_(steps), own_u_(own_u), shared_u_(shared_u),
      cur_(blocks.size()), cache_(blocks.size()) {}

std::vector<double> JointEvaluation::point(size_t s, const double* own,
                                           const double* shared) const {
  std::vector<double> u(own, own + setup_.samples[s].own);
  u.insert(u.end(), shared, shared + setup_.shared);
  return u;
}

std::vector<double> JointEvaluation::user_point(size_t s) const {
  return point(s, own_u_[s].data(), shared_u_.data());
}

void JointEvaluation::seed(size_t s, const std::vector<double>& u, const std::vector<double>& r) {
  remember(s, Point{u, r, true});
}

void JointEvaluation::PrepareForEvaluation(bool evaluate_jacobians, bool) {
  std::vector<std::vector<double>> u(blocks_.size());
  for (size_t s = 0; s < blocks_.size(); ++s) u[s] = user_point(s);
  prepare(u, std::vector<char>(blocks_.size(), 1), evaluate_jacobians);
}

bool JointEvaluation::get(size_t s, const std::vector<double>& u, bool with_jac,
                          std::vector<double>& r, std::vector<double>& jac) {
  if (cur_[s].u != u || (with_jac && !cur_[s].has_jac)) {
    // Not the point announced (Ceres gives no promise of it): this sample alone.
    std::vector<std::vector<double>> us(blocks_.size());
    std::vector<char> only(blocks_.size(), 0);
    us[s] = u;
    only[s] = 1;
    prepare(us, only, with_jac);
  }
  if (!cur_[s].ok || (with_jac && !cur_[s].has_jac)) return false;
  r = cur_[s].r;
  if (with_jac) jac = cur_[s].jac;
  return true;
}

// The cost of sample s, c_s = 1/2 sum r^2, carries a noise of nu_s sqrt(2 c_s)
// (nu_s its residual noise); the samples' noises are independent, so the
// difference of two total costs is uncertain by 2 sqrt(sum nu_s^2 c_s), the
// one-sample limit 2 nu sqrt(cost) for one sample.
double JointEvaluation::noise_limit(LossKind loss, double cost, double worst_noise) const {
  double sum = 0;
  for (size_t s = 0; s < blocks_.size(); ++s) {
    const Point* p = find(s, user_point(s));
    if (!p || !p->ok) return 2 * worst_noise * std::sqrt(cost);
    std::vector<double> r = p->r;
    if (loss != LossKind::none)
      robust_transform(loss, robust_scale(*blocks_[s]), blocks_[s]->m, 0, r.data(), nullptr);
    double c = 0;
    for (double x : r) c += 0.5 * x * x;
    double nu = 0;
    for (const StepChoice& st : steps_[s]) nu = std::fmax(nu, st.noise);
    sum += nu * nu * c;
  }
  return 2 * std::sqrt(sum);
}

const JointEvaluation::Point* JointEvaluation::find(size_t s,
                                                    const std::vector<double>& u) const {
  for (const Point& p : cache_[s])
    if (p.u == u) return &p;
  return nullptr;
}

void JointEvaluation::remember(size_t s, const Point& p) {
  std::vector<Point>& c = cache_[s];
  if (c.size() >= 4) c.erase(c.begin());
  c.push_back(p);
}

// The samples marked in `which` at their points u[s]: every model run of
// them in one batch on the threads.
void JointEvaluation::prepare(const std::vector<std::vector<double>>& u,
                              const std::vector<char>& which, bool with_jac) {
  const size_t n = blocks_.size();
  std::vector<ModelRun> batch;
  std::vector<size_t> first(n, 0);
  std::vector<char> known(n, 0), todo(n, 0);
  for (size_t s = 0; s < n; ++s) {
    if (!which[s]) continue;
    Current& c = cur_[s];
    c.u = u[s];
    c.has_jac = false;
    const Point* p = find(s, u[s]);
    known[s] = p != nullptr;
    if (p) c.r = p->r, c.ok = p->ok;
    if (p && !p->ok) continue;  // the model stops there: nothing to difference
    if (p && !with_jac) continue;
    todo[s] = 1;
    first[s] = batch.size();
    if (with_jac) {
      add_jacobian_runs(*blocks_[s], steps_[s], u[s].data(), !known[s], batch);
    } else {
      ModelRun run;
      run.block = blocks_[s].get();
      run.u = u[s];
      batch.push_back(run);
    }
  }
  run_batch(batch, setup_.threads);
  for (size_t s = 0; s < n; ++s) {
    if (!todo[s]) continue;
    Current& c = cur_[s];
    const BlockModel& b = *blocks_[s];
    if (with_jac) {
      if (!known[s]) c.r.assign(b.m, 0.0);
      c.jac.assign(static_cast<size_t>(b.m) * b.n, 0.0);
      const bool ok =
          jacobian_from_runs(batch, first[s], b, steps_[s], !known[s], c.r.data(), c.jac.data());
      if (!known[s]) {
        c.ok = ok;
        remember(s, Point{u[s], c.r, ok});
      }
      c.has_jac = c.ok;
    } else {
      c.r = batch[first[s]].r;
      c.ok = batch[first[s]].ok;
      remember(s, Point{u[s], c.r, c.ok});
    }
  }
}

SampleCost::SampleCost(JointEvaluation& eval, size_t s, const BlockModel& b, int own, int shared,
                       LossKind loss)
    : eval_(eval), s_(s), b_(b), own_(own), shared_(shared), loss_(loss) {
  set_num_residuals(b.m);
  if (own > 0) mutable_parameter_block_sizes()->push_back(own);
  if (shared > 0) mutable_parameter_block_sizes()->push_back(shared);
}

bool SampleCost::Evaluate(double const* const* parameters, double* residuals,
                          double** jacobians) const {
  const double* own = own_ > 0 ? parameters[0] : nullptr;
  const double* shared = shared_ > 0 ? parameters[own_ > 0 ? 1 : 0] : nullptr;
  const double none = 0;
  const std::vector<double> u = eval_.point(s_, own ? own : &none, shared ? shared : &none);
  const int blocks = (own_ > 0) + (shared_ > 0);
  bool with_jac = false;
  for (int k = 0; jacobians && k < blocks; ++k) with_jac = with_jac || jacobians[k] != nullptr;
  std::vector<double> r, jac;
  if (!eval_.get(s_, u, with_jac, r, jac)) return false;
  const int n = own_ + shared_;
  if (loss_ != LossKind::none)
    robust_transform(loss_, robust_scale(b_), b_.m, with_jac ? n : 0, r.data(),
                     with_jac ? jac.data() : nullptr);
  std::copy(r.begin(), r.end(), residuals);
  if (!with_jac) return true;
  // The sample's columns into its two parameter blocks.
  double* jo = own_ > 0 ? jacobians[0] : nullptr;
  double* js = shared_ > 0 ? jacobians[own_ > 0 ? 1 : 0] : nullptr;
  for (int i = 0; i < b_.m; ++i) {
    for (int j = 0; jo && j < own_; ++j) jo[i * own_ + j] = jac[i * n + j];
    for (int j = 0; js && j < shared_; ++j) js[i * shared_ + j] = jac[i * n + own_ + j];
  }
  return true;
}
