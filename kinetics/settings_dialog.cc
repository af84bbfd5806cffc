#include "kinetics/settings_dialog.h"

#include <sys/stat.h>

#include <climits>

#include "common/console.h"
#include "common/dialog.h"
#include "common/drive.h"
#include "common/reserved_names.h"
#include "common/scatter_dialog.h"
#include "common/setting_ranges.h"
#include "common/text.h"
#include "common/words.h"
#include "kinetics/field_list.h"
#include "kinetics/messages.h"
#include "kinetics/settings_file.h"
#include "kinetics/settings_toml.h"

namespace {

constexpr int kNameLimit = 16;

bool holds_blank(const std::string& name) {
  return name.find_first_of(" \t") != std::string::npos;
}

std::string lower_ascii(std::string w) {
  for (char& c : w) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return w;
}

// One name per line. The blanks and line ends that separate it from the
// previous answer are skipped; blanks after it are no part of it. A name that
// is too long is refused, not cut: its first 16 characters could name another
// file, and the rest would answer the next question.
std::string ask_name(FILE* in, const char* prompt) {
  for (;;) {
    con_printf("%s", prompt);
    fflush(stdout);
    int c;
    while ((c = fgetc(in)) == ' ' || c == '\t' || c == '\r' || c == '\n') {
    }
    if (c == EOF) dialog_end_of_input();
    ungetc(c, in);
    std::string name = read_name(in, INT_MAX);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r'))
      name.pop_back();
    if (character_count(name) > kNameLimit)
      con_printf(kNameTooLongFormat, kNameLimit);
    else if (holds_blank(name) || !is_plain_name(name))
      con_printf("%s", kNotPlainNameText);
    else
      return name;
  }
}

std::string ask_keyword(FILE* in, const char* prompt, bool (*accepted)(const std::string&)) {
  for (;;) {
    con_printf("%s", prompt);
    const std::string w = upper_ascii(read_word(in));
    if (accepted(w)) return w;
  }
}

// kostamu's field B, and with more values after it, separated by commas
// ("0.01,0.1,1,9"), the field list as well: B is then the list's first value.
// The answer of one value is the single field it always was.
void ask_fields(FILE* in, KinSettings& s) {
  for (;;) {
    s.B = ask_setting(in, kBPrompt, "B");
    s.fields.clear();
    int c = fgetc(in);
    if (c != ',') {
      if (c != EOF) ungetc(c, in);
      return;
    }
    std::vector<double> list = {s.B};
    bool numbers = true;
    while (c == ',' && numbers) {
      double x = 0.0;
      numbers = read_double(in, x);
      list.push_back(x);
      c = fgetc(in);
    }
    if (c != EOF) ungetc(c, in);
    std::string why;
    if (numbers && field_list_in_range(list, &why)) {
      s.fields = list;
      return;
    }
    con_printf(kFieldListRefusedFormat, numbers ? why.c_str() : "a value is no number");
  }
}

bool ask_yes(FILE* in, const char* question) {
  con_printf("%s", question);
  return read_yes(in);
}

}  // namespace

bool output_would_overwrite(const KinSettings& s) {
  if (lower_ascii(s.output_name) == lower_ascii(s.input_name)) return true;
  // A file of this run (settings, summary, plot files) or another program's
  // input or output: the sample, temperature and job files, every all-data file.
  if (reserved_output_reason(s.output_name, SuiteProgram::kostamu)) return true;
  return same_file(drive_path(s.drive, s.output_name), drive_path(s.drive, s.input_name));
}

