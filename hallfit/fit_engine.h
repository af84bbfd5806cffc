#ifndef HALLFIT_FIT_ENGINE_H_
#define HALLFIT_FIT_ENGINE_H_

#include <cstdio>
#include <string>
#include <vector>

#include "hallfit/measured.h"
#include "hallfit/model.h"

// The least-squares fit of a model to measured Hall data: bounded
// Levenberg-Marquardt (Ceres Solver) on the varied parameters, each as log10
// of its value or as the value itself; Jacobian by central differences whose
// columns are model runs on separate threads; covariance of the result from
// the Jacobian, scaled by chi^2 per degree of freedom.

enum class LossKind { none, cauchy, huber };

// Scale of the robust losses in residual units: a point off by more than
// about 10 % counts less than quadratically; with weighted residuals (in
// standard deviations, see residuals.h) one off by more than 3 of them.
inline constexpr double kRobustLossScale = 0.1;
inline constexpr double kRobustLossScaleWeighted = 3.0;

struct FitSetup {
  std::vector<std::string> names;
  std::vector<bool> log_scale;
  std::vector<double> start, lo, hi;  // in the parameters' own units
  // Smallest change the run files keep, relative or absolute (see parameters.h).
  std::vector<double> resolution;
  std::vector<bool> resolution_relative;
  MeasuredData data;
  // Weighting beyond the standard deviations of the data (residuals.h): one
  // relative uncertainty of every value (0: none) and the weight of the data.
  double uncertainty = 0;
  double weight = 1;
  LossKind loss = LossKind::none;
  int threads = 1;
  int max_iterations = 100;
};

// The difference step of one parameter and the noise of the model against it.
struct StepChoice {
  double step = 0;    // central-difference half step, in fit coordinates (log10 or value)
  double noise = 0;   // rms noise of the residuals (6th differences), residual units
  double slope = 0;   // rms of the residuals' derivative, residual units per fit coordinate
  bool measured = false;  // false when the probe points could not all be computed
};

enum class FitStop { converged, iteration_limit, no_convergence };

struct FitOutcome {
  FitStop stop = FitStop::no_convergence;
  std::string stop_reason;  // the optimizer's words
  int iterations = 0;
  long evaluations = 0;         // model runs
  long failed_evaluations = 0;  // model runs that stopped (rejected trial points included)
  std::vector<double> values, stderrs;    // fitted values and standard errors, own units
  std::vector<std::vector<double>> correlation;
  std::vector<std::string> undetermined;  // per parameter: why it is undetermined, or ""
  double cost = 0;   // the optimizer's cost, 1/2 sum rho(r^2)
  double chi2 = 0;   // sum r^2
  int dof = 0;
  double chi2_dof = 0;
  double hall_scale = 1;
  std::vector<ComputedPoint> computed;  // at the fitted values, per measured point
  std::vector<double> residuals;
  std::vector<StepChoice> steps;
};

// Fits. Progress (one line per iteration: iteration, cost, every value) goes
// to `progress` when it is not null. false with *why when the model cannot
// be computed at the start values; every later failure of the model is a
// rejected trial point.
bool run_fit(const FitSetup& setup, const FitModel& model, FILE* progress, FitOutcome& out,
             std::string* why);

// |correlation| above which two parameters are called undetermined.
inline constexpr double kCorrelationLimit = 0.99;

#endif  // HALLFIT_FIT_ENGINE_H_
