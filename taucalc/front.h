#ifndef TAUCALC_FRONT_H_
#define TAUCALC_FRONT_H_

#include <cstdio>
#include <string>
#include <vector>

// The relaxation-time program from its command line to its exit code: the
// common words (--help, --version, -q), then the settings from a TOML file
// (--settings FILE, no question asked, no wait at the end) or from the dialog
// (whose answers --write-settings FILE keeps), then the run.
int run_taucalc_program(std::vector<std::string> args, FILE* in);

#endif  // TAUCALC_FRONT_H_
