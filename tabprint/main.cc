// tabprint: one table of a solver run, printed again from its all-data file
// without solving anew.

#include <cstdio>

#include "common/console.h"
#include "common/dialog.h"
#include "common/stop.h"
#include "tabprint/messages.h"
#include "tabprint/print_tables.h"
#include "tabprint/settings.h"

int main() {
  setup_locale();
  try {
    TabprintSettings s;
    ask_tabprint_settings(stdin, s);
    const int code = print_tables(s);
    if (code != 0) return code;
    con_printf("%s", kPressAnyKeyText);
    press_any_key(stdin);
    con_printf("\n");
    return 0;
  } catch (const Stop& s) {
    return end_with_stop(s, stdin);
  }
}
