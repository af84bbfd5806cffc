#ifndef XSECFIT_RESULTS_FILE_H_
#define XSECFIT_RESULTS_FILE_H_

#include <string>

#include "common/text.h"

// The results file is written whole into a temporary file beside it and
// renamed into place, so that a run ended early (the dialog cut off, a damaged
// all-data file) leaves an earlier results file of that name untouched.

// Whether a file can be created in place of path: its directory accepts a new
// file, and path is neither a directory nor a file without write access.
// Leaves nothing behind.
bool results_file_creatable(const std::string& path);

// Opens a new temporary file beside path; out.path is the temporary's path.
bool open_results_temp(const std::string& path, OutFile& out);

// Closes the temporary and renames it to path. False when any text did not
// reach the disk or the rename failed; the temporary is then removed.
bool commit_results(OutFile& out, const std::string& path);

#endif  // XSECFIT_RESULTS_FILE_H_
