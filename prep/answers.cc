#include "prep/answers.h"

#include "common/console.h"
#include "common/dialog.h"
#include "prep/messages.h"

int character_count(const std::string& word) {
  int n = 0;
  for (unsigned char c : word) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

bool ask_yes_no(FILE* in, const char* prompt) {
  for (;;) {
    con_printf("%s", prompt);
    const std::string w = read_word(in);
    if (character_count(w) == 1) return w == "y" || w == "Y";
    con_printf("%s", kOneCharacterText);
  }
}

char ask_mode(FILE* in) {
  for (;;) {
    con_printf("%s", kModePrompt);
    const std::string w = read_word(in);
    if (w == "K" || w == "k") return 'K';
    if (w == "F" || w == "f") return 'F';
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
