#include "common/scatter_dialog.h"

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/dialog.h"
#include "common/drive.h"
#include "common/messages.h"
#include "common/stop.h"
#include "common/text.h"
#include "common/setting_ranges.h"
#include "common/words.h"

namespace {

constexpr int kInputNameLimit = 16;
constexpr int kOutputNameLimit = 18;

// The whole line is the answer. A name that is too long is refused rather
// than cut: its first characters could name another file, and the rest would
// be taken as the answer to the next question.
std::string ask_plain_name(FILE* in, const char* prompt, int limit) {
  for (;;) {
    con_printf("%s", prompt);
    const std::string name = read_name(in, std::numeric_limits<int>::max());
    if (character_count(name) > limit) {
      con_printf(kNameTooLongFormat, limit);
    } else if (name.find_first_of(" \t") != std::string::npos) {
      con_printf("%s", kNameWithBlankText);
    } else if (is_plain_name(name)) {
      return name;
    } else {
      con_printf("%s", kPlainNameText);
    }
  }
}

// One word, upper-cased, asked until it is one of the accepted words.
template <class Accept>
std::string ask_keyword(FILE* in, const char* prompt, Accept accept) {
  for (;;) {
    con_printf("%s", prompt);
    const std::string w = upper_ascii(read_word(in));
    if (accept(w)) return w;
  }
}

// The results name the kinetic program keeps in relspesial.txt on the drive
// (the third word, a path such as C:\r.txt); "" when there is none.
std::string kinetic_results_name(char drive) {
  const std::vector<std::string> words =
      split_words(read_file_bytes(drive_path(drive, "relspesial.txt")));
  if (words.size() < 3) return "";
  const std::string& path = words[2];
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

double ask_setting(FILE* in, const char* prompt, const char* key) {
  const SettingRange* r = setting_range(key);
  for (;;) {
    const double v = ask_double(in, prompt);
    if (r == nullptr || in_setting_range(*r, v)) return v;
    con_printf(kSettingRefusedFormat, setting_refusal(*r, v).c_str());
  }
}

int ask_setting_int(FILE* in, const char* prompt, const char* key) {
  const SettingRange* r = setting_range(key);
  for (;;) {
    const int v = ask_int(in, prompt);
    if (r == nullptr || in_setting_range(*r, v)) return v;
    con_printf(kSettingRefusedFormat, setting_refusal(*r, v).c_str());
  }
}

bool readable_file(const std::string& path) { return regular_file_readable(path); }

bool is_mechanism_word(const std::string& tab) {
  static const char* const kWords[] = {"TOTL", "NEUT", "CHAC", "PIEZ", "ACOU",
                                       "DISO", "FLUC", "NPOL", "POLR"};
  for (const char* w : kWords) {
    if (tab == w) return true;
  }
  return false;
}

void ask_scatter_files(FILE* in, const char* input_prompt, SuiteProgram writer, ScatterSettings& s) {
  con_printf("%s", kAllDataSourceText);
  std::string input_name;
  for (;;) {
    s.drive = ask_drive(in, kInputDrivePrompt);
    input_name = ask_plain_name(in, input_prompt, kInputNameLimit);
    s.in_name = input_name;
    s.in_path = drive_path(s.drive, input_name + "_ALL.txt");
    if (readable_file(s.in_path)) break;
    const char letter[2] = {s.drive, '\0'};
    con_printf(kFileMissingFormat, s.in_path.c_str(), letter);
  }
  for (;;) {
    const std::string name = ask_plain_name(in, kScatterOutputNamePrompt, kOutputNameLimit);
    s.out_name = name;
    s.out_path = drive_path(s.drive, name + ".txt");
    if (same_file(s.out_path, s.in_path)) {
      con_printf("%s", kSameAsInputText);
    } else if (upper_ascii(name) == upper_ascii(input_name) ||
               same_file(s.out_path, drive_path(s.drive, input_name + ".txt"))) {
      con_printf("%s", kSolverTableText);
    } else if (!kinetic_results_name(s.drive).empty() &&
               (upper_ascii(name + ".txt") == upper_ascii(kinetic_results_name(s.drive)) ||
                same_file(s.out_path, drive_path(s.drive, kinetic_results_name(s.drive))))) {
      con_printf("%s", kKineticResultsText);
    } else if (const std::string why = output_name_refusal(drive_dir(s.drive), name + ".txt", writer);
               !why.empty()) {
      con_printf(kReservedOutputNameFormat, (name + ".txt").c_str(), why.c_str());
    } else {
      break;
    }
  }
}

void ask_scatter_switches(FILE* in, ScatterSettings& s) {
  s.jibc = ask_setting_int(in, kScatterJibcPrompt, "jibc");

  s.jdsas = s.jdpap = s.jddad = 1;
  con_printf("%s", kScatterJdQuestion);
  if (read_yes(in)) ask_impurity_band_switches(in, s);

  con_printf("%s", scatter_prompts(kDefaultConstants).deformation_question.c_str());
  if (read_yes(in))
    ask_deformation_potentials(in, s);
  else
    default_deformation_potentials(s);
}

void ask_scatter_mode(FILE* in, ScatterSettings& s) {
  s.fnfl = ask_setting(in, kScatterFnflPrompt, "fnfl");
  s.phbo = ask_keyword(in, kScatterPhboPrompt,
                       [](const std::string& w) { return w == "BORN" || w == "B+PH"; });
  // The crossover is the lower end of a straight line in log-log coordinates:
  // at 0 or below its logarithm does not exist and every weakly screened
  // factor would come out as nan.
  s.k12B0_ = ask_setting(in, kScatterK12B0Prompt, "k12B0_");
  s.tab = ask_keyword(in, kScatterTabPrompt, is_mechanism_word);
}

const char* mechanism_line(const std::string& tab, int band_flag) {
  if (tab == "NEUT") return kMechanismNeut;
  if (tab == "CHAC") return kMechanismChac;
  if (tab == "PIEZ") return kMechanismPiez;
  if (tab == "ACOU") return kMechanismAcou;
  if (tab == "DISO") return kMechanismDiso;
  if (tab == "FLUC") {
    if (band_flag == 0) return kMechanismFluc;
    if (band_flag == 1) return kMechanismNoFluc;
    return "";
  }
  if (tab == "NPOL") return kMechanismNpol;
  if (tab == "POLR") return kMechanismPolr;
  return kMechanismCommon;
}

void write_sample_echo(OutFile& out, const AllDataHeader& h) {
  out_printf(out, kScatterEchoFormat1, h.xc, h.Epcv, h.gDo10, h.ggDs, h.ggAs, h.P, h.Ds, h.gDd10,
             h.gDs, h.gAs);
  out_printf(out, kScatterEchoFormat2, h.M, h.As, h.gDd20, h.ggD21, h.ggA01, h.LMN, h.Dd, h.gAo10,
             h.gD21, h.gA01, h.Lprime, h.Ad, h.gAd10, h.ggD11, h.ggA11);
}

void results_file_failure(const std::string& path) {
  stop_run(kScatterCannotOpenExit, str_printf(kScatterCannotOpenFormat, path.c_str()) + kPressKeyText,
           true);
}
