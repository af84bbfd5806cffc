#ifndef HALLFIT_OPTIONS_H_
#define HALLFIT_OPTIONS_H_

#include <string>
#include <vector>

#include "hallfit/fit_engine.h"

// The command line of hallfit:
//   hallfit DIR MEASURED --vary Ds,As [--bounds Ds=1e13:1e18] [--out FITDIR]
//           [--threads N] [--loss cauchy|huber|none] [--max-iterations N]
//   hallfit --samples FILE.toml [--out FITDIR] [--threads N] [--loss ...]
//           [--max-iterations N]
//   hallfit --list-parameters | --help | --version
// DIR and MEASURED are ordinary paths (absolute or relative to the current
// directory), not drive letters: a fit reads a run directory and a file of
// measurements wherever they are, and writes FITDIR (default DIR/fit).
// --samples fits many samples at once (samples_file.h); FITDIR defaults to
// the samples file's path without .toml, plus "_fit".

struct HallfitOptions {
  std::string dir, measured, out;
  std::string samples;  // the samples file of a joint fit
  std::vector<std::string> vary;
  std::vector<std::string> bounds;  // "name=lo:hi"
  int threads = 0;                  // 0: every core
  LossKind loss = LossKind::none;
  std::string loss_word = "none";
  int max_iterations = 100;
  bool list_parameters = false;
};

// Parses argv. Returns -1 when the fit is to run; otherwise the exit code
// after the help, the version, the parameter list (0) or a usage error (1,
// with its message on stderr).
int parse_options(int argc, const char* const* argv, HallfitOptions& opt);

#endif  // HALLFIT_OPTIONS_H_
