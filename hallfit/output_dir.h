#ifndef HALLFIT_OUTPUT_DIR_H_
#define HALLFIT_OUTPUT_DIR_H_

#include <string>
#include <vector>

// The directory of a fit (FITDIR): checked and prepared before the first
// model run, built beside its place and renamed into it when complete.
//
// hallfit only ever removes or replaces what it wrote itself. It knows what
// that is from the list file kFitListName that every fit leaves in FITDIR:
// the relative path of every file and directory the fit wrote, one a line
// (directories end in '/'). A rerun into the same FITDIR replaces exactly
// those entries; everything else there (plots, exports, notes) is carried
// over into the new fit. A FITDIR that exists, is not empty and holds no list
// file is no fit of hallfit's and is refused.

inline constexpr char kFitListName[] = ".hallfit-files";
// The first line of the list file; a list file without it is no list.
inline constexpr char kFitListHead[] =
    "# hallfit: the files of this fit, replaced by the next fit into this directory; "
    "every other file here is kept";

// Whose list file a directory holds: its name, its first line and the program
// that messages name. Another program that keeps its outputs by the same rule
// (mobspec) has a list of its own, so that neither mistakes the other's
// directory for one of its own outputs.
struct OutputList {
  const char* name;
  const char* head;
  const char* owner;
};
inline constexpr OutputList kFitList{kFitListName, kFitListHead, "hallfit"};

// Writes bytes to path; false when it cannot.
bool write_whole(const std::string& path, const std::string& bytes);

struct FitOutput {
  std::string target;  // FITDIR, without trailing slashes
  std::string built;   // the partial directory beside it ("" until prepared)
  bool previous = false;  // FITDIR holds an earlier fit
  const OutputList* list = &kFitList;  // set by prepare_output
};

// The name of FITDIR as given (a trailing slash means the same directory).
// false with *why for an empty name, ".", "..", "/" or a name ending in one.
bool output_name(const std::string& given, std::string& target, std::string* why);

// Checks FITDIR before anything is fitted and creates the partial directory
// beside it (FITDIR.part-PID-N, with the user's umask), after removing the
// partial directories of earlier runs whose process is gone. Refused, false
// with *why: a bad name (output_name); FITDIR that is a file, a symbolic link
// (dangling or not) or a non-empty directory without a list file; FITDIR equal
// to, or above, one of `inputs` (files and directories the fit reads); an
// entry of an earlier fit's directory that the fit did not write but whose
// name is one of `writes` (the names this fit writes at its top); a place
// whose directory is missing or not writable.
// `list` names the list file (hallfit's unless given).
bool prepare_output(const std::string& given, const std::vector<std::string>& inputs,
                    const std::vector<std::string>& writes, FitOutput& out, std::string* why,
                    const OutputList& list = kFitList);

// Completes the built directory and puts it in place: writes its list file,
// carries every entry of an earlier fit that the earlier fit did not write
// into it, renames it to FITDIR and removes what is left of the earlier fit
// (only entries its list names). false with *why when the rename fails (the
// earlier FITDIR is then as it was). *note (may be empty) names an entry left
// behind because the new fit writes the same name.
bool commit_output(FitOutput& out, std::string* why, std::string* note);

// Removes the partial directory (a fit that did not finish).
void discard_output(FitOutput& out);

// Removes from dir the entries its list file names (then the list file, and
// dir itself when nothing else is left). Entries the list does not name stay.
// Returns true when dir is gone.
bool remove_listed(const std::string& dir, const OutputList& list = kFitList);

// true when removing or replacing `target` would touch `input` (the same
// path, or a directory above it; links resolved).
bool path_holds(const std::string& target, const std::string& input);

#endif  // HALLFIT_OUTPUT_DIR_H_
