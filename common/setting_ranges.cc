#include "common/setting_ranges.h"

#include <cmath>

#include "common/number_text.h"
#include "common/temperature_limit.h"
#include "common/text.h"

namespace {

// Deformation potentials of a few eV; LO-phonon Debye temperatures of a few
// hundred kelvin; the damping threshold of the polar rate is a ratio theta/T
// (today 2.26), its screening factor a share of the static screening; laboratory fields up to 100 T; fnfl is the volume fraction
// of fluctuation clusters; k12B0_ is the lower end of the Born limit, whose
// logarithm is taken. Graph temperatures are temperatures of a solver run
// (0 draws nothing); the working temperature T lies in the accepted range
// of common/temperature_limit.h.
const SettingRange kRanges[] = {
    {"jibc", 0, 1, false, false, true, ""},
    {"jdsas", 0, 1, false, false, true, ""},
    {"jdpap", 0, 1, false, false, true, ""},
    {"jddad", 0, 1, false, false, true, ""},
    {"dpct", 0, 100, false, false, false, "eV"},
    {"dpmt", 0, 100, false, false, false, "eV"},
    {"dpcth", 0, 100, false, false, false, "eV"},
    {"dpmth", 0, 100, false, false, false, "eV"},
    {"dedis", 0, 100, false, false, false, "eV"},
    {"d0ct", 0, 100, false, false, false, "eV"},
    {"d0mt", 0, 100, false, false, false, "eV"},
    {"d0cth", 0, 100, false, false, false, "eV"},
    {"d0mth", 0, 100, false, false, false, "eV"},
    {"dedish", 0, 100, false, false, false, "eV"},
    {"tetdc", 0, 2000, true, false, false, "K"},
    {"tetdm", 0, 2000, true, false, false, "K"},
    {"thpol", 0, 100, false, false, false, ""},
    {"scrpol", 0, 1, false, false, false, ""},
    {"B", 0, 100, false, false, false, "T"},
    {"fnfl", 0, 1, false, false, false, ""},
    {"k12B0_", 0, 0.01, true, true, false, ""},
    {"coefNeutral", 0, 1, false, false, false, ""},
    {"coefNeutralH", 0, 1, false, false, false, ""},
    {"fimbnd", 0, 2, false, false, false, ""},
    {"irev251", 0, 1, false, false, true, ""},
    {"graphT_Ds", 0, 1000, false, false, false, "K"},
    {"graphT_As", 0, 1000, false, false, false, "K"},
    {"graphT_Dp1", 0, 1000, false, false, false, "K"},
    {"graphT_Ap1", 0, 1000, false, false, false, "K"},
    {"graphT_Dd58", 0, 1000, false, false, false, "K"},
    {"graphT_Dd4", 0, 1000, false, false, false, "K"},
    {"graphT_Ad58", 0, 1000, false, false, false, "K"},
    {"graphT_Ad4", 0, 1000, false, false, false, "K"},
    {"band", 0, 3, false, false, true, ""},
    {"T", kMinTemperature, kMaxTemperature, false, false, false, "K"},
};

// A value as given: the fewest digits that read back to it, so a refused
// 100.00000001 is never shown as the limit 100 it lies beyond.
std::string number_text(double v) { return exact_number_text(v); }

}  // namespace

const SettingRange* setting_range(const std::string& key) {
  for (const SettingRange& r : kRanges) {
    if (key == r.key) return &r;
  }
  return nullptr;
}

bool in_setting_range(const SettingRange& r, double v) {
  if (!std::isfinite(v)) return false;
  if (r.lo_open ? !(v > r.lo) : !(v >= r.lo)) return false;
  if (r.hi_open ? !(v < r.hi) : !(v <= r.hi)) return false;
  return !r.whole || v == std::floor(v);
}

std::string setting_range_text(const SettingRange& r) {
  std::string t;
  if (r.whole && r.lo == 0 && r.hi == 1) {
    t = "0 or 1";
  } else {
    t = std::string(r.lo_open ? "(" : "[") + number_text(r.lo) + ", " + number_text(r.hi) +
        (r.hi_open ? ")" : "]");
    if (r.whole) t = "a whole number in " + t;
  }
  if (r.unit[0] != '\0') t += std::string(" ") + r.unit;
  return t;
}

std::string setting_refusal(const SettingRange& r, double v) {
  // The working temperature is refused as every temperature of the suite is.
  if (std::string(r.key) == "T") return temperature_refusal(v);
  if (r.whole && r.lo == 0 && r.hi == 1)
    return std::string(r.key) + " = " + number_text(v) + " is neither 0 nor 1";
  return std::string(r.key) + " = " + number_text(v) + " lies outside " + setting_range_text(r);
}

bool check_setting(const std::string& key, double v, std::string* why) {
  const SettingRange* r = setting_range(key);
  if (r == nullptr || in_setting_range(*r, v)) return true;
  if (why) *why = setting_refusal(*r, v);
  return false;
}
