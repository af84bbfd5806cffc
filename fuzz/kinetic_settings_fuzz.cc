// The kinetic program's settings file relspesial.txt (Windows-1251): read
// into the settings or refused with a reason; settings that are read can be
// written out again, with the same field list when it reads back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/text.h"
#include "kinetics/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = cp1251_to_utf8(std::string(reinterpret_cast<const char*>(data), size));
  KinSettings s;
  std::string why;
  if (!parse_settings(text, 'C', s, &why)) {
    if (why.empty()) std::abort();
    return 0;
  }
  const std::string written = format_settings(s);
  if (written.empty()) std::abort();
  // The field list, written as a sixth line, reads back as it was (where the
  // two decimals of the other lines leave a file that reads back at all).
  KinSettings back;
  if (parse_settings(written, 'C', back, &why) && back.fields != s.fields) std::abort();
  return 0;
}
