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
  FILE* f = fopen(s.in_path.c_str(), "rb");
  if (f == nullptr) {
    con_printf(kFileMissingFormat, s.in_path.c_str(), letter);
    return 1;
  }
  AllDataHeader h;
  std::string why;
  if (!read_alldata_header(f, h, &why)) {
    con_printf(kBadHeaderFormat, s.in_path.c_str(), why.c_str());
    fclose(f);
    return 1;
  }
  const long data_start = ftell(f);

  AllDataBlock b;
  if (job.has_T) {
    int blocks = 0;
    const bool found = find_temperature(f, s.in_path, h.nt, job.T, b, &blocks, job.quiet);
    fclose(f);
    if (!found) {
      if (blocks < h.nt) con_printf(kShortFileFormat, blocks, h.nt);
      con_printf(kXsecSettingsTNotFoundFormat, job.T, s.in_path.c_str());
      return 1;
    }
  } else {
    choose_temperature(in, f, s.in_path, h.nt, data_start, b);
    fclose(f);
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
