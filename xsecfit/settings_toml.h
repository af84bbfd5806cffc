#ifndef XSECFIT_SETTINGS_TOML_H_
#define XSECFIT_SETTINGS_TOML_H_

#include <string>

#include "common/scatter_dialog.h"

// The TOML settings file of the cross-section program: the shared scattering
// keys (the Debye temperatures are fixed, not asked) and T, the working
// temperature in K, which must be one of the all-data file's temperatures
// exactly. False with *why naming the key.
bool read_xsecfit_toml(const std::string& path, ScatterSettings& s, double* T, std::string* why);
// The same for the text of a settings file (path only names it in messages).
bool parse_xsecfit_toml(const std::string& text, const std::string& path, ScatterSettings& s,
                        double* T, std::string* why);
std::string format_xsecfit_toml(const ScatterSettings& s, double T);

#endif  // XSECFIT_SETTINGS_TOML_H_
