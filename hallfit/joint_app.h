#ifndef HALLFIT_JOINT_APP_H_
#define HALLFIT_JOINT_APP_H_

#include <string>

#include "hallfit/joint_fit.h"
#include "hallfit/options.h"
#include "hallfit/parameters.h"
#include "hallfit/road_model.h"
#include "solver/composition.h"
#include "hallfit/samples_file.h"

// The joint fit from its samples file: every input checked, the fit, FITDIR.

// What a checked samples file gives: the setup of the fit, and per sample
// its starting inputs and the paths as the file writes them.
struct JointInputs {
  JointSetup setup;
  std::vector<RunInputs> start;  // per sample, the shared values at their start
  std::vector<CompositionLaw> laws;  // per sample, the composition law of its file
  std::vector<std::vector<const FitParameter*>> params;  // per sample: own, then shared
  std::vector<std::string> dirs, measured;               // as written in the file
  std::vector<std::string> measured_paths;               // as opened
};

// Reads the samples file and everything it names, and builds the setup (the
// models are the in-memory road of each sample). false with *why naming the
// samples file, the sample and the key: any fault of the file
// (samples_file.h), a run directory or measured file that is missing or
// broken, a start value of a sample's own outside its range or not positive
// on a log scale, an uncertainty given for a file that has its own, samples
// with and without standard deviations in one fit, fewer measured values in
// the whole problem than varied values.
bool build_joint(const HallfitOptions& opt, JointInputs& in, std::string* why);

// The whole program with --samples: checks every input, fits, writes FITDIR
// (one complete run directory per sample, fit.txt, fit.json and
// residuals.txt at its top) and returns the exit code.
int run_joint(const HallfitOptions& opt);

#endif  // HALLFIT_JOINT_APP_H_
