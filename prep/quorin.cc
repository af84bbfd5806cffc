#include "prep/quorin.h"

#include "common/command_words.h"
#include "common/console.h"
#include "common/dialog.h"
#include "common/drive.h"
#include "common/text.h"
#include "prep/answers.h"
#include "prep/command_line.h"
#include "prep/job_file.h"
#include "prep/keyboard_dialogs.h"
#include "prep/messages.h"
#include "prep/quorin_record.h"
#include "prep/temperature_dialog.h"
#include "solver/input_domain.h"
#include "zonfer/inputfiles.h"

namespace {

// A missing file sends an interactive user back to the drive question.
constexpr int kAskDriveAgain = -1000;

int missing_file(const QuorinRecord& r, const std::string& path) {
  con_printf(kFileMissingFormat, path.c_str(), drive_name(r).c_str());
  return r.interactive ? kAskDriveAgain : 1;
}

int cannot_write(const QuorinRecord& r, const std::string& path) {
  con_printf(kCannotWriteFmt, path.c_str(), drive_name(r).c_str());
  return 1;
}

// Reads the job file into the record: 0, or the exit code of a bad file.
int load_job_file(FILE* in, QuorinRecord& r, const std::string& path) {
  std::string why;
  const JobReadStatus status = parse_job_file(read_file_bytes(path), r, &why);
  if (status == JobReadStatus::bad_pri) {
    con_printf("%s", kBadPriMessage);
    // A batch run (quorin f c) never waits for a key.
    if (r.interactive) press_any_key(in);
    return 7;
  }
  if (status == JobReadStatus::read_error) {
    con_printf(kJobErrorFmt, "", path.c_str());
    con_printf(kJobErrorDetailFmt, why.c_str());
    return 11;
  }
  // The values must describe a sample the solver takes. The Kane matrix
  // element is judged as written, so that a fault is named where the user
  // typed it; the derived band parameters are judged as the solver will see
  // them. Only a read that passed both is reported as successful.
  if (!value_in_domain(*domain_bound_of(&SampleParams::Pkane), r.p.Pkane, &why)) {
    con_printf(kJobErrorFmt, "", path.c_str());
    con_printf(kJobErrorDetailFmt, why.c_str());
    return 11;
  }
  SampleParams derived = r.p;
  derive_sample_values(r.kane, derived);
  if (!check_sample_domain(derived, &why)) {
    con_printf(kJobErrorFmt, "", path.c_str());
    con_printf(kJobErrorDetailFmt, why.c_str());
    return 11;
  }
  if (!r.quiet) con_printf(kJobReadFmt, "", path.c_str());
  return 0;
}

// Derived band parameters, ZONFINP.txt, and the final wait of an interactive run.
int finish(FILE* in, QuorinRecord& r, bool answer_line_pending) {
  derive_sample_values(r.kane, r.p);
  const std::string path = drive_path(r.drive, r.p.output_filename);
  OutFile out;
  if (!out_open_replace(out, path)) return cannot_write(r, path);
  write_sample_file(out, r.p);
  if (!out_commit(out)) return cannot_write(r, path);
  if (r.quiet) {
    // A script's log gets one line: what was written where.
    con_printf(kQuietDataWrittenFmt, path.c_str());
  } else {
    con_printf(kDataWrittenFmt, path.c_str());
    con_printf("\n");
  }
  if (r.interactive) {
    con_printf("%s", kFinalWaitText);
    wait_for_line(in, answer_line_pending);
  }
  return 0;
}

int file_mode(FILE* in, QuorinRecord& r) {
  const std::string job_path = drive_path(r.drive, kJobFileName);
  if (!file_exists(job_path)) return missing_file(r, job_path);
  const int code = load_job_file(in, r, job_path);
  if (code != 0) return code;

  // The temperature file is written from the job file's temperatures, so a
  // new directory with only the job file in it is enough.
  const std::string temp_path = drive_path(r.drive, kTemperatureFileName);
  OutFile out;
  if (!out_open_replace(out, temp_path)) return cannot_write(r, temp_path);
  write_temperatures_job(out, r.temps);
  if (!out_commit(out)) return cannot_write(r, temp_path);
  return finish(in, r, false);
}

int keyboard_mode(FILE* in, QuorinRecord& r) {
  const bool first = ask_yes_no(in, kFirstRunPrompt);
  con_printf("\n");
  const std::string job_path = drive_path(r.drive, kJobFileName);
  if (!first) {
    // Not a first run: the job file is only checked, nothing is written.
    if (!file_exists(job_path)) {
      con_printf(kFileMissingFormat, job_path.c_str(), drive_name(r).c_str());
      return 1;
    }
    const int code = load_job_file(in, r, job_path);
    return code != 0 ? code : 1;
  }

  set_first_run_defaults(r);
  con_printf("\n");
  table_output_sample_dialog(in, r);
  switch (temperature_dialog(in, r)) {
    case TemperatureOutcome::ready: break;
    case TemperatureOutcome::declined: return 0;
    case TemperatureOutcome::unwritable: return 1;
  }
  scale_factor_dialog(in, r);
  deep_center_dialog(in, r);
  composition_accuracy_dialog(in, r);
  matrix_element_dialog(in, r);
  start_approximation_dialog(in, r);
  if (!write_job_file(job_path, r)) return cannot_write(r, job_path);
  return finish(in, r, true);
}

}  // namespace

int run_quorin(const std::vector<std::string>& command_line, FILE* in) {
  std::vector<std::string> args = command_line;
  const CommonWords words = take_common_words(args, false);
  int answer = 0;
  if (answer_common_words(words, "quorin", kQuorinHelpText, &answer)) return answer;
  CommandLine cl;
  const CommandLineStatus status = parse_command_line(args, cl);
  if (const char* message = command_line_message(status)) {
    con_printf("%s", message);
    return -1;
  }

  QuorinRecord r;
  r.p.tab = "npme";
  r.p.Sample = "Probe00";
  r.p.ib_spin = 0;
  r.drive = 'E';
  r.interactive = status == CommandLineStatus::interactive;
  r.quiet = words.quiet;

  char mode = cl.mode;
  if (r.interactive) {
    con_printf("%s", kBannerText);
    con_printf("%s", kBannerPurposeText);
    mode = ask_mode(in);
  } else {
    r.drive = cl.drive;
  }

  for (;;) {
    if (r.interactive) r.drive = ask_drive(in, kDrivePrompt);
    const int code = mode == 'F' ? file_mode(in, r) : keyboard_mode(in, r);
    if (code != kAskDriveAgain) return code;
  }
}
