#ifndef XSECFIT_SEARCH_H_
#define XSECFIT_SEARCH_H_

#include <cstdio>
#include <string>

#include "common/alldata.h"

// The working temperature: the record of the all-data file whose T is the
// chosen value exactly as the file stores it (an answer of 77 finds 77.0000).

// Reads up to nt blocks from the current position of f, printing the two
// console lines of every block read, and stops at the first block whose T
// equals T_sel (returns true, the block in b). False when no complete block
// matches; *blocks is then the number of complete blocks read. A damaged
// block ends the program: message naming the value, exit code 1.
// quiet prints only the lines of the matching block.
bool find_temperature(FILE* f, const std::string& path, int nt, double T_sel, AllDataBlock& b,
                      int* blocks, bool quiet = false);

// The question and its repeats: asks for the temperature, searches from
// data_start (the first block) and asks again, with the error line, until a
// temperature of the file is given. A file without a complete block ends the
// program with exit code 1, since no answer could be found.
void choose_temperature(FILE* in, FILE* f, const std::string& path, int nt, long data_start,
                        AllDataBlock& b);

#endif  // XSECFIT_SEARCH_H_
