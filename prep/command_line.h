#ifndef PREP_COMMAND_LINE_H_
#define PREP_COMMAND_LINE_H_

#include <string>
#include <vector>

// quorin runs interactively without arguments, or in batch mode with exactly
// two: the input mode (f: job file, k: keyboard) and the drive letter.

enum class CommandLineStatus {
  interactive,  // no arguments
  batch,        // mode and drive are valid
  wrong_count,  // one argument or more than two
  too_long,     // an argument longer than one character
  bad_mode,     // mode other than f/F/k/K
  bad_drive,    // drive other than a-f/A-F
};

struct CommandLine {
  char mode = 0;   // 'K' or 'F' in batch mode
  char drive = 0;  // 'A'..'F' in batch mode
};

// args are the arguments without the program name.
CommandLineStatus parse_command_line(const std::vector<std::string>& args, CommandLine& out);

// The message printed before exit -1 (nullptr for the two good statuses).
const char* command_line_message(CommandLineStatus status);

#endif  // PREP_COMMAND_LINE_H_
