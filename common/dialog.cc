#include "common/dialog.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "common/console.h"
#include "common/drive.h"
#include "common/stop.h"

const char kEndOfInputMessage[] = "\n Input has ended before the dialog was complete.\n";
const char kNotANumberMessage[] = "\n Not a number, please repeat.\n";

namespace {

bool is_blank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A prompt must be on the screen before the program waits for its answer.
void show_prompt_now() { fflush(stdout); }

// First non-blank byte; the end of input here means no answer can come.
int next_nonblank(FILE* in) {
  int c;
  do {
    c = fgetc(in);
  } while (c != EOF && is_blank(c));
  if (c == EOF) dialog_end_of_input();
  return c;
}

// Drops the rest of the current word; the blank that ends it stays for the next reader.
void skip_rest_of_word(FILE* in) {
  int c;
  while ((c = fgetc(in)) != EOF && !is_blank(c)) {
  }
  if (c != EOF) ungetc(c, in);
}

char to_upper_ascii(int c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
}

}  // namespace

void dialog_end_of_input() {
  stop_run(1, kEndOfInputMessage);
}

char ask_drive(FILE* in, const char* prompt) {
  for (;;) {
    con_printf("%s", prompt);
    show_prompt_now();
    const int first = next_nonblank(in);
    std::string rest;
    int c;
    while ((c = fgetc(in)) != EOF && c != '\n') rest.push_back(static_cast<char>(c));
    // Blanks typed after the letter and the '\r' of a DOS line end are no answer of their own.
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
      rest.pop_back();
    if (!rest.empty()) continue;
    const char letter = to_upper_ascii(first);
    if (is_drive_letter(letter)) return letter;
  }
}

std::string read_name(FILE* in, int limit) {
  show_prompt_now();
  int c;
  do {
    c = fgetc(in);
  } while (c == '\n' || c == '\r');
  if (c == EOF) dialog_end_of_input();

  // The limit counts characters, not bytes: the bytes that continue a UTF-8 character are
  // kept with the character they belong to.
  std::string name;
  int count = 0;
  while (c != EOF && c != '\n') {
    const bool continuation = (c & 0xC0) == 0x80;
    if (!continuation) {
      if (count >= limit) {
        ungetc(c, in);
        break;
      }
      ++count;
    }
    name.push_back(static_cast<char>(c));
    c = fgetc(in);
  }
  if (!name.empty() && name.back() == '\r') name.pop_back();
  return name;
}

std::string read_word(FILE* in) {
  show_prompt_now();
  int c = next_nonblank(in);
  std::string word;
  while (c != EOF && !is_blank(c)) {
    word.push_back(static_cast<char>(c));
    c = fgetc(in);
  }
  if (c != EOF) ungetc(c, in);
  return word;
}

bool read_yes(FILE* in) {
  const std::string w = read_word(in);
  return w == "y" || w == "Y";
}

bool read_double(FILE* in, double& out) {
  show_prompt_now();
  ungetc(next_nonblank(in), in);
  double x = 0.0;
  // An "inf" or "nan" typed as a temperature or a tolerance would poison every quantity
  // computed from it, so only finite numbers count as numbers here.
  if (fscanf(in, "%lf", &x) == 1 && std::isfinite(x)) {
    out = x;
    return true;
  }
  skip_rest_of_word(in);
  return false;
}

bool read_int(FILE* in, int& out) {
  show_prompt_now();
  int c = next_nonblank(in);
  // Same grammar as "%d": an optional sign and decimal digits; the first other character
  // stays in the stream. Parsed by hand so that a value beyond int is a refusal, not
  // undefined behaviour.
  std::string digits;
  if (c == '+' || c == '-') {
    digits.push_back(static_cast<char>(c));
    c = fgetc(in);
  }
  if (c == EOF || c < '0' || c > '9') {
    if (c != EOF) ungetc(c, in);
    skip_rest_of_word(in);
    return false;
  }
  while (c >= '0' && c <= '9') {
    digits.push_back(static_cast<char>(c));
    c = fgetc(in);
  }
  if (c != EOF) ungetc(c, in);
  errno = 0;
  const long v = strtol(digits.c_str(), nullptr, 10);
  if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

double ask_double(FILE* in, const char* prompt) {
  for (;;) {
    con_printf("%s", prompt);
    double x = 0.0;
    if (read_double(in, x)) return x;
    con_printf("%s", kNotANumberMessage);
  }
}

int ask_int(FILE* in, const char* prompt) {
  for (;;) {
    con_printf("%s", prompt);
    int n = 0;
    if (read_int(in, n)) return n;
    con_printf("%s", kNotANumberMessage);
  }
}

void press_any_key(FILE* in) {
  show_prompt_now();
  const int fd = fileno(in);
  termios saved;
  if (fd >= 0 && isatty(fd) && tcgetattr(fd, &saved) == 0) {
    // One key, taken as soon as it is pressed and not echoed: the terminal is switched out of
    // line mode for the one read and restored at once.
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &raw) == 0) {
      unsigned char key;
      while (read(fd, &key, 1) < 0 && errno == EINTR) {
      }
      tcsetattr(fd, TCSANOW, &saved);
      return;
    }
  }
  fgetc(in);
}
