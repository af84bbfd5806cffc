#ifndef TABPRINT_PRINT_TABLES_H_
#define TABPRINT_PRINT_TABLES_H_

#include "tabprint/settings.h"

// Reads the all-data file of the settings and writes the results file: the
// parameter header, the header of the chosen table and one row per complete
// temperature block, with one console line per temperature. A file that
// ends inside a block gives the rows of the complete blocks and a console
// note. A token that is no number inside a block is a damaged file: its
// message names the token and the block, and no results file is written (an
// older one stays). The results file replaces an older one only when it is
// complete. Returns the exit code: 0, or 1 (with its message printed) when
// the input cannot be read, its header is incomplete, a block is damaged or
// the results file cannot be created or written to the end.
int print_tables(const TabprintSettings& s);

#endif  // TABPRINT_PRINT_TABLES_H_
