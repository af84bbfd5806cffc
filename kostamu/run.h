#ifndef KOSTAMU_RUN_H_
#define KOSTAMU_RUN_H_

#include <cstdio>
#include <string>
#include <vector>

#include "kinetics/per_temperature.h"
#include "kinetics/records.h"

// One whole kostamu run, in its fixed order: start-up texts and the command
// line, the settings (dialog or relspesial.txt), the header of the all-data
// file and the values derived from it, the settings file, the results file
// and its header, the per-run constants, the mobility table; then for each
// temperature block: its console lines, its constants and its kinetics; at
// the end the files are closed and rzulplot0.txt is written. args are the
// arguments without the program name, in the dialog input. Returns the exit
// code: 0 after a complete run (also when the all-data file holds fewer
// blocks than it announces), -1 after a command-line error, 1 when an input
// cannot be used or an output cannot be written.
int run_kostamu(const std::vector<std::string>& args, FILE* in, KinRun& run, KinConstants& k,
                KinResults& res, KinOutputs& out, KinStore& store);

#endif  // KOSTAMU_RUN_H_
