// The kinetic program's settings file relspesial.txt (Windows-1251): read
// into the settings or refused with a reason; settings that are read can be
// written out again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/text.h"
#include "kostamu/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = cp1251_to_utf8(std::string(reinterpret_cast<const char*>(data), size));
  KinSettings s;
  std::string why;
  if (!parse_settings(text, 'C', s, &why)) {
    if (why.empty()) std::abort();
    return 0;
  }
  if (format_settings(s).empty()) std::abort();
  return 0;
}
