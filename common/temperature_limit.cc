#include "common/temperature_limit.h"

#include <charconv>
#include <cmath>

bool temperature_accepted(double T) {
  return std::isfinite(T) && T >= kMinTemperature && T <= kMaxTemperature;
}

std::string exact_number_text(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char buf[64];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string temperature_refusal(double T) {
  return "T = " + exact_number_text(T) + " K lies outside [" +
         exact_number_text(kMinTemperature) + ", " + exact_number_text(kMaxTemperature) +
         "] K, the temperatures the model computes";
}
