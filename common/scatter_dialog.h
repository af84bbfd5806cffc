#ifndef COMMON_SCATTER_DIALOG_H_
#define COMMON_SCATTER_DIALOG_H_

#include <cstdio>
#include <string>

#include "common/alldata.h"
#include "common/messages.h"
#include "common/reserved_names.h"
#include "common/scatter_constants.h"
#include "common/scatter_prompts.h"
#include "common/scatter_texts.h"
#include "common/text.h"

// The scattering settings that the relaxation-time program and the
// cross-section program ask alike: the files of the run, the impurity-band
// switches, the deformation potentials, the fluctuation clusters, the
// charged-center mode and the mechanism word. Their texts are in
// common/scatter_texts.h and common/messages.h.

// The scattering constants (deformation potentials, Debye temperatures) are
// the base record, those of the default profile until they are changed.
struct ScatterSettings : DefaultScatterConstants {
  char drive = 'C';
  std::string in_path;   // <drive>/<name>_ALL.txt, a readable all-data file
  std::string out_path;  // <drive>/<name>.txt
  std::string in_name;   // the two names as typed, without "_ALL.txt" and ".txt"
  std::string out_name;
  int jibc = 0;          // 0: an impurity band's own centers do not scatter its carriers
  int jdsas = 1, jdpap = 1, jddad = 1;
  double fnfl = 1e-6;                   // concentration of fluctuation clusters
  std::string phbo = "B+PH";            // "BORN" or "B+PH", upper-cased
  double k12B0_ = 0.0001;               // crossover to the Born limit, 0 < k12B0_ < 0.01
  std::string tab = "TOTL";             // mechanism keyword, upper-cased
};

// --- the dialog ------------------------------------------------------------------
// Intro, drive, input name (input_prompt; at most 16 characters, a plain name
// of a readable <name>_ALL.txt, else the message of a missing file and the
// drive again) and output name (at most 18 characters, plain, not the input
// file itself).
void ask_scatter_files(FILE* in, const char* input_prompt, SuiteProgram writer, ScatterSettings& s);
// jibc, the impurity-band switches and the deformation potentials.
void ask_scatter_switches(FILE* in, ScatterSettings& s);
// fnfl, phbo (until BORN or B+PH), k12B0_ (until 0 < k12B0_ < 0.01) and tab
// (until one of the nine mechanism words). Every number is asked until it lies
// in its range (common/setting_ranges.h).
void ask_scatter_mode(FILE* in, ScatterSettings& s);

// Prints prompt and reads a number until it lies in the range of key (the
// table of common/setting_ranges.h); a word that is no number is dropped, a
// number outside the range is named with kSettingRefusedFormat.
double ask_setting(FILE* in, const char* prompt, const char* key);
int ask_setting_int(FILE* in, const char* prompt, const char* key);

// The questions both settings records share (the scatter settings of taucalc
// and xsecfit, kostamu's settings): the three impurity-band switches, and the
// nine deformation potentials in eV. Each dialog asks its own yes/no question
// before them.
template <class Settings>
void ask_impurity_band_switches(FILE* in, Settings& s) {
  s.jdsas = ask_setting_int(in, kScatterJdsasPrompt, "jdsas");
  s.jdpap = ask_setting_int(in, kScatterJdpapPrompt, "jdpap");
  s.jddad = ask_setting_int(in, kScatterJddadPrompt, "jddad");
}
// The prompts show the default profile's values.
template <class Settings>
void ask_deformation_potentials(FILE* in, Settings& s) {
  const ScatterPrompts p = scatter_prompts(kDefaultConstants);
  s.dpct = ask_setting(in, p.dpct.c_str(), "dpct");
  s.dpmt = ask_setting(in, p.dpmt.c_str(), "dpmt");
  s.dpcth = ask_setting(in, p.dpcth.c_str(), "dpcth");
  s.dpmth = ask_setting(in, p.dpmth.c_str(), "dpmth");
  s.dedis = ask_setting(in, p.dedis.c_str(), "dedis");
  s.d0ct = ask_setting(in, p.d0ct.c_str(), "d0ct");
  s.d0mt = ask_setting(in, p.d0mt.c_str(), "d0mt");
  s.d0cth = ask_setting(in, p.d0cth.c_str(), "d0cth");
  s.d0mth = ask_setting(in, p.d0mth.c_str(), "d0mth");
}
// The potentials of the default profile, not those of an earlier fit: the
// answer "no" to the deformation question.
template <class Settings>
void default_deformation_potentials(Settings& s) {
  const ScatterConstants& d = kDefaultConstants;
  s.dpct = d.dpct;
  s.dpmt = d.dpmt;
  s.dpcth = d.dpcth;
  s.dpmth = d.dpmth;
  s.dedis = d.dedis;
  s.d0ct = d.d0ct;
  s.d0mt = d.d0mt;
  s.d0cth = d.d0cth;
  s.d0mth = d.d0mth;
  s.dedish = d.dedish;
}

// A regular file that this process can open for reading.
bool readable_file(const std::string& path);

// True for the nine mechanism words (upper case).
bool is_mechanism_word(const std::string& tab);

// The line naming the mechanism of an upper-cased tab word; band_flag chooses
// the fluctuation line (0 conduction band, 1 impurity band, 2 and 3 holes,
// for which FLUC has no line: ""). Unknown words and TOTL give the line of the
// common case.
const char* mechanism_line(const std::string& tab, int band_flag);

// The two sample echo lines of the results files.
void write_sample_echo(OutFile& out, const AllDataHeader& h);

// The results file cannot be created: a stop with the message, a key wait and exit code 2.
[[noreturn]] void results_file_failure(const std::string& path);

#endif  // COMMON_SCATTER_DIALOG_H_
