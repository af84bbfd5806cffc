// taucalc: the components of the momentum relaxation time of one band
// (conduction band, Ds impurity band, heavy or light holes) at every
// temperature of a solver run.

#include <cstdio>

#include "common/console.h"
#include "common/dialog.h"
#include "common/messages.h"
#include "common/stop.h"
#include "taucalc/dialog.h"
#include "taucalc/run.h"

int main() {
  setup_locale();
  try {
    ScatterSettings files;
    TauSettings s;
    ask_taucalc_settings(stdin, files, s);
    const int code = run_taucalc(files, s);
    if (code != 0) return code;
    con_printf("%s", kPressAnyKeyText);
    press_any_key(stdin);
    con_printf("\n");
    return 0;
  } catch (const Stop& s) {
    return end_with_stop(s, stdin);
  }
}
