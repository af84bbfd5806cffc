#ifndef XSECFIT_RUN_H_
#define XSECFIT_RUN_H_

#include <cstdio>

#include <string>

#include "common/scatter_dialog.h"

// The dialog of the cross-section program up to the working temperature:
// files (the results file must be creatable, else exit code 2), switches and
// the charged-center mode.
void ask_xsecfit_settings(FILE* in, ScatterSettings& s);

// How the working temperature is found and what is kept of the answers.
struct XsecJob {
  bool has_T = false;          // T from a settings file: no question
  double T = 0.0;              // K
  std::string write_settings;  // not empty: the answers kept as this TOML file
  bool quiet = false;          // only the lines of the chosen temperature's block
};

// Reads the all-data file, asks for the working temperature (or takes
// job.T, which must be one of the file's temperatures exactly) and writes
// the results file. Returns the exit code: 0, or 1 when the file is damaged,
// the temperature of a settings file is none of the file's, the settings
// file cannot be written, its results could not all be written or a value of
// the tables is no number (exit code 2 comes from here too when the results
// file cannot be created).
int run_xsecfit(FILE* in, const ScatterSettings& s, const XsecJob& job);

#endif  // XSECFIT_RUN_H_
