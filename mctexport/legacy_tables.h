#ifndef MCTEXPORT_LEGACY_TABLES_H_
#define MCTEXPORT_LEGACY_TABLES_H_

#include <string>
#include <vector>

// The suite's text results hold their numbers as semicolon tables: a column
// line ("T,K;cec;..." or " k12;z=(E/kT);...") followed by one row of numbers
// per line. A file may hold several tables (rzulplot0.txt two, xsecfit's
// results one per band), each after lines of explanation.

struct LegacyTable {
  std::vector<std::string> columns;              // legacy names, "nmob,cm-3"
  std::vector<std::vector<std::string>> rows;    // number texts as written
  std::string title;   // the nearest line above naming a band ("Impurity band Ds1")
  int column_line = 0; // 1-based line number of the column line
};

// Splits a table line at ';' (a trailing empty field is dropped) and trims
// blanks and a carriage return from every field.
std::vector<std::string> split_fields(const std::string& line);

// True for a number as the suite writes it: finite, decimal, optional
// exponent ("1.5e+03", "-2", "300.0000"); nan, inf and 1e400 are not.
bool is_plain_number(const std::string& s, double* value);

// Finds every table of a file's text (UTF-8). A line that begins like a row
// of numbers but is no row of the table above it (a value that is no finite
// number, a missing or extra field), or such a line outside any table, is
// damage: false, and *why names the line and the fault. Lines of text end a
// table.
bool find_tables(const std::string& text, std::vector<LegacyTable>& tables, std::string* why);

#endif  // MCTEXPORT_LEGACY_TABLES_H_
