#ifndef HALLFIT_REPORT_H_
#define HALLFIT_REPORT_H_

#include <string>
#include <vector>

#include "hallfit/fit_engine.h"

// What a finished fit tells: fit.txt for people (UTF-8) and fit.json for
// scripts (UTF-8; "parameters" maps each varied name to {"value", "stderr"}
// in the units of the sample file).

struct FitContext {
  std::string sample_name;    // the Sample text of the sample file
  std::string dir, measured;  // as given on the command line
  std::string loss;           // "none", "cauchy", "huber"
  // A sample of a joint fit: its samples file, name there and the shared
  // values; empty for a fit of one sample.
  std::string joint_file, joint_name;
  std::vector<std::string> joint_shared;
};
// Neither file names the thread count or the time taken: a fit gives the same
// bytes on any number of threads.

inline constexpr char kFitTextName[] = "fit.txt";
inline constexpr char kFitJsonName[] = "fit.json";

// How the residuals of a setup are weighted, in a word ("none", "per point",
// "uncertainty") and in a sentence for fit.txt ("" for plain residuals of
// weight 1).
const char* weighting_word(const FitSetup& s);
std::string weighting_text(const FitSetup& s);

// The points of a field sweep in a sentence: how many, at how many
// temperatures, over which fields, and how many were symmetrised from
// readings at +B and -B.
std::string sweep_summary(const MeasuredData& d);

// One word for why the fit stopped: "converged", "iteration limit", "no convergence".
const char* stop_word(FitStop s);

std::string fit_text(const FitSetup& setup, const FitOutcome& out, const FitContext& ctx);
std::string fit_json(const FitSetup& setup, const FitOutcome& out, const FitContext& ctx);

#endif  // HALLFIT_REPORT_H_
