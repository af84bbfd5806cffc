#ifndef COMMON_SCATTER_DIALOG_H_
#define COMMON_SCATTER_DIALOG_H_

#include <cstdio>
#include <string>

#include "common/alldata.h"
#include "common/reserved_names.h"
#include "common/text.h"

// The scattering settings that the relaxation-time program and the
// cross-section program ask alike, with the texts both print about them: the
// files of the run, the impurity-band switches, the deformation potentials,
// the fluctuation clusters, the charged-center mode and the mechanism word.

struct ScatterSettings {
  char drive = 'C';
  std::string in_path;   // <drive>/<name>_ALL.txt, a readable all-data file
  std::string out_path;  // <drive>/<name>.txt
  int jibc = 0;          // 0: an impurity band's own centers do not scatter its carriers
  int jdsas = 1, jdpap = 1, jddad = 1;
  double dpct = 4.0, dpmt = 3.0, dpcth = 3.5, dpmth = 3.5, dedis = 1.6;
  double d0ct = 21.0, d0mt = 19.0, d0cth = 25.0, d0mth = 22.0;
  double tetdc = 244.6, tetdm = 198.5;  // LO-phonon Debye temperatures, K
  double fnfl = 1e-6;                   // concentration of fluctuation clusters
  std::string phbo = "B+PH";            // "BORN" or "B+PH", upper-cased
  double k12B0_ = 0.0001;               // crossover to the Born limit, 0 < k12B0_ < 0.01
  std::string tab = "TOTL";             // mechanism keyword, upper-cased
};

// --- prompts ------------------------------------------------------------------
inline constexpr char kScatterIntroText[] =
    " Данные для этой программы находятся в файле, созданном\n"
    " программами \"quorin(zonfer)\".\n";
inline constexpr char kScatterDrivePrompt[] =
    "\n  Укажите букву диска, где расположен этот входной файл -\n"
    "  ( A , B , C , D , E , F ) :";
inline constexpr char kScatterOutputNamePrompt[] =
    "\n  Введите имя выходного файла (на том же диске!)\n"
    " до 18 символов (без точки и расширения!)\n   :";
inline constexpr char kScatterJibcPrompt[] =
    "\n If jibc=0 then apropriate charged and neutral centers\n are not scatters in impurity band.\n"
    " Else otherwise.\n Input jibc (usualy 0) ";
inline constexpr char kScatterJdQuestion[] =
    "\n\n  Do you want to change (jdsas=1, jdpap=1, jddad=1) - conditions for\n"
    " impurity bands as member of carrier transport? (Y/N)  ";
inline constexpr char kScatterJdsasPrompt[] =
    "\n  If jdsas=0 then apropriate shalow ipurity bands\n"
    " do not give the contribution to carrier transport.\n Else otherwise.\n"
    " Input jdsas (usualy 1) ";
inline constexpr char kScatterJdpapPrompt[] =
    "\n  If jdpap=0 then apropriate deep ipurity bands\n"
    " do not give the contribution to carrier transport.\n Else otherwise.\n"
    " Input jdpap (usualy 1) ";
inline constexpr char kScatterJddadPrompt[] =
    "\n  If jddad=0 then apropriate double charged ipurity bands\n"
    " do not give the contribution to carrier transport.\n Else otherwise.\n"
    " Input jddad (usualy 1) ";
inline constexpr char kScatterDeformationQuestion[] =
    "\n\n  Do you want to change deformation potentials:\n"
    " ** in eV **   dpct = 4  dpcth = 3.5   d0ct = 21  d0cth = 25\n"
    "  dedis = 1.6  dpmt = 3  dpmth = 3.5   d0mt = 19  d0mth = 22 ? (Y/N)   ";
inline constexpr char kScatterDpctPrompt[] = "\n Input (in eV):\n  dpct (4.0)   ";
inline constexpr char kScatterDpmtPrompt[] = "  dpmt (3.0)   ";
inline constexpr char kScatterDpcthPrompt[] = "  dpcth (3.5)  ";
inline constexpr char kScatterDpmthPrompt[] = "  dpmth (3.5)  ";
inline constexpr char kScatterDedisPrompt[] = "  dedis (1.6)  ";
inline constexpr char kScatterD0ctPrompt[] = "  d0ct (21.0)  ";
inline constexpr char kScatterD0mtPrompt[] = "  d0mt (19.0)  ";
inline constexpr char kScatterD0cthPrompt[] = "  d0cth (25.0) ";
inline constexpr char kScatterD0mthPrompt[] = "  d0mth (22.0) ";
inline constexpr char kScatterFnflPrompt[] =
    "\n Input concentration of fluctuation clusters (1.0e-6)   ";
inline constexpr char kScatterPhboPrompt[] =
    "\n   phbo = B+PH or BORN  Input phbo - calculation mode \n"
    " for charged centers scattering (usualy b+ph/B+PH): ";
