#ifndef COMMON_SETTING_RANGES_H_
#define COMMON_SETTING_RANGES_H_

#include <string>

// The accepted values of every scattering setting of the kinetic programs, in
// one table that the dialogs, relspesial.txt and the TOML settings files all
// apply: a value outside its range would give a rate of 0 or inf (a Debye
// temperature of 0, a field of 1e300), a logarithm of 0 (k12B0_ <= 0) or a
// weight the physics does not know (a neutral-center factor below 0).

struct SettingRange {
  const char* key;  // the key of the TOML settings file
  double lo, hi;
  bool lo_open, hi_open;  // the end itself is excluded
  bool whole;             // a whole number
  const char* unit;       // "" for a pure number
};

// The range of a key; nullptr for a key without a numeric range (names and words).
const SettingRange* setting_range(const std::string& key);

// True when v is finite, inside the range and, for a whole-number key, whole.
bool in_setting_range(const SettingRange& r, double v);

// "(0, 0.01)", "[0, 100] T", "0 or 1": the range as the messages show it.
std::string setting_range_text(const SettingRange& r);

// "key = value lies outside range": the refusal of a value, for a message.
std::string setting_refusal(const SettingRange& r, double v);

// The range of key applied to v (a key without a range accepts every value);
// false with *why set to the refusal.
bool check_setting(const std::string& key, double v, std::string* why);

#endif  // COMMON_SETTING_RANGES_H_
