#include "common/console.h"

#include <csignal>

#include <langinfo.h>

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/text.h"

void setup_locale() {
  setlocale(LC_CTYPE, "");
  // A write past the file-size limit (ulimit -f) would end the process by
  // SIGXFSZ, leaving its temporary files and a shell code (153) that is also
  // one of the documented exit codes. Ignored, the write fails instead: the
  // program reports the file that could not be written, removes its
  // temporary file and ends with 1.
  signal(SIGXFSZ, SIG_IGN);
}

namespace {

// UTF-8 terminals take the texts as they are; the plain C locale has no notion of Russian
// letters, so the bytes are passed through rather than replaced by '?'.
bool codeset_passes_through(const char* codeset) {
  return codeset == nullptr || codeset[0] == '\0' || strcmp(codeset, "UTF-8") == 0 ||
         strcmp(codeset, "utf8") == 0 || strcmp(codeset, "ANSI_X3.4-1968") == 0;
}

}  // namespace

void con_printf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = str_vprintf(fmt, ap);
  va_end(ap);
  const char* codeset = nl_langinfo(CODESET);
  if (!codeset_passes_through(codeset)) {
    const std::string target = std::string(codeset) + "//TRANSLIT";
    text = convert_codeset(text, target.c_str(), "UTF-8");
  }
  fwrite(text.data(), 1, text.size(), stdout);
}
