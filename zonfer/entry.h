#ifndef ZONFER_ENTRY_H_
#define ZONFER_ENTRY_H_

#include <cstdio>
#include <string>

#include "common/messages.h"
#include "common/text.h"
#include "kernels/numeric_context.h"
#include "solver/results.h"

// How the solver was started and where its files are: from the seven
// command-line arguments (бд иф ус4 ус5 тм4 тм5 р8) or from the console dialog.

struct RunOptions {
  char drive = 0;            // 'A'..'F': the drive whose root holds every file of the run
  std::string out_name;      // output name without dot and extension, at most 16 characters
  bool cmdline_mode = false;  // started with the seven arguments
  double tm4 = 0.0;  // K: temperature at which the conduction-band plot files are written; 0 never
  double tm5 = 0.0;  // K: temperature at which the impurity-band plot file is written; 0 never
  std::string r8;    // solution mode word "NOM" or "MOD" (upper case); checked, no effect
  bool quiet = false;  // -q: one line per temperature and the messages that matter
};

// One run of the solver: options, process-wide numeric settings, the paths and
// the two output files that stay open for the whole run.
struct RunContext {
  RunOptions opt;
  NumericContext num;
  std::string zonfinp_path, zultempr_path, results_path, alldata_path;
  OutFile results;  // <name>.txt
  OutFile alldata;  // <name>_ALL.txt
  TableKey key = TableKey::none;  // the table the results file carries
  int blocks_written = 0;  // temperatures complete in both files
};

// Console texts of the entry.
extern const char kZonferHelpText[];
extern const char kUsageText[];
extern const char kBadDriveLengthMessage[];
extern const char kBadDriveMessage[];
extern const char kBadNameLengthMessage[];
extern const char kBadNameMessage[];  // иф that is not a plain file name
extern const char kBadCond4LengthMessage[];
extern const char kBadCond4Message[];
extern const char kBadCond5LengthMessage[];
extern const char kBadCond5Message[];
extern const char kBadModeLengthMessage[];
extern const char kBadModeMessage[];
extern const char kBannerFormat[];          // Proc_eps_
extern const char kDrivePrompt[];
extern const char kNamePrompt[];
extern const char kNameNotPlainMessage[];   // dialog: name refused, asked again
extern const char kReservedNameMessage[];   // иф names an input or plot file
extern const char kNameReservedDialogMessage[];  // dialog: the same, asked again
extern const char kFnhgQuestion[];
extern const char kFnhgTemperaturePrompt[];
extern const char kFimpusQuestion[];
extern const char kFimpusTemperaturePrompt[];

enum class ArgsStatus {
  dialog,  // no arguments: ask in the dialog
  ok,      // seven good arguments, options filled
  bad,     // wrong count or a bad argument: print *message, exit -1
};

// True when <name>.txt or <name>_ALL.txt would be an input or plot file of the run.
bool is_reserved_output_name(const std::string& name);

// Checks the arguments (argv[0] is the program) in the fixed order; on bad,
// *message is the text to print (the usage text for a wrong count).
ArgsStatus parse_command_line(int argc, const char* const* argv, RunOptions& opt,
                              const char** message);

// The longest leading part of s that forms a decimal number ([sign] digits
// [. digits] [e [sign] digits], after leading blanks); 0 when there is none.
double leading_number(const char* s);

// Dialog: asks for the drive until it is A-F and holds ZONFINP.txt.
void ask_input_drive(FILE* in, RunOptions& opt);
// Dialog: output name (a plain name, asked again otherwise) and the two plot questions.
void ask_output_and_plots(FILE* in, RunOptions& opt);

// Start-up from the arguments to the paths: command line or dialog, and the
// check that ZONFINP.txt is there. Fills run.opt and the four paths; stops
// (common/stop.h) with -1 on a bad command line and with 1 when ZONFINP.txt is
// missing in command-line mode.
void start_run(int argc, const char* const* argv, FILE* in, RunContext& run);

#endif  // ZONFER_ENTRY_H_
