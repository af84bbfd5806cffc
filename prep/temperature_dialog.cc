#include "prep/temperature_dialog.h"

#include <string>

#include "common/console.h"
#include "common/dialog.h"
#include "common/drive.h"
#include "common/text.h"
#include "prep/answers.h"
#include "prep/messages.h"
#include "solver/inputfiles.h"

namespace {

// ZULTEMPR.txt always holds a readable array of the values typed so far (the
// count is that of the values already typed), so a session cut short leaves no
// half-written number behind; once the last value is in, it is the full array.
bool write_entered(const std::string& path, const TempArray& entered) {
  OutFile out;
  if (!out_open(out, path)) return false;
  write_temperatures_keyboard(out, entered);
  return out_close(out);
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
    if (!write_entered(path, entered)) {
      con_printf(kCannotWriteFmt, path.c_str(), drive_name(r).c_str());
      return TemperatureOutcome::unwritable;
    }
    bool restart = false;
    while (entered.nt < nt) {
      const double T = ask_double(in, "");
      if (T < 0) {
        restart = true;
        break;
      }
      entered.T[entered.nt++] = T;
      if (!write_entered(path, entered)) {
        con_printf(kCannotWriteFmt, path.c_str(), drive_name(r).c_str());
        return TemperatureOutcome::unwritable;
      }
    }
    if (!restart) break;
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
      if (read_temperature_file(path, r.temps, &why)) {
        con_printf(kTemperatureReadFmt, path.c_str());
        return TemperatureOutcome::ready;
      }
      con_printf("\n %s\n", why.c_str());
    } else {
      con_printf(kMissingTemperatureFileFmt, path.c_str(), drive_name(r).c_str());
    }
    keyboard = ask_yes_no(in, kTemperatureKeyboardPrompt);
    con_printf("\n");
    if (!keyboard) return TemperatureOutcome::declined;
  }
  return keyboard_temperatures(in, r);
}
