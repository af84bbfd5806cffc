#ifndef TABPRINT_SETTINGS_H_
#define TABPRINT_SETTINGS_H_

#include <cstdio>
#include <string>

// What the user chose: the drive, the all-data file to read, the table word
// and the results file to write.
struct TabprintSettings {
  char drive = 'C';
  std::string in_path;   // <drive>/<name>_ALL.txt
  std::string tabprnt;   // the word as typed; only an exact table key prints rows
  std::string out_path;  // <drive>/<name>.txt
};

// The dialog: drive, an existing all-data file that can be read, the table
// word, the results name. Names must be plain; the results file may not be
// the input file itself nor a file another program of the suite reads or
// writes (ZONFINP, ZULTEMPR, ZULJOB, relspesial, any <name>_ALL, ...).
void ask_tabprint_settings(FILE* in, TabprintSettings& s);

#endif  // TABPRINT_SETTINGS_H_
