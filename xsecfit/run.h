#ifndef XSECFIT_RUN_H_
#define XSECFIT_RUN_H_

#include <cstdio>

#include "common/scatter_dialog.h"

// The dialog of the cross-section program up to the working temperature:
// files (the results file must be creatable, else exit code 2), switches and
// the charged-center mode.
void ask_xsecfit_settings(FILE* in, ScatterSettings& s);

// Reads the all-data file, asks for the working temperature and writes the
// results file. Returns the exit code: 0, or 1 when the file is damaged, its
// results could not all be written or a value of the tables is no number
// (exit code 2 comes from here too when the results file cannot be created).
int run_xsecfit(FILE* in, const ScatterSettings& s);

#endif  // XSECFIT_RUN_H_
