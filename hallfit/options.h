#ifndef HALLFIT_OPTIONS_H_
#define HALLFIT_OPTIONS_H_

#include <string>
#include <vector>

#include "hallfit/fit_engine.h"

// The command line of hallfit:
//   hallfit DIR MEASURED --vary Ds,As [--bounds Ds=1e13:1e18] [--out FITDIR]
//           [--uncertainty REL] [--unsmeared] [--threads N]
//           [--loss cauchy|huber|none] [--max-iterations N]
//   hallfit --samples FILE.toml [--out FITDIR] [--unsmeared] [--threads N]
//           [--loss ...] [--max-iterations N]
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
  double uncertainty = 0;  // relative standard deviation of every measured value (0: none)
  bool unsmeared = false;  // the band edges without smearing (--unsmeared)
};

// The exit codes of hallfit, as --help and the README list them.
inline constexpr int kExitConverged = 0;
inline constexpr int kExitBadInput = 1;
inline constexpr int kExitNotConverged = 3;
inline constexpr int kExitMisfit = 4;
// A fit ended by SIGINT or SIGTERM: 128 + the signal (130, 143).

// Every option may be given once: a second --out, --threads, ... is an error,
// as is a name given twice inside --vary or --bounds (found with the names).
inline constexpr char kExitCodesText[] =
    "Exit codes:\n"
    "  0    the fit converged (and, where the values carry standard deviations, the model\n"
    "       describes the data within their noise)\n"
    "  1    bad input or an output that cannot be written: nothing is fitted or written\n"
    "  3    the fit stopped at the iteration limit or without convergence (FITDIR written,\n"
    "       marked NOT CONVERGED)\n"
    "  4    the fit converged, but the model does not describe the data: chi2 lies above\n"
    "       the upper 0.1 % point of its distribution for the standard deviations given\n"
    "       (FITDIR written, the verdict in fit.txt)\n"
    "  130, 143  interrupted by SIGINT or SIGTERM (128 + signal): the partial directory is\n"
    "       removed, an earlier FITDIR stays as it was\n";

// Parses argv. Returns -1 when the fit is to run; otherwise the exit code
// after the help, the version, the parameter list (0) or a usage error (1,
// with its message on stderr).
int parse_options(int argc, const char* const* argv, HallfitOptions& opt);

#endif  // HALLFIT_OPTIONS_H_
