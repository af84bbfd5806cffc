#ifndef KOSTAMU_SETTINGS_TOML_H_
#define KOSTAMU_SETTINGS_TOML_H_

#include <string>

#include "kinetics/records.h"

// The TOML settings file of kostamu (keys and units in docs/settings.md):
// every setting of relspesial.txt by its name, coefNeutral and coefNeutralH
// among them, and at full precision, so that the file of a dialog run
// repeats that run to the last bit. drive, input and output are required;
// the key profile sets every scattering constant from a named profile first
// (common/scatter_constants.h); every other key keeps the value of s when it
// is absent. A file written here holds every constant by its key and names
// no profile, so that it repeats its run whatever the default profile.

// Reads path into s: on failure s is unchanged and *why names the key. The
// names are checked as the dialog checks them (plain, without blanks, at
// most 16 characters); whether the files exist is the caller's check.
bool read_kostamu_toml(const std::string& path, KinSettings& s, std::string* why);
// The same for the text of a settings file (path only names it in messages).
bool parse_kostamu_toml(const std::string& text, const std::string& path, KinSettings& s,
                        std::string* why);

std::string format_kostamu_toml(const KinSettings& s);

#endif  // KOSTAMU_SETTINGS_TOML_H_
