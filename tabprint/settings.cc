#include "tabprint/settings.h"

#include <sys/stat.h>

#include <limits>

#include "common/console.h"
#include "common/dialog.h"
#include "common/drive.h"
#include "common/reserved_names.h"
#include "common/words.h"
#include "tabprint/messages.h"

namespace {

constexpr int kNameLimit = 16;

// The whole line is the answer. A name longer than 16 characters is refused
// rather than cut: its first 16 characters could name another file, and the
// rest would be taken as the answer to the next question.
std::string ask_plain_name(FILE* in, const char* prompt) {
  for (;;) {
    con_printf("%s", prompt);
    const std::string name = read_name(in, std::numeric_limits<int>::max());
    if (character_count(name) > kNameLimit) {
      con_printf(kNameTooLongFormat, kNameLimit);
    } else if (is_plain_name(name)) {
      return name;
    } else {
      con_printf("%s", kPlainNameText);
    }
  }
}

// The answer is one word; whatever else is on its line belongs to no prompt.
void drop_rest_of_line(FILE* in) {
  int c;
  while ((c = fgetc(in)) != EOF && c != '\n') {
  }
}

// A read test on what exists under the name: a file without read permission
// or a directory fails it.
bool file_readable(const std::string& path) {
  // Only a regular file: a FIFO would hold the program at fopen.
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  char c;
  const bool ok = fread(&c, 1, 1, f) == 1 || !ferror(f);
  fclose(f);
  return ok;
}

}  // namespace

void ask_tabprint_settings(FILE* in, TabprintSettings& s) {
  con_printf("%s", kAllDataSourceText);
  for (;;) {
    s.drive = ask_drive(in, kInputDrivePrompt);
    const std::string name = ask_plain_name(in, kInputNamePrompt);
    s.in_path = drive_path(s.drive, name + "_ALL.txt");
    // The file is only read: a read-only file of an archived run is as good
    // as any, and a file that cannot be read is told from a missing one.
    const char letter[2] = {s.drive, '\0'};
    struct stat st;
    if (stat(s.in_path.c_str(), &st) != 0) {
      con_printf(kFileMissingFormat, s.in_path.c_str(), letter);
    } else if (!file_readable(s.in_path)) {
      con_printf(kCannotReadFormat, s.in_path.c_str(), letter);
    } else {
      break;
    }
  }

  con_printf("%s", kTabprntList);
  con_printf("%s", kTabprntPrompt);
  s.tabprnt = read_word(in);
  drop_rest_of_line(in);
  con_printf("\n");

  for (;;) {
    const std::string name = ask_plain_name(in, kOutputName16Prompt);
    s.out_path = drive_path(s.drive, name + ".txt");
    if (same_file(s.out_path, s.in_path)) {
      con_printf("%s", kSameAsInputText);
    } else if (const std::string why =
                   output_name_refusal(drive_dir(s.drive), name + ".txt", SuiteProgram::tabprint);
               !why.empty()) {
      con_printf(kReservedOutputNameFormat, (name + ".txt").c_str(), why.c_str());
    } else {
      break;
    }
  }
}
