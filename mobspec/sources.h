#ifndef MOBSPEC_SOURCES_H_
#define MOBSPEC_SOURCES_H_

#include <string>
#include <vector>

#include "mobspec/analysis.h"
#include "mobspec/tensor.h"

// Where a sweep comes from: a measured file, or the model of a run directory
// run in memory (the road) at one temperature over a list of fields.

// The sweep at temperature T of a measured file (T_given false: the file's
// only temperature), symmetrised in B where +B and -B readings are both
// given. notes receives what was done to the readings (symmetrisation).
// false with *why: the file cannot be read or is damaged, holds no field
// columns, has no sweep at T (the temperatures it has are named) or several
// temperatures and no T.
bool load_measured_sweep(const std::string& path, double T, bool T_given, TensorSweep& out,
                         std::vector<std::string>* notes, std::string* why);

// The model of RUN_DIR (ZONFINP.txt, relspesial.txt) at temperature T: its
// tensor at the fields (when fields is not empty) and its bands' spectra on
// the grid (when grid is not empty), conductivities in 1/(Ohm cm). false with
// *why: a missing or damaged input, or the model stops at T (its text).
bool run_model(const std::string& run_dir, double T, const std::vector<double>& fields,
               const std::vector<double>& grid, TensorSweep& sweep, std::vector<ModelBand>& bands,
               std::string* why);

#endif  // MOBSPEC_SOURCES_H_
