#include "taucalc/front.h"

#include "common/command_words.h"
#include "common/console.h"
#include "common/dialog.h"
#include "common/front_run.h"
#include "common/messages.h"
#include "common/settings_toml.h"
#include "common/stop.h"
#include "taucalc/dialog.h"
#include "taucalc/messages.h"
#include "taucalc/run.h"
#include "taucalc/settings_toml.h"

int run_taucalc_program(std::vector<std::string> args, FILE* in) {
  const CommonWords w = take_common_words(args, true);
  int code = 0;
  if (answer_common_words(w, "taucalc", kTauHelpText, &code)) return code;
  if (!args.empty()) {
    con_printf(kNoArgumentsFormat, "taucalc");
    return -1;
  }
  if (w.settings.empty() && settings_target_refused(w.write_settings)) return -1;
  ScatterSettings files;
  TauSettings s;
  const bool from_file = !w.settings.empty();
  if (from_file) {
    if (!w.write_settings.empty()) {
      con_printf("%s", kSettingsAloneText);
      return -1;
    }
    std::string why;
    if (!read_taucalc_toml(w.settings, files, s, &why)) {
      con_printf(kSettingsTomlRefusedFormat, w.settings.c_str(), why.c_str());
      return 1;
    }
  } else {
    ask_taucalc_settings(in, files, s);
    if (!w.write_settings.empty()) {
      std::string why;
      if (!write_settings_toml(w.write_settings, format_taucalc_toml(files, s), &why)) {
        con_printf(kSettingsTomlNotWrittenFormat, w.write_settings.c_str(), why.c_str());
        return 1;
      }
    }
  }
  return run_front_job(in, from_file, [&] { return run_taucalc(files, s); });
}
