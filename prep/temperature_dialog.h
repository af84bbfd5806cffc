#ifndef PREP_TEMPERATURE_DIALOG_H_
#define PREP_TEMPERATURE_DIALOG_H_

#include <cstdio>

#include "prep/quorin_record.h"

// The temperature array of a first run: typed on the keyboard (ZULTEMPR.txt is
// written once the whole array is in) or taken from the ZULTEMPR.txt of an
// earlier run. Either way the array is one the solver accepts: every value
// in the accepted range (common/temperature_limit.h), each strictly below
// the one before.

enum class TemperatureOutcome {
  ready,      // r.temps holds the array and ZULTEMPR.txt holds it too
  declined,   // the user wants neither way: the program ends with 0
  unwritable, // ZULTEMPR.txt cannot be written: the program ends with 1
};

TemperatureOutcome temperature_dialog(FILE* in, QuorinRecord& r);

// Keyboard entry alone: the count (1 ... 200), then the values one by one; a
// negative value throws away the values typed so far and starts again from the
// first one with the same count; a value of 0, above 1000 K or not below the
// one before is refused and asked for again.
TemperatureOutcome keyboard_temperatures(FILE* in, QuorinRecord& r);

#endif  // PREP_TEMPERATURE_DIALOG_H_
