#include "taucalc/dialog.h"

#include "common/console.h"
#include "common/dialog.h"
#include "common/setting_ranges.h"
#include "taucalc/messages.h"

namespace {

double ask_debye(FILE* in, const char* prompt, const char* key) {
  const SettingRange& r = *setting_range(key);
  for (;;) {
    const double t = ask_double(in, prompt);
    if (in_setting_range(r, t)) return t;
    if (t > 0.0)
      con_printf(kSettingRefusedFormat, setting_refusal(r, t).c_str());
    else
      con_printf("%s", kTauDebyePositiveText);
  }
}

}  // namespace

TauSettings tau_settings_of(const ScatterSettings& a, int band_flag) {
  TauSettings s;
  s.jibc = a.jibc;
  s.jdsas = a.jdsas;
  s.jdpap = a.jdpap;
  s.jddad = a.jddad;
  static_cast<ScatterConstants&>(s) = a;
  s.fnfl = a.fnfl;
  s.phbo = a.phbo;
  s.k12B0_ = a.k12B0_;
  s.tab = a.tab;
  s.band_flag = band_flag;
  return s;
}

void ask_taucalc_settings(FILE* in, ScatterSettings& files, TauSettings& s) {
  ask_scatter_files(in, kTauInputNamePrompt, SuiteProgram::taucalc, files);
  ask_scatter_switches(in, files);
  const ScatterPrompts prompts = scatter_prompts(kDefaultConstants);
  files.tetdc = ask_debye(in, prompts.tetdc.c_str(), "tetdc");
  files.tetdm = ask_debye(in, prompts.tetdm.c_str(), "tetdm");
  ask_scatter_mode(in, files);
  const int band_flag = ask_setting_int(in, kTauBandFlagPrompt, "band");
  s = tau_settings_of(files, band_flag);
}
