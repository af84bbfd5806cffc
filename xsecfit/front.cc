#include "xsecfit/front.h"

#include "common/command_words.h"
#include "common/console.h"
#include "common/dialog.h"
#include "common/front_run.h"
#include "common/messages.h"
#include "common/settings_toml.h"
#include "common/stop.h"
#include "xsecfit/messages.h"
#include "xsecfit/results_file.h"
#include "xsecfit/run.h"
#include "xsecfit/settings_toml.h"

int run_xsecfit_program(std::vector<std::string> args, FILE* in) {
  const CommonWords w = take_common_words(args, true);
  int code = 0;
  if (answer_common_words(w, "xsecfit", kXsecHelpText, &code)) return code;
  if (!args.empty()) {
    con_printf(kNoArgumentsFormat, "xsecfit");
    return -1;
  }
  if (w.settings.empty() && settings_target_refused(w.write_settings)) return -1;
  ScatterSettings s;
  XsecJob job;
  job.quiet = w.quiet;
  const bool from_file = !w.settings.empty();
  if (from_file) {
    if (!w.write_settings.empty()) {
      con_printf("%s", kSettingsAloneText);
      return -1;
    }
    std::string why;
    if (!read_xsecfit_toml(w.settings, s, &job.T, &why)) {
      con_printf(kSettingsTomlRefusedFormat, w.settings.c_str(), why.c_str());
      return 1;
    }
    job.has_T = true;
  } else {
    job.write_settings = w.write_settings;
    ask_xsecfit_settings(in, s);
  }
  return run_front_job(in, from_file, [&] {
    // The results file must be creatable before the all-data file is read.
    if (from_file && !results_file_creatable(s.out_path)) results_file_failure(s.out_path);
    return run_xsecfit(in, s, job);
  });
}
