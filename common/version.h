#ifndef COMMON_VERSION_H_
#define COMMON_VERSION_H_

// The suite's version: printed by every program's --version and written into
// every new machine-readable output (CSV, JSON) so a file says what wrote it.
inline constexpr char kSuiteVersion[] = "2.0.0";

#endif  // COMMON_VERSION_H_
