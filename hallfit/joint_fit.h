#ifndef HALLFIT_JOINT_FIT_H_
#define HALLFIT_JOINT_FIT_H_

#include <cstdio>
#include <string>
#include <vector>

#include "hallfit/fit_engine.h"

// The joint fit of many samples that share some values (the material's
// scattering constants) and vary others on their own (doping, composition):
// bounded Levenberg-Marquardt (Ceres Solver) with one parameter block per
// sample for its own values, one block of the shared values, and one
// residual block per sample depending on its own block and the shared one.
//
// A sample's residuals depend on its own values and the shared ones only, so
// a Jacobian column of a sample's own value needs model runs of that sample
// alone, and a shared column needs one pair of runs per sample: a Jacobian
// costs sum over samples of 2 (own + shared) model runs by central
// differences, never samples x all values. The runs of one Jacobian (of
// every sample) go to the threads together; each writes only its own
// results, so the fit gives the same bytes on any number of threads.
// Everything else is the one-sample fit per block: the noise probe chooses
// the difference steps of each sample against that sample's own noise, the
// noise stop weighs each sample's noise with its cost, and the undetermined
// report covers every value, with the correlations of the whole problem.

// One sample: its own values first, then the shared ones (the same names,
// starts and ranges on every sample), its data and weighting, its model.
struct JointSample {
  std::string name;
  FitSetup setup;  // threads, loss and max_iterations come from JointSetup
  int own = 0;     // the first `own` values of setup are the sample's own
  FitModel model;  // values in the order of setup
};

struct JointSetup {
  std::vector<JointSample> samples;
  int shared = 0;  // the last `shared` values of every sample's setup
  LossKind loss = LossKind::none;
  int threads = 1;
  int max_iterations = 100;
};

// What the start of a fit found: the residuals at the start values and the
// difference steps of every sample (own values, then shared), and the runs
// it took.
struct JointStart {
  std::vector<std::vector<double>> r0;
  std::vector<std::vector<StepChoice>> steps;
  std::vector<long> runs, failures;  // per sample
};

struct JointOutcome {
  FitStop stop = FitStop::no_convergence;
  std::string stop_reason;
  int iterations = 0;
  long evaluations = 0, failed_evaluations = 0;  // model runs of all samples
  long runs_per_jacobian = 0;                    // sum over samples of 2 (own + shared)
  // Every value: each sample's own values in the order of the samples, then
  // the shared ones; names as "Ds[A]" for sample A's own Ds.
  std::vector<std::string> names;
  std::vector<double> values, stderrs, start;
  std::vector<std::vector<double>> correlation;
  std::vector<std::string> undetermined;
  double chi2 = 0;
  int dof = 0;  // residuals of all samples less all values
  double chi2_dof = 0;
  // Per sample, as a one-sample fit reports it: its values (own, then
  // shared) with errors and their correlations from the whole problem, its
  // points, residuals, chi2, difference steps and model runs; dof there is the
  // sample's residuals less its own and the shared values.
  std::vector<FitOutcome> samples;
  // The sample's share of the degrees of freedom: residuals m_s less its own
  // values less the shared ones in proportion to its residuals,
  // m_s - own_s - shared m_s / M (they add up to dof).
  std::vector<double> sample_dof;
};

// The start: every sample's model at the start values, the noise probe of
// every block. false with *why naming the sample when a model cannot be
// computed at its start values, or the shared value when no sample's model
// reads it (a change of it changes no computed value of any sample).
bool joint_start(const JointSetup& setup, JointStart& start, std::string* why);

// The fit from there. Progress (one line per iteration: number, cost, the
// shared values, every sample's own values) goes to `progress` when it is not
// null. false with *why when the model cannot be computed at the fitted
// values; every other failure of a model is a rejected trial point.
bool joint_solve(const JointSetup& setup, const JointStart& start, FILE* progress,
                 JointOutcome& out, std::string* why);

#endif  // HALLFIT_JOINT_FIT_H_
