// xsecfit: the transport factors of scattering by a screened charged center,
// as the cross-section library computes them, at one temperature of a solver
// run: conduction band, Ds1 and Dd4 impurity bands.

#include <cstdio>

#include "common/console.h"
#include "common/dialog.h"
#include "common/messages.h"
#include "common/stop.h"
#include "common/scatter_dialog.h"
#include "xsecfit/run.h"

int main() {
  setup_locale();
  try {
    ScatterSettings s;
    ask_xsecfit_settings(stdin, s);
    const int code = run_xsecfit(stdin, s);
    if (code != 0) return code;
    con_printf("%s", kPressAnyKeyText);
    press_any_key(stdin);
    con_printf("\n");
    return 0;
  } catch (const Stop& s) {
    return end_with_stop(s, stdin);
  }
}
