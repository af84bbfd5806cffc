#ifndef COMMON_RESERVED_NAMES_H_
#define COMMON_RESERVED_NAMES_H_

#include <string>

// The programs of the suite meet only through files on one drive. A file that
// one program reads or writes under a fixed name, and every all-data file
// <name>_ALL.txt, must never be replaced by an output whose name the user
// typed into another program: that would destroy a sample, a setting or a
// whole run without a word.

// The writer of an output; settings_file is a TOML settings file written by
// --write-settings of any program, which may replace no file of a run at all.
enum class SuiteProgram { quorin, zonfer, kostamu, taucalc, xsecfit, tabprint, settings_file };

// Why the file name (plain, with its extension, e.g. "m.txt") may not be
// given by the user as an output of `writer`; nullptr when it may. Names are
// compared without regard to case, as a case-blind disk would. The only name
// of the list that its owner may take is ZONFINP.txt for quorin's sample file.
const char* reserved_output_reason(const std::string& file_name, SuiteProgram writer);

// The same for an output name that gets ".txt" appended (most results files).
const char* reserved_output_base_reason(const std::string& base_name, SuiteProgram writer);

// The one rule for every output name a user gives, whatever the route (a
// dialog, a command line, a TOML settings file's `output`, --write-settings):
// "" when `writer` may write file_name (plain, with its extension) into the
// directory dir, otherwise why not. Beside the names above, a name may not be
//  - the solver's results file <x>.txt of a run whose all-data file
//    <x>_ALL.txt stands in dir (zonfer itself rewrites its own pair), which
//    also keeps a kinetic program off the table of its own input run;
//  - the kinetic program's results file named in dir/relspesial.txt (kostamu
//    itself replaces its own results on a rerun).
// Names are compared without regard to case, as a case-blind disk would.
std::string output_name_refusal(const std::string& dir, const std::string& file_name,
                                SuiteProgram writer);

// The answer to a results name that is reserved (the name, the reason).
inline constexpr char kReservedOutputNameFormat[] =
    "\n  %s cannot be the results file: %s. Another name, please.\n";

#endif  // COMMON_RESERVED_NAMES_H_
