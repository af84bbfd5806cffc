#ifndef PREP_OUTPUT_NAME_H_
#define PREP_OUTPUT_NAME_H_

#include <string>

// The name under which ZONFINP.txt is written. The dialog shows the old
// drive-letter form "E:\ZONFINP.txt", while every file of a run lies on the one
// chosen drive; so the answer may carry a drive prefix, "<letter>:\" or
// "<letter>:", which is dropped, and only the bare file name is kept (in the job
// file and on line 1 of ZONFINP.txt) and joined to the chosen drive.

// The bare name of an answer or of the job file's name field: false when the
// answer is longer than 15 characters or the name is not a plain file name of
// at most 15 characters, or when the suite's rule for output names
// (output_name_refusal) keeps quorin off that name in the drive directory dir.
bool bare_output_name(const std::string& answer, std::string& name, const std::string& dir);

#endif  // PREP_OUTPUT_NAME_H_
