// tabprint: one table of a solver run, printed again from its all-data file
// without solving anew.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "common/command_words.h"
#include "common/console.h"
#include "common/dialog.h"
#include "common/messages.h"
#include "common/stop.h"
#include "tabprint/messages.h"
#include "tabprint/print_tables.h"
#include "tabprint/settings.h"

int main(int argc, char** argv) {
  setup_locale();
  std::vector<std::string> args(argv + 1, argv + argc);
  const CommonWords w = take_common_words(args, false);
  int code = 0;
  if (answer_common_words(w, "tabprint", kTabprintHelpText, &code)) return code;
  if (!args.empty()) {
    con_printf("\n tabprint takes no arguments but -q, --help and --version.\n");
    return -1;
  }
  try {
    TabprintSettings s;
    ask_tabprint_settings(stdin, s);
    code = print_tables(s);
    if (code != 0) return code;
    con_printf("%s", kPressAnyKeyText);
    press_any_key(stdin);
    con_printf("\n");
    return 0;
  } catch (const Stop& s) {
    return end_with_stop(s, stdin);
  } catch (const std::exception& e) {
    return end_with_failure("tabprint", e.what());
  } catch (...) {
    return end_with_failure("tabprint", "an unexpected error");
  }
}
