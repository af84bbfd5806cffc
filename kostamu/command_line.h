#ifndef KOSTAMU_COMMAND_LINE_H_
#define KOSTAMU_COMMAND_LINE_H_

#include <string>
#include <vector>

// kostamu runs fully interactively without arguments, or takes exactly two
// one-character arguments: the drive (A-F) and the mode (Y: the settings of
// the last run from relspesial.txt, N: the settings dialog). Both are
// case-insensitive. The word --accurate, anywhere on the command line, selects
// the accurate kinetic integrals (no absolute floor, relative tolerance 1e-9).

enum class KinArgsStatus {
  dialog,       // no arguments: drive asked, mode N
  ok,           // drive and mode valid
  wrong_count,  // one argument or more than two
  too_long,     // an argument longer than one character
  bad_drive,    // not a-f/A-F (an empty argument included)
  bad_mode,     // not y/Y/n/N
};

struct KinCommandLine {
  bool from_args = false;  // drive and mode came from the command line
  char drive = 0;          // 'A'..'F' when from_args
  char mode = 'N';         // 'Y' or 'N'
  std::string settings;        // --settings FILE: the whole job from a TOML file
  std::string write_settings;  // --write-settings FILE: the run's settings kept as TOML
  bool quiet = false;          // -q: one line per temperature
  bool accurate = false;       // --accurate: the accurate kinetic integrals
};

// True when the run asks no question: mode Y given on the command line, or a
// settings file. Such a run ends without waiting for a key.
bool asks_nothing(const KinCommandLine& cl);

inline constexpr char kAccurateWord[] = "--accurate";

// args are the arguments without the program name (--accurate taken out).
KinArgsStatus parse_kostamu_args(const std::vector<std::string>& args, KinCommandLine& out);

// Prints the message of a command-line error (nothing for dialog and ok).
void print_args_error(KinArgsStatus status);

#endif  // KOSTAMU_COMMAND_LINE_H_
