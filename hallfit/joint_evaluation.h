#ifndef HALLFIT_JOINT_EVALUATION_H_
#define HALLFIT_JOINT_EVALUATION_H_

#include <memory>
#include <vector>

#include <ceres/ceres.h>
#include <ceres/evaluation_callback.h>

#include "hallfit/fit_numerics.h"
#include "hallfit/joint_fit.h"

// How Ceres sees the samples of a joint fit: one cost function per sample,
// fed by one evaluation callback that computes every sample's model runs of
// a point in one batch on the threads.

using JointBlocks = std::vector<std::unique_ptr<BlockModel>>;

// The residuals of every sample at the points Ceres asks for, computed for
// all samples at once when the callback announces a point (the cost
// functions of the samples then only copy), so that the runs of different
// samples share the threads. Every sample keeps the residuals of its last
// points: the Jacobian at an accepted trial point costs its difference runs
// only. own_u and shared_u are the parameter blocks Ceres works on (it puts
// the point into them before it announces it).
class JointEvaluation : public ceres::EvaluationCallback {
 public:
  JointEvaluation(const JointSetup& setup, const JointBlocks& blocks,
                  const std::vector<std::vector<StepChoice>>& steps,
                  const std::vector<std::vector<double>>& own_u,
                  const std::vector<double>& shared_u);

  // The point of sample s: its own coordinates, then the shared ones.
  std::vector<double> point(size_t s, const double* own, const double* shared) const;
  // The same from the parameter blocks.
  std::vector<double> user_point(size_t s) const;
  // Residuals known already (the start's) for sample s at u.
  void seed(size_t s, const std::vector<double>& u, const std::vector<double>& r);

  void PrepareForEvaluation(bool evaluate_jacobians, bool new_evaluation_point) override;

  // Residuals (and the m x n Jacobian of own and shared columns, row major)
  // of sample s at u. false when the model cannot be computed there.
  bool get(size_t s, const std::vector<double>& u, bool with_jac, std::vector<double>& r,
           std::vector<double>& jac);

  // The smallest cost change the model noise resolves at the point of the
  // parameter blocks (they hold the accepted point when a callback runs).
  double noise_limit(LossKind loss, double cost, double worst_noise) const;

 private:
  struct Point {
    std::vector<double> u, r;
    bool ok = false;
  };
  struct Current {
    std::vector<double> u, r, jac;
    bool ok = false, has_jac = false;
  };
  const Point* find(size_t s, const std::vector<double>& u) const;
  void remember(size_t s, const Point& p);
  void prepare(const std::vector<std::vector<double>>& u, const std::vector<char>& which,
               bool with_jac);

  const JointSetup& setup_;
  const JointBlocks& blocks_;
  const std::vector<std::vector<StepChoice>>& steps_;
  const std::vector<std::vector<double>>& own_u_;
  const std::vector<double>& shared_u_;
  std::vector<Current> cur_;
  std::vector<std::vector<Point>> cache_;
};

// The residual block of one sample: its own parameter block (when it varies
// values of its own) and the shared one (when there are shared values).
class SampleCost : public ceres::CostFunction {
 public:
  SampleCost(JointEvaluation& eval, size_t s, const BlockModel& b, int own, int shared,
             LossKind loss);
  bool Evaluate(double const* const* parameters, double* residuals,
                double** jacobians) const override;

 private:
  JointEvaluation& eval_;
  size_t s_;
  const BlockModel& b_;
  int own_, shared_;
  LossKind loss_;
};

#endif  // HALLFIT_JOINT_EVALUATION_H_
