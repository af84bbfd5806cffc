#include "common/stop.h"

#include <cstdarg>
#include <utility>

#include "common/console.h"
#include "common/dialog.h"
#include "common/text.h"

void stop_run(int code, std::string message, bool key_wait) {
  throw Stop{code, std::move(message), key_wait};
}

void stop_printf(int code, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = str_vprintf(fmt, ap);
  va_end(ap);
  throw Stop{code, std::move(text), false};
}

int end_with_stop(const Stop& s, FILE* in) {
  con_printf("%s", s.message.c_str());
  if (s.key_wait) {
    std::fflush(stdout);
    press_any_key(in);
    con_printf("\n");
  }
  return s.code;
}

int end_with_failure(const char* program, const char* what) {
  std::fflush(stdout);
  std::fprintf(stderr, "\n %s: the run stops: %s\n", program, what);
  return kUnexpectedFailureCode;
}
