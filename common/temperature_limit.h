#ifndef COMMON_TEMPERATURE_LIMIT_H_
#define COMMON_TEMPERATURE_LIMIT_H_

#include <string>

#include "common/number_text.h"

// The temperatures every program of the suite accepts, on every input that
// gives one (the dialogs, job files, ZULTEMPR.txt, the all-data file, the
// settings, the in-memory road, hallfit's measured files), with one message.
//
// Lower end, 1 K, from the numerics. The model divides every energy by kT.
// Run on the example samples (n- and p-type, each unsmeared and smeared) down
// a ladder 77, 20, 4.2 K, T: at T = 1 K every run ends with a finite,
// conducting result (0.2 s for the unsmeared samples, 1 s smeared n-type,
// 24 s smeared p-type, whose cold hole integrals dominate below 4.2 K); at
// 0.01 K the p-type samples give no conducting band any more (their holes
// frozen out, the kinetics' sentinel); at 1e-6 K the all-data file, which
// keeps four decimals of T, prints 0.0000, which no reader takes back; at
// 1e-300 K the solver does not end (and a fit at 1e-8 K grew to gigabytes).
// 1 K keeps a factor of ten from the first breakdown, prints as 1.0000 and
// reads back, and lies below the 4.2 K of liquid helium, the coldest a Hall
// measurement of the alloy usually reaches.
// Upper end, 1000 K: well above the melting point of the alloy, where no
// sample survives.
inline constexpr double kMinTemperature = 1.0;
inline constexpr double kMaxTemperature = 1000.0;

// True for a finite T in [kMinTemperature, kMaxTemperature].
bool temperature_accepted(double T);

// The one refusal: "T = 1e-08 K lies outside [1, 1000] K, the temperatures the
// model computes", the value as given (exact_number_text).
std::string temperature_refusal(double T);

#endif  // COMMON_TEMPERATURE_LIMIT_H_
