#include "xsecfit/settings_toml.h"

#include "common/scatter_toml.h"
#include "common/version.h"

namespace {

// The keys of a parsed file (parsed false: r.why holds the fault).
bool take_xsecfit_keys(SettingsReader& r, bool parsed, ScatterSettings& s, double* T,
                       std::string* why) {
  ScatterSettings f;
  double t = 0.0;
  if (parsed) {
    read_scatter_keys(r, SuiteProgram::xsecfit, false, f);
    settings_real(r, "T", t, true);
  }
  if (!settings_finish(r)) {
    *why = r.why;
    return false;
  }
  s = f;
  *T = t;
  return true;
}

}  // namespace

bool parse_xsecfit_toml(const std::string& text, const std::string& path, ScatterSettings& s,
                        double* T, std::string* why) {
  SettingsReader r;
  const bool parsed = parse_settings_toml(text, path, r);
  return take_xsecfit_keys(r, parsed, s, T, why);
}

bool read_xsecfit_toml(const std::string& path, ScatterSettings& s, double* T, std::string* why) {
  SettingsReader r;
  const bool parsed = read_settings_toml(path, r);
  return take_xsecfit_keys(r, parsed, s, T, why);
}

std::string format_xsecfit_toml(const ScatterSettings& s, double T) {
  std::string t;
  settings_put_comment(t, (std::string("xsecfit ") + kSuiteVersion +
                           " settings; repeat the run with: xsecfit --settings FILE").c_str());
  put_scatter_keys(t, s, false);
  settings_put_real(t, "T", T, "K, working temperature: one of the all-data file's exactly");
  return t;
}
