#ifndef HALLFIT_REPORT_H_
#define HALLFIT_REPORT_H_

#include <string>

#include "hallfit/fit_engine.h"

// What a finished fit tells: fit.txt for people (UTF-8) and fit.json for
// scripts (UTF-8; "parameters" maps each varied name to {"value", "stderr"}
// in the units of the sample file).

struct FitContext {
  std::string sample_name;    // the Sample text of the sample file
  std::string dir, measured;  // as given on the command line
  std::string loss;           // "none", "cauchy", "huber"
};
// Neither file names the thread count or the time taken: a fit gives the same
// bytes on any number of threads.

inline constexpr char kFitTextName[] = "fit.txt";
inline constexpr char kFitJsonName[] = "fit.json";

// One word for why the fit stopped: "converged", "iteration limit", "no convergence".
const char* stop_word(FitStop s);

std::string fit_text(const FitSetup& setup, const FitOutcome& out, const FitContext& ctx);
std::string fit_json(const FitSetup& setup, const FitOutcome& out, const FitContext& ctx);

#endif  // HALLFIT_REPORT_H_
