#ifndef COMMON_TEMPERATURE_LIMIT_H_
#define COMMON_TEMPERATURE_LIMIT_H_

#include <string>

// The temperatures every program of the suite accepts, on every input that
// gives one (the dialogs, job files, ZULTEMPR.txt, the all-data file, the
// settings, the in-memory road, hallfit's measured files), with one message.
//
// Lower end, 1 K: the model divides every energy by kT (0.086 meV at 1 K).
// Below a few kelvin the carrier statistics is fully degenerate or frozen
// out; the Fermi-level search and the kinetic integrals still end in bounded
// time at 1 K (the n-type, p-type and smeared examples run there), but their
// step counts grow as 1/T: at 1e-6 K the all-data file would print T as
// 0.0000 (four decimals) and no reader could take it back, and at 1e-8 K and
// below the integration grids grow without end. 1 K is a round value with a
// margin below the 4.2 K of liquid helium, the coldest a Hall measurement of
// the alloy usually goes; at four decimals it prints as 1.0000 and reads back.
// Upper end, 1000 K: well above the melting point of the alloy, where no
// sample survives.
inline constexpr double kMinTemperature = 1.0;
inline constexpr double kMaxTemperature = 1000.0;

// True for a finite T in [kMinTemperature, kMaxTemperature].
bool temperature_accepted(double T);

// The one refusal: "T = 1e-08 K lies outside [1, 1000] K, the temperatures the
// model computes", the value as given (exact_number_text).
std::string temperature_refusal(double T);

// The shortest text that reads back as the same double ("0.99999999",
// "1e-300", "nan"): a value shown in a message exactly as it was given.
std::string exact_number_text(double v);

#endif  // COMMON_TEMPERATURE_LIMIT_H_
