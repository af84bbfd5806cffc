#ifndef PREP_QUORIN_RECORD_H_
#define PREP_QUORIN_RECORD_H_

#include <string>

#include "solver/sample_params.h"
#include "zonfer/inputfiles.h"

// Everything quorin holds for one sample: the solver's sample parameters, the
// band-parameter coefficients that only quorin and its job file keep, the
// temperature array and the drive the files live on.
struct QuorinRecord {
  SampleParams p;
  KaneInputs kane;
  TempArray temps;
  char drive = 'E';          // upper-case A-F
  bool interactive = false;  // started without arguments: asks mode and drive, waits at the end
  bool quiet = false;        // -q: one line, the sample file written (and the messages that matter)
};

// The fixed file names on the drive.
inline constexpr char kSampleFileName[] = "ZONFINP.txt";
inline constexpr char kTemperatureFileName[] = "ZULTEMPR.txt";
inline constexpr char kJobFileName[] = "ZULJOB.txt";

// Longest output name and Sample text that the solver's line-1 buffers hold.
inline constexpr int kMaxOutputName = 15;
inline constexpr int kMaxSample = 30;
inline constexpr int kMaxTab = 4;

// The values a first run starts from, before any question is asked.
void set_first_run_defaults(QuorinRecord& r);

// The drive letter as a one-letter string, for the "drive %s:" messages.
std::string drive_name(const QuorinRecord& r);

#endif  // PREP_QUORIN_RECORD_H_
