#include "common/temperature_limit.h"

#include <cmath>

bool temperature_accepted(double T) {
  return std::isfinite(T) && T >= kMinTemperature && T <= kMaxTemperature;
}

std::string temperature_refusal(double T) {
  return "T = " + exact_number_text(T) + " K lies outside [" +
         exact_number_text(kMinTemperature) + ", " + exact_number_text(kMaxTemperature) +
         "] K, the temperatures the model computes";
}
