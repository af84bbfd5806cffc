#pragma once

#include <cstdio>

#include "common/console.h"
#include "common/dialog.h"
#include "common/messages.h"
#include "common/stop.h"

// Runs a program's job and ends it the same way in every program: a run
// without questions (settings from a file) never waits for a key, not even
// after a stop; a dialog run waits for a key after its success.
template <class Job>
int run_front_job(FILE* in, bool from_file, Job job) {
  int code = 0;
  try {
    code = job();
  } catch (Stop& stop) {
    if (from_file) stop.key_wait = false;
    throw;
  }
  if (code != 0) return code;
  if (!from_file) {
    con_printf("%s", kPressAnyKeyText);
    press_any_key(in);
    con_printf("\n");
  }
  return 0;
}
