#ifndef MOBSPEC_APP_H_
#define MOBSPEC_APP_H_

#include "mobspec/options.h"

// The run of mobspec: every input read and checked first, then the analysis,
// then the output directory written whole (built beside its place and renamed
// into it). Returns the exit code (options.h).
int run_mobspec(const MobspecOptions& opt);

#endif  // MOBSPEC_APP_H_
