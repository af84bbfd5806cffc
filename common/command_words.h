#ifndef COMMON_COMMAND_WORDS_H_
#define COMMON_COMMAND_WORDS_H_

#include <string>
#include <vector>

// The words that every program of the suite understands on its command line,
// wherever they stand among its own arguments:
//   --help              what the program reads and writes, its forms, its exit codes
//   --version           the suite's version
//   -q, --quiet         one line per temperature and the messages that matter
//   --settings FILE     (kinetic programs) the whole job from a TOML settings file
//   --write-settings FILE  (kinetic programs) the answers of a dialog run kept as one
// FILE may also follow an '='. FILE is a path of the user's file system, not a
// name on a drive: the settings file names the drive of the run itself.

struct CommonWords {
  bool help = false, version = false, quiet = false;
  std::string settings, write_settings;  // empty: not given
  std::string error;                     // not empty: a word no program knows, or FILE missing
};

// Takes the common words out of args; what stays are the program's own
// arguments. with_settings accepts the two settings words.
CommonWords take_common_words(std::vector<std::string>& args, bool with_settings);

// The answer to --help, --version or a bad word: the text printed, and the
// exit code (0, or -1 for a bad word). Returns false when none of them was
// given and the program goes on.
bool answer_common_words(const CommonWords& w, const char* program, const char* help_text,
                         int* exit_code);

#endif  // COMMON_COMMAND_WORDS_H_
