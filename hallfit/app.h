#ifndef HALLFIT_APP_H_
#define HALLFIT_APP_H_

#include <string>
#include <vector>

#include "hallfit/fit_engine.h"
#include "hallfit/options.h"
#include "hallfit/parameters.h"
#include "hallfit/road_model.h"
#include "solver/composition.h"


// The smearing limit that no sample reaches (the top of the accepted range of
// gDEF_gk_limit and gDEF_zw_limit): with both limits there, the solver
// computes no band tails and takes every impurity band as a level, and the
// kinetics average over nothing: the sample without band-edge smearing.
inline constexpr double kSmearingOff = 1e10;
void set_unsmeared(SampleParams& sample);

// The names a one-sample fit writes at the top of FITDIR: the fitted run and
// its reports.
std::vector<std::string> fitted_run_names();

// Appends one varied value to a setup: its name, scale, start value, the
// default search range (default_fit_bounds) and the files' resolution.
void add_fit_value(const FitParameter& p, double start, FitSetup& setup);

// The varied parameters with their start values (from the sample and the
// settings) and search ranges (the accepted range, narrowed by --bounds).
// false with *why for an unknown or repeated name, a bound that is malformed,
// outside the accepted range or on a parameter that is not varied, a start
// value outside the search range or (on a log scale) not positive.
bool build_parameters(const HallfitOptions& opt, const RunInputs& start,
                      std::vector<const FitParameter*>& params, FitSetup& setup,
                      std::string* why);

// Reads DIR/ZONFINP.txt and DIR/relspesial.txt (false with *why when either is
// missing or broken, or the sample lies outside the accepted input).
bool read_run_directory(const std::string& dir, RunInputs& in, std::string* why);

// The whole program after the command line: checks every input, fits,
// writes FITDIR and returns the exit code.
int run_hallfit(const HallfitOptions& opt);

#endif  // HALLFIT_APP_H_
