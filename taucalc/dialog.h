#ifndef TAUCALC_DIALOG_H_
#define TAUCALC_DIALOG_H_

#include <cstdio>

#include "common/scatter_dialog.h"
#include "taucalc/rates.h"

// The dialog of the relaxation-time program: files, switches, deformation
// potentials, the LO-phonon Debye temperatures, the charged-center mode, the
// mechanism word and the band. files receives the drive and the paths, s the
// answers the rates read.
void ask_taucalc_settings(FILE* in, ScatterSettings& files, TauSettings& s);

// The answers of the shared part of the dialog in the record of the rates.
TauSettings tau_settings_of(const ScatterSettings& a, int band_flag);

#endif  // TAUCALC_DIALOG_H_
