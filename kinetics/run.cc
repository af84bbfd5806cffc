#include "kinetics/run.h"

#include "common/alldata.h"
#include "common/command_words.h"
#include "common/settings_toml.h"
#include "common/stop.h"
#include "common/console.h"
#include "common/dialog.h"
#include "common/drive.h"
#include "common/stop.h"
#include "kinetics/command_line.h"
#include "kinetics/constants.h"
#include "kinetics/field_point.h"
#include "kinetics/field_table.h"
#include "kinetics/result_files.h"
#include "kinetics/messages.h"
#include "kinetics/results_header.h"
#include "kinetics/settings_dialog.h"
#include "kinetics/settings_file.h"
#include "kinetics/settings_toml.h"

namespace {

void print_start_texts(const KinRun& run) {
  // The floor of the integrator is four of these; the line shows the epsilon itself.
  con_printf(kProcEpsFormat, run.num.Proc_eps_);
  con_printf("%s", kAboutText1);
  con_printf("%s", kAboutText2);
  con_printf("%s", kAboutText3);
  con_printf("%s", kAllDataSourceText);
}

// Renames an output that is open into place; false (with its message, the
// older file left whole) when part of its text did not reach the disk.
bool close_output(OutFile& f, const char* letter) {
  if (!f.f) return true;
  const std::string path = f.final_path;
  if (out_commit(f)) return true;
  con_printf(kNotWrittenFormat, path.c_str(), letter);
  return false;
}

// The run once its command line is settled: settings, the all-data file, the
// outputs and the temperature loop.
int run_settled(const KinCommandLine& cl, FILE* in, KinRun& run, KinConstants& k,
                KinResults& res, KinOutputs& out, KinStore& store) {
  run.num = cl.accurate ? make_accurate_kinetics_context() : make_kinetics_context();
  run.quiet = cl.quiet;
  if (!cl.quiet) print_start_texts(run);
  run.s = KinSettings{};

  bool dialog_ran = false;
  const int settings_code = obtain_settings(in, cl, run.s, &dialog_ran);
  if (settings_code != 0) return settings_code;
  const KinSettings& s = run.s;
  const char letter[2] = {s.drive, '\0'};

  // Every input is checked before the first file is written.
  const std::string input_path = drive_path(s.drive, s.input_name);
  AllDataFile data;
  std::string why;
  const AllDataRead read = read_alldata_file(input_path, data, &why);
  if (read != AllDataRead::ok) return report_alldata_failure(read, input_path, s.drive, data, why);
  run.sample.h = data.h;
  run.tab = mechanism_flags(s.tab);
  run.xmode = make_xsec_mode(s.phbo, s.k12B0_);
  set_sample_values(s, run.sample);

  // relspesial.txt keeps the settings of the last run, whether they came from
  // the dialog or from a TOML file, so that mode Y repeats either.
  if (dialog_ran || !cl.settings.empty()) {
    const std::string settings_path = drive_path(s.drive, kSettingsFileName);
    if (!write_settings_file(settings_path, s)) {
      con_printf(kSettingsNotWrittenFormat, settings_path.c_str(), letter);
      return 1;
    }
  }
  if (!cl.write_settings.empty()) {
    std::string why_not;
    if (!write_settings_toml(cl.write_settings, format_kostamu_toml(s), &why_not)) {
      con_printf(kSettingsTomlNotWrittenFormat, cl.write_settings.c_str(), why_not.c_str());
      return 1;
    }
  }

  const std::string results_path = drive_path(s.drive, s.output_name);
  if (!out_open_replace(out.results, results_path)) {
    con_printf(kCannotCreateFormat, results_path.c_str(), letter);
    return 1;
  }
  // The field table beside the results file, when the settings give a field list.
  if (!s.fields.empty()) {
    const std::string fields_path = drive_path(s.drive, field_table_name(s.output_name));
    if (!out_open_replace(out.fields, fields_path)) {
      out_discard(out.results);
      con_printf(kCannotCreateFormat, fields_path.c_str(), letter);
      return 1;
    }
    out_printf(out.fields, "%s", kFieldTableHeader);
  }
  const int nt = run.sample.h.nt;
  try {
    write_kinetics_header(out.results, run);
    set_run_constants(run, k);
    open_mobility_table(run, out);
    for (const AllDataBlock& b : data.blocks) {
      con_printf(kBlockLine1Format, b.T, b.bet1, b.Eg, b.meo, b.mlohb);
      if (!cl.quiet) con_printf(kBlockLine2Format, b.rdeb, b.rDs1, b.dsn1, b.ds1mp, b.ds1mn);
      set_temperature_constants(run, b, k);
      if (out.fields.f) {
        // The solver's block once, the kinetics once per field.
        std::vector<FieldPoint> points;
        if (field_points(run, k, s.fields, points))
          out_printf(out.fields, "%s", field_table_rows(b.T, points).c_str());
        flush_or_exit(out.fields, s.drive);
      }
      process_temperature(run, k, res, out, store);
      out_flush(out.results);
    }
  } catch (const Stop&) {
    // The rows of every finished temperature are results: the files that
    // hold them replace the older ones (a file whose text did not all reach
    // the disk does not). Before the first finished temperature the older
    // files stay as they were.
    if (store.rows.empty()) {
      out_discard(out.results);
      out_discard(out.muh);
      out_discard(out.fields);
    } else {
      out_commit(out.results);
      out_commit(out.muh);
      out_commit(out.fields);
    }
    throw;
  }
  // A solver run that stopped early leaves fewer blocks than its header
  // announces; the complete ones are still good results.
  const int done = static_cast<int>(data.blocks.size());
  if (done < nt) con_printf(kShortFileFormat, done, nt);

  if (!close_output(out.results, letter)) {
    close_output(out.muh, letter);
    close_output(out.fields, letter);
    return 1;
  }
  if (!close_output(out.fields, letter)) {
    close_output(out.muh, letter);
    return 1;
  }
  write_rzulplot(run, store);
  if (!close_output(out.muh, letter)) return 1;

  // A run given its whole job on the command line ends without waiting.
  if (!asks_nothing(cl)) {
    con_printf("%s", kPressAnyKeyText);
    press_any_key(in);
    con_printf("\n");
  }
  return 0;
}

}  // namespace

