#ifndef HALLFIT_OUTPUT_DIR_H_
#define HALLFIT_OUTPUT_DIR_H_

#include <string>

// Writing a fit's directory: files whole, the directory built beside its
// place and renamed into it when complete.

// Writes bytes to path; false when it cannot.
bool write_whole(const std::string& path, const std::string& bytes);

// FITDIR is replaced only when the new one is complete: the old one is moved
// aside, the new one renamed into place, then the old one removed.
bool replace_directory(const std::string& built, const std::string& target, std::string* why);

#endif  // HALLFIT_OUTPUT_DIR_H_
