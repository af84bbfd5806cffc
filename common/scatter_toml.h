#ifndef COMMON_SCATTER_TOML_H_
#define COMMON_SCATTER_TOML_H_

#include <string>

#include "common/reserved_names.h"
#include "common/scatter_constants.h"
#include "common/scatter_dialog.h"
#include "common/settings_toml.h"

// The keys of the scattering settings that the relaxation-time program and
// the cross-section program share (docs/settings.md): drive, input, output,
// the constant profile, the switches, the deformation potentials, fnfl, phbo,
// k12B0_, tab and, with with_debye, the two LO-phonon Debye temperatures.

// The key profile (docs/settings.md, "Constant profiles"): the constants of
// the profile it names into c, before the keys of single constants are read,
// so that they override it. A name that is no profile is a fault naming the
// profiles there are; without the key c is kept.
void read_profile_key(SettingsReader& r, ScatterConstants& c);

// Reads the shared keys into s (profile among them). The names are checked as the dialog checks
// them: plain names without blanks, the input at most 16 characters and
// naming a readable <input>_ALL.txt, the output at most 18 characters and
// neither the input file nor a file another program of the suite owns.
void read_scatter_keys(SettingsReader& r, SuiteProgram writer, bool with_debye,
                       ScatterSettings& s);

// The same keys as TOML lines.
void put_scatter_keys(std::string& out, const ScatterSettings& s, bool with_debye);

#endif  // COMMON_SCATTER_TOML_H_
