#include "taucalc/settings_toml.h"

#include "common/scatter_toml.h"
#include "common/version.h"
#include "taucalc/dialog.h"

namespace {

// The keys of a parsed file (parsed false: r.why holds the fault).
bool take_taucalc_keys(SettingsReader& r, bool parsed, ScatterSettings& files, TauSettings& s,
                       std::string* why) {
  ScatterSettings f;
  int band = 0;
  if (parsed) {
    read_scatter_keys(r, SuiteProgram::taucalc, true, f);
    settings_whole(r, "band", band);
  }
  if (!settings_finish(r)) {
    *why = r.why;
    return false;
  }
  files = f;
  s = tau_settings_of(f, band);
  return true;
}

}  // namespace

bool parse_taucalc_toml(const std::string& text, const std::string& path, ScatterSettings& files,
                        TauSettings& s, std::string* why) {
  SettingsReader r;
  const bool parsed = parse_settings_toml(text, path, r);
  return take_taucalc_keys(r, parsed, files, s, why);
}

bool read_taucalc_toml(const std::string& path, ScatterSettings& files, TauSettings& s,
                       std::string* why) {
  SettingsReader r;
  const bool parsed = read_settings_toml(path, r);
  return take_taucalc_keys(r, parsed, files, s, why);
}

std::string format_taucalc_toml(const ScatterSettings& files, const TauSettings& s) {
  std::string t;
  settings_put_comment(t, (std::string("taucalc ") + kSuiteVersion +
                           " settings; repeat the run with: taucalc --settings FILE").c_str());
  put_scatter_keys(t, files, true);
  settings_put_whole(t, "band", s.band_flag, "0 c-band, 1 Ds band, 2 heavy holes, 3 light holes");
  return t;
}