void run_settings_dialog(FILE* in, KinSettings& s) {
  const char letter[2] = {s.drive, '\0'};
  std::string input_name;
  for (;;) {
    input_name = ask_name(in, kInputNamePrompt) + "_ALL.txt";
    const std::string path = drive_path(s.drive, input_name);
    // Only read: a read-only copy from an archive is accepted, and the file is
    // never opened in a mode that could create or truncate it.
    if (regular_file_readable(path)) break;
    con_printf(kFileMissingFormat, path.c_str(), letter);
  }
  for (;;) {
    set_file_names(s, s.drive, input_name, ask_name(in, kOutputName16Prompt) + ".txt");
    if (!output_would_overwrite(s)) break;
    con_printf(kReservedOutputFormat, s.output_name.c_str());
  }

  s.jibc = ask_setting_int(in, kScatterJibcPrompt, "jibc");
  if (ask_yes(in, kScatterJdQuestion)) ask_impurity_band_switches(in, s);

  const ScatterPrompts prompts = scatter_prompts(kDefaultConstants);
  if (ask_yes(in, prompts.deformation_question.c_str()))
    ask_deformation_potentials(in, s);
  else
    default_deformation_potentials(s);

  s.tetdc = ask_setting(in, prompts.tetdc.c_str(), "tetdc");
  s.tetdm = ask_setting(in, prompts.tetdm.c_str(), "tetdm");
  ask_fields(in, s);
  s.fnfl = ask_setting(in, kScatterFnflPrompt, "fnfl");
  s.phbo = ask_keyword(in, kScatterPhboPrompt, is_phbo_word);
  s.k12B0_ = ask_setting(in, kScatterK12B0Prompt, "k12B0_");
  const SettingRange& neutral = *setting_range("coefNeutral");
  for (;;) {
    s.coefNeutral = ask_double(in, kCoefNeutralPrompt);
    s.coefNeutralH = ask_double(in, kCoefNeutralHPrompt);
    if (in_setting_range(neutral, s.coefNeutral) && in_setting_range(neutral, s.coefNeutralH))
      break;
  }
  s.tab = ask_keyword(in, kScatterTabPrompt, is_mechanism_word);
  s.fimbnd = ask_setting(in, kFimbndPrompt, "fimbnd");
  s.irev251 = ask_setting_int(in, kIrev251Prompt, "irev251");

  if (ask_yes(in, kGraphQuestion)) {
    for (int i = 0; i < 8; ++i) {
      const std::string key = std::string("graphT_") + kGraphBands[i];
      s.graphT[i] = ask_setting(in, str_printf(kGraphTemperatureFormat, kGraphBands[i]).c_str(),
                                key.c_str());
    }
  }
  s.mh_graph = ask_yes(in, kMhGraphQuestion) ? 1 : 0;
  s.sign_factor = ask_yes(in, kSignQuestion) ? -1.0 : 1.0;
}

// Settings taken from a file run without questions: their input must be there
// and their output must not land on a file the suite keeps. 0, or 1 after the
// message.
static int check_files_of_settings(const KinSettings& s) {
  const char letter[2] = {s.drive, '\0'};
  const std::string input = drive_path(s.drive, s.input_name);
  if (!regular_file_readable(input)) {
    con_printf(kFileMissingFormat, input.c_str(), letter);
    return 1;
  }
  if (output_would_overwrite(s)) {
    con_printf(kReservedOutputFileFormat, drive_path(s.drive, s.output_name).c_str());
    return 1;
  }
  return 0;
}

int obtain_settings(FILE* in, const KinCommandLine& cl, KinSettings& s, bool* dialog_ran) {
  *dialog_ran = false;
  if (!cl.settings.empty()) {
    std::string why;
    if (!read_kostamu_toml(cl.settings, s, &why)) {
      con_printf(kSettingsTomlRefusedFormat, cl.settings.c_str(), why.c_str());
      return 1;
    }
    return check_files_of_settings(s);
  }
  s.drive = cl.from_args ? cl.drive : ask_drive(in, kInputDrivePrompt);
  const char letter[2] = {s.drive, '\0'};
  const std::string path = drive_path(s.drive, kSettingsFileName);

  bool use_file = cl.mode == 'Y';
  if (!use_file) use_file = ask_yes(in, kUseSettingsQuestion);
  // Mode Y on the command line is a run without questions: without its
  // settings file there is nothing to repeat.
  if (use_file && cl.from_args && !file_exists(path)) {
    con_printf(kFileMissingFormat, path.c_str(), letter);
    return 1;
  }

  if (file_exists(path)) {
    std::string why;
    if (read_settings_file(path, s.drive, s, &why)) {
      if (use_file) {
        return check_files_of_settings(s);
      }
    } else {
      con_printf(kSettingsUnreadableFormat, path.c_str(), why.c_str());
      if (use_file) return 1;
      con_printf("%s", kSettingsIgnoredText);
    }
  }
  run_settings_dialog(in, s);
  *dialog_ran = true;
  return 0;
}
