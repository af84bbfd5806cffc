#ifndef TESTS_TEST_SUPPORT_H_
#define TESTS_TEST_SUPPORT_H_

#include <string>
#include <utility>
#include <vector>

#include "common/stop.h"

// A fresh temporary directory, removed when the object goes.
struct TempDir {
  std::string path;
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string file(const std::string& name) const { return path + "/" + name; }
};

struct RunResult {
  int exit_code = -1;  // as the shell sees it (0..255)
  std::string out;     // stdout and stderr
};

// Runs a built program (zonfer, quorin, tabprint, ...) with arguments, the
// given text on stdin, the working directory dir and every MCT_DRIVE_A..F set
// to dir (so all drives are that directory).
RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const std::string& stdin_text, const std::string& dir);

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

// How often part stands in text, overlapping places counted.
int count_of(const std::string& text, const std::string& part);

// True when anything (a file, a directory) stands under the path.
bool path_exists(const std::string& path);

// Path of a file in the source tree (e.g. "examples/ZONFINP.txt").
std::string source_path(const std::string& rel);

// Text edits: each `from` (its first place) replaced by its `to`; a `from`
// that does not stand in the text fails the test.
using TextEdits = std::vector<std::pair<std::string, std::string>>;
std::string edited_text(std::string text, const TextEdits& edits);

// ZONFINP.txt as quorin writes it in file mode, run in the directory dir (made
// when missing), from the example job file examples/ZULJOB.txt with the
// composition xc (the text typed into the job file) and the further edits.
std::string quorin_sample(const std::string& dir, const std::string& xc,
                          const TextEdits& job_edits = {});

// The exit code of stopped_by() for a routine that returned without a stop.
constexpr int kNoStop = 123456789;

// Runs f, which should stop: the Stop it threw, or code kNoStop when it returned.
template <class F>
Stop stopped_by(F&& f) {
  try {
    f();
  } catch (const Stop& s) {
    return s;
  }
  return Stop{kNoStop, "", false};
}

#endif  // TESTS_TEST_SUPPORT_H_
