#ifndef XSECFIT_SEARCH_H_
#define XSECFIT_SEARCH_H_

#include <cstdio>

#include "common/alldata.h"

// The working temperature: the record of the all-data file whose T is the
// chosen value exactly as the file stores it (an answer of 77 finds 77.0000).

// Goes through the blocks in file order, printing the two console lines of
// every block looked at (quiet: of the matching block only), and stops at the
// first block whose T equals T_sel: its index, or -1 when no block matches.
int find_temperature(const AllDataFile& data, double T_sel, bool quiet = false);

// The question and its repeats: asks for the temperature and asks again, with
// the error line, until a temperature of the file is given. A value outside the
// suite's temperature range is refused with its one message and asked again. The file holds at
// least one complete block (the reader refuses one without).
AllDataBlock choose_temperature(FILE* in, const AllDataFile& data);

#endif  // XSECFIT_SEARCH_H_
