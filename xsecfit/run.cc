#include "xsecfit/run.h"

#include "common/alldata.h"
#include "common/console.h"
#include "common/messages.h"
#include "xsecfit/messages.h"
#include "xsecfit/results_file.h"
#include "xsecfit/search.h"
#include "xsecfit/settings_toml.h"
#include "common/settings_toml.h"
#include "xsecfit/tables.h"

void ask_xsecfit_settings(FILE* in, ScatterSettings& s) {
  ask_scatter_files(in, kXsecInputNamePrompt, SuiteProgram::xsecfit, s);
  if (!results_file_creatable(s.out_path)) results_file_failure(s.out_path);
  ask_scatter_switches(in, s);
  ask_scatter_mode(in, s);
}

int run_xsecfit(FILE* in, const ScatterSettings& s, const XsecJob& job) {
  const char letter[2] = {s.drive, '\0'};
  AllDataFile data;
  std::string why;
  const AllDataRead read = read_alldata_file(s.in_path, data, &why);
  if (read != AllDataRead::ok) return report_alldata_failure(read, s.in_path, s.drive, data, why);
  const AllDataHeader& h = data.h;

  AllDataBlock b;
  if (job.has_T) {
    const int i = find_temperature(data, job.T, job.quiet);
    if (i < 0) {
      const int blocks = static_cast<int>(data.blocks.size());
      if (blocks < h.nt) con_printf(kShortFileFormat, blocks, h.nt);
      con_printf(kXsecSettingsTNotFoundFormat, job.T, s.in_path.c_str());
      return 1;
    }
    b = data.blocks[static_cast<size_t>(i)];
  } else {
    b = choose_temperature(in, data);
    if (!job.write_settings.empty()) {
      std::string why_not;
      if (!write_settings_toml(job.write_settings, format_xsecfit_toml(s, b.T), &why_not)) {
        con_printf(kSettingsTomlNotWrittenFormat, job.write_settings.c_str(), why_not.c_str());
        return 1;
      }
    }
  }

  OutFile out;
  if (!open_results_temp(s.out_path, out)) results_file_failure(s.out_path);
  const int bad = write_xsec_file(out, s, h, b);
  if (!commit_results(out, s.out_path)) {
    con_printf(kNotWrittenFormat, s.out_path.c_str(), letter);
    return 1;
  }
  if (bad > 0) {
    con_printf(kScatterNotFiniteFormat, s.out_path.c_str(), bad);
    return 1;
  }
  return 0;
}
