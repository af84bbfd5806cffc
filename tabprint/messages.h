#ifndef TABPRINT_MESSAGES_H_
#define TABPRINT_MESSAGES_H_

#include "common/messages.h"

// Console texts of the table printer.

inline constexpr char kInputNamePrompt[] =
    "\n  Введите имя существующего входного файла (в конце у него _ALL!)\n"
    " до 16 символов (без _ALL в конце и без точки и расширения!). (Обычно m)\n"
    "   :";
inline constexpr char kTabprntList[] =
    " Printing tables are defined by variable 'tabprnt'.\n"
    " 'tabprnt' = npme, ldio, neut, ddbl, adbl, dbml, abml,\n"
    "             edon, eacc, ibdo, ibac, ibdd, ibad, rbdo, rbac\n";
inline constexpr char kTabprntPrompt[] = " Input tabprnt = (one of the above words)   ";
inline constexpr char kTemperatureLineFormat[] =
    "---->> T = %-.4lf  kt=%-.4le pdorelx=%-.4le pdp1relx=%-.4le naorelx=%-.4le "
    "nap1relx=%-.4le <<----\n";

// Texts of the checks that keep the user's files safe.
inline constexpr char kCannotReadFormat[] = "%s - the file cannot be read (drive %s:)!\n";
inline constexpr char kBadBlockFormat[] =
    "\n %s - temperature block %d of %d is damaged: %s.\n No results file is written.\n";

// --- command line -------------------------------------------------------------------
inline constexpr char kTabprintHelpText[] =
    "tabprint - prints one table of a solver run again from its all-data file, without\n"
    "solving anew.\n"
    "\n"
    "Usage:\n"
    "  tabprint            dialog: drive, input name (without _ALL), table key, output name;\n"
    "                      waits for a key at its end\n"
    "  --help, --version\n"
    "\n"
    "Reads <input>_ALL.txt on the drive (a directory: $MCT_DRIVE_<letter>, else the\n"
    "working directory); writes <output>.txt there, whole.\n"
    "\n"
    "Exit codes: 0 done; 1 an input that cannot be used, a damaged all-data file, an\n"
    "output that cannot be written, end of input in the dialog; 255 (-1) a bad command line.\n";

#endif  // TABPRINT_MESSAGES_H_
