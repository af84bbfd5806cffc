#ifndef TAUCALC_RUN_H_
#define TAUCALC_RUN_H_

#include <cstdio>

#include "common/scatter_dialog.h"
#include "taucalc/rates.h"

// One run of the relaxation-time program after its dialog: the all-data
// header, the results file and its head, then for every temperature block
// the shared coefficients, the row of the chosen band and a flush, so that
// every row written survives a later stop. Returns the exit code: 0; 1 for a
// damaged all-data file, results that did not all reach the disk or a value
// that is no number. Exit code 2 (the results file cannot be created) and the
// hole routines' 200 come as a stop (common/stop.h).
int run_taucalc(const ScatterSettings& files, const TauSettings& s);

#endif  // TAUCALC_RUN_H_
