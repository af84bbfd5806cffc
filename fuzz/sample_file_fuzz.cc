// The solver's sample file ZONFINP.txt: any bytes are read line by line and
// either refused with a reason or give a sample whose values are then judged
// against their physical domain. Nothing may crash, leak or read out of
// bounds.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/input_file_support.h"
#include "solver/input_domain.h"
#include "zonfer/inputfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string temps = [] {
    const char text[] = "3 300 200 100";
    return fuzz_file("ZULTEMPR.txt", reinterpret_cast<const uint8_t*>(text), sizeof text - 1);
  }();
  const std::string sample = fuzz_file("ZONFINP.txt", data, size);
  SampleParams p;
  TempArray t;
  std::string why;
  const InputStatus s = read_input_files(sample, temps, p, t, &why);
  if (s == InputStatus::ok) {
    if (t.nt != 3) std::abort();
    check_sample_domain(p, &why);
  } else if (s == InputStatus::unreadable && why.empty()) {
    std::abort();  // a refusal always says why
  }
  return 0;
}