int run_kostamu(const std::vector<std::string>& command_line, FILE* in, KinRun& run,
                KinConstants& k, KinResults& res, KinOutputs& out, KinStore& store) {
  std::vector<std::string> args;
  bool accurate = false;
  for (const std::string& a : command_line) {
    if (a == kAccurateWord) accurate = true;
    else args.push_back(a);
  }
  const CommonWords words = take_common_words(args, true);
  int answer = 0;
  if (answer_common_words(words, "kostamu", kKostamuHelpText, &answer)) return answer;
  if (!words.quiet) {
    con_printf("%s", kStarsText);
    con_printf("%s", kTitleText);
  }

  KinCommandLine cl;
  if (!words.settings.empty() && (!args.empty() || !words.write_settings.empty())) {
    con_printf("%s", kSettingsAloneText);
    return -1;
  }
  const KinArgsStatus status = parse_kostamu_args(args, cl);
  if (status != KinArgsStatus::ok && status != KinArgsStatus::dialog) {
    print_args_error(status);
    con_printf("%s", kPressKeyText);
    press_any_key(in);
    con_printf("\n");
    return -1;
  }
  cl.settings = words.settings;
  cl.write_settings = words.write_settings;
  cl.quiet = words.quiet;
  cl.accurate = accurate;

  try {
    return run_settled(cl, in, run, k, res, out, store);
  } catch (Stop& stop) {
    // A run without questions never waits for a key, not even after a stop.
    if (asks_nothing(cl)) stop.key_wait = false;
    throw;
  }
}
