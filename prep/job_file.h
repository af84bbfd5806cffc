#ifndef PREP_JOB_FILE_H_
#define PREP_JOB_FILE_H_

#include <string>

#include "prep/quorin_record.h"

// ZULJOB.txt keeps every answer of a first-run dialog, one group of values per
// line, each line closed by one comment word that starts with "---", so that a
// later run in file mode writes the same solver input without a question. The
// file may be edited by hand as long as every comment stays one word.

// Writes the job file from the record. false when it cannot be created or its
// text does not all reach the disk.
bool write_job_file(const std::string& path, const QuorinRecord& r);

enum class JobReadStatus {
  ok,
  bad_pri,     // pri not strictly between 0 and 1 (the program ends with 7)
  read_error,  // cut short, a word where a number belongs, a value that does not fit (11)
};

// Reads the bytes of a job file (Windows-1251) into the record. Values are read
// group by group and one comment word is skipped after each group; pri is
// checked as soon as its line is read. The output name is the bare file name
// (a drive prefix is dropped). On read_error *why says what is wrong.
JobReadStatus parse_job_file(const std::string& bytes, QuorinRecord& r, std::string* why);

#endif  // PREP_JOB_FILE_H_
