#ifndef MOBSPEC_OPTIONS_H_
#define MOBSPEC_OPTIONS_H_

#include <string>
#include <vector>

// The command line of mobspec:
//   mobspec MEASURED [--T K] [--out DIR] [--noise REL] [--grid MIN:MAX:N]
//           [--method tikhonov] [--rule discrepancy|lcurve]
//           [--model RUN_DIR [--model-spectrum]]
//   mobspec --model RUN_DIR --T K --fields LIST [--out DIR] [...]
//   mobspec --help | --version
// MEASURED, RUN_DIR and DIR are ordinary paths. DIR defaults to MEASURED
// without its extension plus "_mobspec" (with --model alone: RUN_DIR/mobspec).

inline constexpr int kExitDone = 0;
inline constexpr int kExitInput = 1;      // bad command line or input; nothing written
inline constexpr int kExitNotConverged = 3;  // written; the carrier fit did not converge

struct MobspecOptions {
  std::string measured, out, model_dir;
  double T = 0.0;  // 0: the file's only temperature
  bool T_given = false;
  double noise = 0.0;  // 0: the file's deviations, or none
  std::string grid, fields;
  std::string method = "tikhonov";
  std::string rule = "discrepancy";
  bool model_spectrum = false;
};

// Parses argv. -1: run; otherwise the exit code after --help, --version (0)
// or a usage error (1, its message on stderr).
int parse_mobspec_options(int argc, const char* const* argv, MobspecOptions& opt);

// "0.01,0.1,1" or "LO:HI:N" (N log-spaced fields from LO to HI): fields in T,
// each > 0, strictly increasing, at most 1000. false with *why.
bool parse_sweep_fields(const std::string& text, std::vector<double>& fields, std::string* why);

#endif  // MOBSPEC_OPTIONS_H_
