#ifndef SOLVER_PLOT_OUTPUT_H_
#define SOLVER_PLOT_OUTPUT_H_

#include <string>

#include "common/text.h"

// The solver's plot files are written whole in one go: through a temporary
// file renamed into place, so that an earlier plot stays until the new one
// is complete. A plot the user asked for that cannot be written ends the run
// with 1 (the temperatures before it are complete in the results files):
// an empty or missing plot must never pass for a success.

// A plot file cannot be created or written (path, drive letter).
inline constexpr char kPlotNotWrittenFormat[] =
    "\n %s - the plot file cannot be written (drive %s:)!\n";

// Opens the plot file at path on drive; ends the run when it cannot.
void plot_open_or_exit(OutFile& out, const std::string& path, char drive);

// Puts the finished plot in place; ends the run when it cannot.
void plot_commit_or_exit(OutFile& out, char drive);

#endif  // SOLVER_PLOT_OUTPUT_H_
