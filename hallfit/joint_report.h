#ifndef HALLFIT_JOINT_REPORT_H_
#define HALLFIT_JOINT_REPORT_H_

#include <string>
#include <vector>

#include "hallfit/joint_fit.h"
#include "hallfit/misfit.h"

// What a finished joint fit tells at the top of FITDIR: fit.txt for people
// and fit.json for scripts (both UTF-8), and residuals.txt, the residuals of
// every sample against temperature for the overview picture. Each sample's
// own directory holds its run and its one-sample view (report.h). None of
// them names the thread count or the time taken: a fit gives the same bytes
// on any number of threads.

struct JointContext {
  std::string samples_file;  // as given on the command line
  std::string loss;          // "none", "cauchy", "huber"
  std::vector<std::string> dirs, measured;  // per sample, as the samples file writes them
};

// residuals.txt: one block per sample ("# sample NAME", then T;r(R_H);r(sigma)
// per point, NaN where a point has no sigma), blocks apart by two blank lines
// (gnuplot's index).
inline constexpr char kJointResidualsName[] = "residuals.txt";

// The misfit verdict of the whole fit, judged when every sample's residuals
// are in standard deviations (a samples file has all weighted or none).
MisfitVerdict joint_misfit(const JointSetup& setup, const JointOutcome& out);

std::string joint_text(const JointSetup& setup, const JointOutcome& out, const JointContext& ctx);
std::string joint_json(const JointSetup& setup, const JointOutcome& out, const JointContext& ctx);
std::string joint_residual_table(const JointSetup& setup, const JointOutcome& out);

#endif  // HALLFIT_JOINT_REPORT_H_
