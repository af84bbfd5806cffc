#include "prep/answers.h"

#include "common/console.h"
#include "common/dialog.h"
#include "prep/messages.h"

bool has_control_character(const std::string& word) {
  for (unsigned char c : word) {
    if (c < 32 || c == 127) return true;
  }
  return false;
}

bool ask_yes_no(FILE* in, const char* prompt) {
  for (;;) {
    con_printf("%s", prompt);
    const std::string w = read_word(in);
    if (character_count(w) == 1) return w == "y" || w == "Y";
    con_printf("%s", kOneCharacterText);
  }
}

namespace {

// One line of input without its line end and without the blanks around the
// answer (a '\r' of a DOS line end counts as a blank).
std::string read_answer_line(FILE* in) {
  fflush(stdout);
  std::string line;
  int c;
  while ((c = fgetc(in)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
  if (c == EOF && line.empty()) dialog_end_of_input();
  const char* blanks = " \t\r\v\f";
  const size_t first = line.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

}  // namespace

char ask_mode(FILE* in) {
  for (;;) {
    con_printf("%s", kModePrompt);
    // The mode answer is the whole line: "k c" is no mode, and its "c" must
    // not slip through as the answer to the drive question that follows.
    const std::string line = read_answer_line(in);
    if (line == "K" || line == "k") return 'K';
    if (line == "F" || line == "f") return 'F';
  }
}

std::string ask_word(FILE* in, const char* prompt, int limit) {
  for (;;) {
    con_printf("%s", prompt);
    std::string w = read_word(in);
    if (character_count(w) <= limit) return w;
    con_printf(kTooLongFmt, limit);
  }
}

void wait_for_line(FILE* in, bool answer_line_pending) {
  fflush(stdout);
  int c;
  if (answer_line_pending) {
    while ((c = fgetc(in)) != EOF && c != '\n') {
    }
    if (c == EOF) return;
  }
  while ((c = fgetc(in)) != EOF && c != '\n') {
  }
}
