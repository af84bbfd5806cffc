#include "prep/temperature_dialog.h"

#include <string>

#include "common/console.h"
#include "common/dialog.h"
#include "common/drive.h"
#include "common/text.h"
#include "prep/answers.h"
#include "prep/messages.h"
#include "zonfer/inputfiles.h"

namespace {

// ZULTEMPR.txt is written once, when the whole array is typed and checked,
// through a temporary file: a dialog cut short leaves the older file whole.
bool write_array(const std::string& path, const TempArray& t) {
  OutFile out;
  if (!out_open_replace(out, path)) return false;
  write_temperatures_keyboard(out, t);
  return out_commit(out);
}

}  // namespace

TemperatureOutcome keyboard_temperatures(FILE* in, QuorinRecord& r) {
  const std::string path = drive_path(r.drive, kTemperatureFileName);
  int nt = ask_int(in, kTemperatureCountPrompt);
  // The array has 200 slots, and an empty array gives the solver nothing to do.
  while (nt < 1 || nt > kMaxTemperatures) {
    con_printf("%s", kCountRangeText);
    nt = ask_int(in, kTemperatureCountPrompt);
  }

  TempArray entered;
  for (;;) {
    con_printf("%s", kTemperatureValuesText);
    entered = TempArray{};
    bool restart = false;
    while (entered.nt < nt) {
      const double T = ask_double(in, "");
      if (T < 0) {
        restart = true;
        break;
      }
      // Each value is judged as it comes, against the ones before it: the
      // solver takes only an array inside the accepted temperatures, falling
      // strictly. A value it would refuse is asked for again.
      TempArray trial = entered;
      trial.T[trial.nt++] = T;
      int bad = 0;
      const TemperatureCheck c = check_temperatures(trial, &bad);
      if (c != TemperatureCheck::ok) {
        con_printf("%s", temperature_check_text(trial, c, bad).c_str());
        con_printf("%s", kTemperatureAgainText);
        continue;
      }
      entered = trial;
    }
    if (!restart) break;
  }
  if (!write_array(path, entered)) {
    con_printf(kCannotWriteFmt, path.c_str(), drive_name(r).c_str());
    return TemperatureOutcome::unwritable;
  }
  r.temps = entered;
  return TemperatureOutcome::ready;
}

TemperatureOutcome temperature_dialog(FILE* in, QuorinRecord& r) {
  const std::string path = drive_path(r.drive, kTemperatureFileName);
  con_printf("%s", kTemperatureSourceText);
  bool keyboard = ask_yes_no(in, kTemperatureKeyboardPrompt);
  con_printf("\n");
  if (!keyboard) {
    if (file_exists(path)) {
      std::string why;
      TempArray t;
      int bad = 0;
      if (!read_temperature_file(path, t, &why)) {
        con_printf("\n %s\n", why.c_str());
      } else if (const TemperatureCheck c = check_temperatures(t, &bad);
                 c != TemperatureCheck::ok) {
        // An array the solver would refuse is no array to build a run on.
        con_printf("%s", temperature_check_text(t, c, bad).c_str());
      } else {
        r.temps = t;
        con_printf(kTemperatureReadFmt, path.c_str());
        return TemperatureOutcome::ready;
      }
    } else {
      con_printf(kMissingTemperatureFileFmt, path.c_str(), drive_name(r).c_str());
    }
    keyboard = ask_yes_no(in, kTemperatureKeyboardPrompt);
    con_printf("\n");
    if (!keyboard) return TemperatureOutcome::declined;
  }
  return keyboard_temperatures(in, r);
}
