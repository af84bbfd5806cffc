#ifndef PREP_QUORIN_H_
#define PREP_QUORIN_H_

#include <cstdio>
#include <string>
#include <vector>

// The whole run of quorin: command line, mode and drive, the keyboard dialogs
// or the job file, and the solver input ZONFINP.txt and ZULTEMPR.txt. Returns
// the exit code: 0 files written (or the user declined every way of entering
// temperatures), 1 a needed file missing or not writable, or the answer "no" to
// the first-run question, -1 a bad command line, 7 pri out of range in the job
// file, 11 a job file that cannot be read. The end of input in a dialog ends
// the process with 1 at once.
int run_quorin(const std::vector<std::string>& args, FILE* in);

#endif  // PREP_QUORIN_H_
