#ifndef KOSTAMU_SETTINGS_DIALOG_H_
#define KOSTAMU_SETTINGS_DIALOG_H_

#include <cstdio>
#include <string>

#include "kinetics/records.h"
#include "kostamu/command_line.h"

// The scattering settings of a run come from the console dialog or, when the
// user asks for it (mode Y), from relspesial.txt in the drive root.

// True when the results file of s would overwrite the all-data file it reads
// or a file the run writes itself (relspesial.txt, rzulplot0.txt, the
// mobility table and the impurity-band plot files); the names are compared
// without regard to case.
bool output_would_overwrite(const KinSettings& s);

// The dialog in its fixed order, on the drive of s. The values in s stay in
// force where a question is answered N (the jd flags, the graph
// temperatures); N to the deformation potentials restores their defaults.
// Words that are no number where a number is asked are dropped and the
// question repeated; end of input ends the program (exit 1).
void run_settings_dialog(FILE* in, KinSettings& s);

// Drive, the question whether the settings file is to be used, and the
// settings themselves. Returns 0, or the exit code of a settings file that
// cannot be used (its message printed). *dialog_ran tells whether the
// answers still have to be written to the settings file.
int obtain_settings(FILE* in, const KinCommandLine& cl, KinSettings& s, bool* dialog_ran);

#endif  // KOSTAMU_SETTINGS_DIALOG_H_
