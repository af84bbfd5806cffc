// quorin's job file ZULJOB.txt: any bytes (Windows-1251 text) are read group
// by group into a record, or refused with a reason.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "prep/job_file.h"
#include "solver/input_domain.h"
#include "zonfer/inputfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  QuorinRecord r;
  std::string why;
  const JobReadStatus s = parse_job_file(bytes, r, &why);
  if (s == JobReadStatus::read_error && why.empty()) std::abort();
  if (s == JobReadStatus::ok) {
    if (check_temperatures(r.temps, nullptr) != TemperatureCheck::ok) std::abort();
    SampleParams p = r.p;
    derive_sample_values(r.kane, p);
    check_sample_domain(p, &why);
  }
  return 0;
}
