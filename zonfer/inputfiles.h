#ifndef ZONFER_INPUTFILES_H_
#define ZONFER_INPUTFILES_H_

#include <cstdio>
#include <string>

#include "common/temperature_limit.h"

#include "common/messages.h"
#include "common/text.h"
#include "solver/composition.h"
#include "solver/sample_params.h"

// The solver input: ZONFINP.txt (ten lines of sample parameters) and
// ZULTEMPR.txt (count and temperatures), written by the preparation program
// and read by the solver.

// The values derived right before ZONFINP.txt is written: erdstart, Rdebstart,
// Epcv, and the values that follow the composition (set_composition).
void derive_sample_values(const KaneInputs& k, SampleParams& p);

// Writes the ten lines of ZONFINP.txt from p as it is (no derivation).
void write_sample_file(OutFile& out, const SampleParams& p);

// ZULTEMPR.txt layouts: from the keyboard dialog ("%-d " then "%-.3lf " per
// value, one line, no line end) and from a job file ("%-d " then "%-.4f " per
// value, "\n" after every 6th value unless it is the last).
void write_temperatures_keyboard(OutFile& out, const TempArray& t);
void write_temperatures_job(OutFile& out, const TempArray& t);

// Console messages of the two value checks of the reader (exits 7 and 6).
inline constexpr char kBadEDp10Message[] =
    "\n Глубина залегания уровня дополнительного донора 'edp10'\n   должна быть строго "
    "ОТРИЦАТЕЛЬНОЙ!\n   Исправьте входные данные!\n";

enum class InputStatus {
  ok,
  bad_pri,     // pri not strictly between 0 and 1 (exit 7)
  bad_eDp10,   // eDp10 >= 0 (exit 6)
  unreadable,  // missing, short or malformed file, or a count outside 1..200 (exit 1)
};

// Reads a temperature file ("%d" count, then the values with "%lf"; line
// breaks do not matter). false with a message in *why when it is missing,
// short, malformed, holds more values than counted, or the count is outside
// 1..200. The values themselves are judged by check_temperatures.
bool read_temperature_file(const std::string& path, TempArray& t, std::string* why);

// Reads ZULTEMPR.txt and then ZONFINP.txt in the solver's order, with the pri
// and eDp10 checks. Every line of ZONFINP.txt must hold exactly its own
// number of values (ib_spin an integer, 0 or 1), and nothing but blank lines
// may follow line 10. On unreadable, *why names the file, the line and what is
// wrong.
InputStatus read_input_files(const std::string& zonfinp_path, const std::string& zultempr_path,
                             SampleParams& p, TempArray& t, std::string* why);

// ZONFINP.txt alone, with the same checks (p is changed only for ok).
InputStatus read_sample_file(const std::string& zonfinp_path, SampleParams& p, std::string* why);

// The whole array checked before anything is computed or written: every T in
// [kMinTemperature, kMaxTemperature] (common/temperature_limit.h), each strictly below the one before it. The first fault found
// (its index in *bad): not_below_first for the second temperature (the solver
// ends with 55), not_below_previous for a later one (56), out_of_range (1).
enum class TemperatureCheck { ok, out_of_range, not_below_first, not_below_previous };
TemperatureCheck check_temperatures(const TempArray& t, int* bad);

// The console text of a fault found by check_temperatures.
std::string temperature_check_text(const TempArray& t, TemperatureCheck c, int bad);

// A temperature that does not fall below the one before it (the offending T).
inline constexpr char kTemperatureOrderFormat[] =
    "\n Ошибка! Повторяющееся или большее значение температуры %-.4lf в массиве\n"
    "Значения в массиве должны монотонно уменьшаться!\n";
// A temperature outside the range a run accepts (index, count, the refusal of
// common/temperature_limit.h).
inline constexpr char kTemperatureRangeFormat[] = "\n Temperature %d of %d: %s.\n";

#endif  // ZONFER_INPUTFILES_H_
