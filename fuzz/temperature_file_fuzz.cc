// The temperature file ZULTEMPR.txt, read by the solver and by quorin: a
// count and as many temperatures, then the check of the whole array.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/input_file_support.h"
#include "zonfer/inputfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz_file("ZULTEMPR.txt", data, size);
  TempArray t;
  std::string why;
  if (!read_temperature_file(path, t, &why)) {
    if (why.empty()) std::abort();
    return 0;
  }
  if (t.nt < 1 || t.nt > kMaxTemperatures) std::abort();
  int bad = -1;
  const TemperatureCheck c = check_temperatures(t, &bad);
  if (c != TemperatureCheck::ok) {
    if (bad < 0 || bad >= t.nt) std::abort();
    if (temperature_check_text(t, c, bad).empty()) std::abort();
  }
  return 0;
}
