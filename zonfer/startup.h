#ifndef ZONFER_STARTUP_H_
#define ZONFER_STARTUP_H_

#include "solver/sample_params.h"
#include "solver/state.h"
#include "zonfer/entry.h"
#include "zonfer/inputfiles.h"

// The solver's start-up after the run options are known, and its orderly end.
// Each step that fails stops the run (common/stop.h) with its message and code.

// Reads ZULTEMPR.txt and ZONFINP.txt. A bad pri (exit 7) or eDp10 (exit 6)
// prints its message and waits for a key; an unreadable file prints why and
// exits with 1. The temperature array is checked whole: a temperature that
// does not fall below the one before ends the run with 55 (the second) or 56
// (a later one), a temperature outside [1, 1000] K with 1; a sample value
// outside its physical domain ends it with 1. Nothing has been written yet,
// so no output file is left behind and earlier results stay whole.
void load_input(RunContext& run, SampleParams& p, TempArray& t);

// The exit code of a fault of the temperature array: 55, 56 or 1 (0 for ok).
int temperature_check_code(TemperatureCheck c);

// An input file that cannot be read (why).
inline constexpr char kSolverInputUnreadableFormat[] = "\n Input cannot be read: %s\n";

// Creates <name>.txt and <name>_ALL.txt; exit 1 when either cannot be written,
// with no empty results file left behind.
void open_output_files(RunContext& run);

// The all-data header (with the 300 K permittivity 20 - 9.4 xc in place of the
// input's value), mhh^(3/2), the table choice, the results header and the
// table header; both files are flushed.
void write_output_headers(RunContext& run, SampleParams& p, const TempArray& t, SolverState& st);

// A sample value outside its physical domain (path, which value and range).
inline constexpr char kOutOfDomainFormat[] = "\n %s: %s. Correct the input!\n";

// Printed when every temperature of the array is done.
inline constexpr char kEndOfLoopText[] = "\n O'k! End of temperature loop.\n";

// After the last temperature: the closing message, both files closed, and in
// command-line mode the key wait. Returns the exit code: 0, or 1 when a file
// could not be written to the end.
int finish_run(RunContext& run);

// At a stop: the files of a run that finished at least one temperature are
// renamed into place (every finished temperature kept); a run that finished
// none leaves the earlier files untouched and removes its temporary files.
void keep_finished_outputs(RunContext& run);

#endif  // ZONFER_STARTUP_H_
