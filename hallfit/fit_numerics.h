#ifndef HALLFIT_FIT_NUMERICS_H_
#define HALLFIT_FIT_NUMERICS_H_

#include <atomic>
#include <string>
#include <vector>

#include <ceres/ceres.h>

#include "hallfit/fit_engine.h"

// The pieces of a least-squares fit of the Hall model that do not depend on
// how many samples it spans: the fit coordinates of a block of values, model
// runs in batches on the threads, the central-difference Jacobian, the noise
// probe that chooses its steps, the robust loss, the covariance with the
// undetermined report, the noise stop and the optimizer's settings. The
// one-sample fit (fit_engine) and the joint fit of many samples (joint_fit)
// are both built from them, so the two compute alike.

// One sample's residuals as functions of its varied values in fit
// coordinates u (log10 of the value or the value itself): the setup's
// values, ranges and data, the model, the weighting of the residuals.
class BlockModel {
 public:
  BlockModel(const FitSetup& setup, const FitModel& model);
  const FitSetup& s;
  const FitModel& model;
  double hall_s = 1;
  int m = 0;  // residuals
  int n = 0;  // values
  std::vector<double> lo_u, hi_u;
  std::vector<double> factors;  // residual_factors, empty for plain residuals
  mutable std::atomic<long> runs{0}, failures{0};

  double to_u(size_t j, double v) const;
  double to_value(size_t j, double u) const;
  std::vector<double> values_of(const double* u) const;
  bool inside(const double* u) const;
  // Residuals at u, the model run on `threads` threads; false when the model
  // stops there or u leaves the bounds.
  bool residuals_at(const double* u, int threads, double* r, std::vector<ComputedPoint>* c,
                    std::string* why) const;
};

// One model run of a batch: the block, the point, and the residuals it gave.
struct ModelRun {
  const BlockModel* block = nullptr;
  std::vector<double> u;
  std::vector<double> r;
  bool ok = false;
};

// Runs every run of the batch on up to `threads` threads, each run itself on
// threads / (runs in the batch), at least 1. A run writes only its own
// record: what the batch computes does not depend on the thread count.
void run_batch(std::vector<ModelRun>& batch, int threads);

// The central-difference Jacobian of a block at u. add_jacobian_runs appends
// the 2n runs at u + h_j and u - h_j (and, with_base, the run at u itself);
// jacobian_from_runs makes the m x n Jacobian (row major) from them, the runs
// starting at batch[first]. Column j uses u +- h_j; when one side cannot be
// computed the other side alone gives a one-sided difference against r0;
// when neither can, the column is 0 and the value stays where it is for this
// step. With with_base r0 is filled from the base run, and false means the
// model cannot be computed at u.
void add_jacobian_runs(const BlockModel& b, const std::vector<StepChoice>& steps, const double* u,
                       bool with_base, std::vector<ModelRun>& batch);
bool jacobian_from_runs(const std::vector<ModelRun>& batch, size_t first, const BlockModel& b,
                        const std::vector<StepChoice>& steps, bool with_base, double* r0,
                        double* jac);

// The noise of the model against each value and the difference steps that
// follow from it. add_probe_runs sets the first steps and appends 6n runs (the
// points u0 + k h_j, k = -3..3 without 0); steps_from_probe reads them from
// batch[first] on, with r0 the residuals at u0.
void add_probe_runs(const BlockModel& b, const std::vector<double>& u0,
                    std::vector<StepChoice>& steps, std::vector<ModelRun>& batch);
void steps_from_probe(const std::vector<ModelRun>& batch, size_t first, const BlockModel& b,
                      const double* r0, std::vector<StepChoice>& steps);

// The scale of the robust losses in residual units: kRobustLossScale for
// plain residuals (relative differences), kRobustLossScaleWeighted for
// residuals in standard deviations.
double robust_scale(const BlockModel& b);

// A robust loss on each residual of a block and the rows of its Jacobian
// (jac may be null; n columns).
void robust_transform(LossKind loss, double scale, int m, int n, double* r, double* jac);

// Standard errors and correlations of the values from the Jacobian J (m x n,
// row major) at the result, in the values' own units: the covariance of the
// fit coordinates is (J^T J)^-1 times `scale`.
void errors_from_jacobian(const std::vector<double>& J, int m, int n, double scale,
                          const std::vector<bool>& log_scale, const std::vector<double>& values,
                          std::vector<double>& stderrs,
                          std::vector<std::vector<double>>& correlation);

// Per value: why the data do not determine it (a standard error larger than
// the value, |correlation| above kCorrelationLimit with another value), or "".
std::vector<std::string> undetermined_reasons(const std::vector<std::string>& names,
                                              const std::vector<double>& values,
                                              const std::vector<double>& stderrs,
                                              const std::vector<std::vector<double>>& correlation);

// Ends the fit once an accepted step changes the cost by less than the
// model's own noise can tell from nothing (limit()); the reason in words.
class NoiseStop : public ceres::IterationCallback {
 public:
  explicit NoiseStop(double noise) : noise_(noise) {}
  ceres::CallbackReturnType operator()(const ceres::IterationSummary& s) override;
  bool fired = false;
  std::string reason;

 protected:
  // The smallest cost change the noise resolves at this iteration, and how it
  // is formed, for the reason.
  virtual double limit(const ceres::IterationSummary& s) const;
  virtual const char* formula() const { return "2 noise sqrt(cost)"; }
  double noise_;
};

// The optimizer's settings of every hallfit fit (iteration limit aside).
void set_solver_options(int max_iterations, ceres::Solver::Options& opt);

// How a finished solve stopped, and in whose words.
FitStop stop_of(const ceres::Solver::Summary& sum);

#endif  // HALLFIT_FIT_NUMERICS_H_