inline constexpr char kScatterK12B0Prompt[] =
    "\n  k12B0_ - подгоночный параметр (всегда < 0.01!!!)\n"
    " (k12 для перехода на борновское ограничение сверху): ";
inline constexpr char kScatterTabPrompt[] =
    "\n tab=totl,neut,chac,piez,acou,diso,fluc,npol,polr\n Input tab   ";

// --- checks of the answers and of the files ------------------------------------
inline constexpr char kScatterNotPlainNameText[] =
    "\n  A plain file name, please: no path, no leading dot, no control characters.\n";
inline constexpr char kScatterNameTooLongFormat[] = "\n  A name of at most %d characters, please.\n";
inline constexpr char kScatterSameAsInputText[] =
    "\n  The results file would overwrite the input file; another name, please.\n";
inline constexpr char kScatterBadHeaderFormat[] =
    "\n %s - the header of the file is incomplete: %s.\n";
inline constexpr char kScatterShortFileFormat[] = "\n The file holds %d of %d temperatures.\n";
inline constexpr char kScatterBadBlockFormat[] =
    "\n %s - temperature block %d of the file is damaged: %s.\n";
inline constexpr char kScatterNotFiniteFormat[] =
    "\n %s - %d value(s) of the table are not numbers (nan or inf); the results are not valid!\n";
// The results file cannot be created (path); followed by kScatterPressKeyText,
// a key, "\n" and exit code 2.
inline constexpr char kScatterCannotOpenFormat[] = "\nНе могу открыть файл %s.\n";
inline constexpr char kScatterPressKeyText[] = "\n Press any key.";
constexpr int kScatterCannotOpenExit = 2;

// --- texts of the results files --------------------------------------------------
inline constexpr char kScatterEchoFormat1[] =
    "  xc=%-.4f;Epcv=%-.4g;;;gDo10=%-.1f;ggDs=%-.1f;ggAs=%-.1f\n"
    "  P=%-.2e;Ds=%-.5e;;;gDd10=%-.1f;gDs=%-.1f;gAs=%-.1f\n";
inline constexpr char kScatterEchoFormat2[] =
    "  M=%-.2g;As=%-.5e;;;gDd20=%-.1f;ggD21=%-.1f;ggA01=%-.1f\n"
    "  LMN=%-.3g;Dd=%-.5e;;;gAo10=%-.1f;gD21=%-.1f;gA01=%-.1f\n"
    "  L'=%-.3g;Ad=%-.5e;;;gAd10=%-.1f;ggD11=%-.1f;ggA11=%-.1f\n";
inline constexpr char kScatterJibcNote[] =
    "jibc - own charged and neutral centers are (or not!) the scatters, irgin - accurasy for "
    "RGS10().\n";
inline constexpr char kScatterK12B0Note[] =
    "k12B0_ - подгоночный параметр для перехода на борновское ограничение.\n";

// The mechanism lines.
inline constexpr char kMechanismCommon[] = "        COMMON CASE OF SCATTERING.\n";
inline constexpr char kMechanismNeut[] = "        Neutral centers scattering.\n";
inline constexpr char kMechanismChac[] = "        Charged centers scattering.\n";
inline constexpr char kMechanismPiez[] = "        Piezoelectric scattering.\n";
inline constexpr char kMechanismAcou[] = "        Acoustic phonons scattering.\n";
inline constexpr char kMechanismDiso[] = "        Disorder scattering.\n";
inline constexpr char kMechanismFluc[] = "        Charged centers fluctuations scattering.\n";
inline constexpr char kMechanismNoFluc[] = "        No charged centers fluctuations scattering.\n";
inline constexpr char kMechanismNpol[] = "        Nonpolar phonons scattering.\n";
inline constexpr char kMechanismPolr[] = "        Polar phonons scattering.\n";

// --- the dialog ------------------------------------------------------------------
// Intro, drive, input name (input_prompt; at most 16 characters, a plain name
// of a readable <name>_ALL.txt, else the message of a missing file and the
// drive again) and output name (at most 18 characters, plain, not the input
// file itself).
void ask_scatter_files(FILE* in, const char* input_prompt, SuiteProgram writer, ScatterSettings& s);
// jibc, the impurity-band switches and the deformation potentials.
void ask_scatter_switches(FILE* in, ScatterSettings& s);
// fnfl, phbo (until BORN or B+PH), k12B0_ (until 0 < k12B0_ < 0.01) and tab
// (until one of the nine mechanism words).
void ask_scatter_mode(FILE* in, ScatterSettings& s);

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

// The results file cannot be created: the message, a key, exit code 2.
[[noreturn]] void results_file_failure(FILE* in, const std::string& path);

#endif  // COMMON_SCATTER_DIALOG_H_
