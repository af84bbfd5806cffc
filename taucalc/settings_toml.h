#ifndef TAUCALC_SETTINGS_TOML_H_
#define TAUCALC_SETTINGS_TOML_H_

#include <string>

#include "common/scatter_dialog.h"
#include "taucalc/rates.h"

// The TOML settings file of the relaxation-time program: the shared
// scattering keys with the Debye temperatures, and band (0 conduction band,
// 1 Ds band, 2 heavy holes, 3 light holes). False with *why naming the key.
bool read_taucalc_toml(const std::string& path, ScatterSettings& files, TauSettings& s,
                       std::string* why);
// The same for the text of a settings file (path only names it in messages).
bool parse_taucalc_toml(const std::string& text, const std::string& path, ScatterSettings& files,
                        TauSettings& s, std::string* why);
std::string format_taucalc_toml(const ScatterSettings& files, const TauSettings& s);

#endif  // TAUCALC_SETTINGS_TOML_H_
