#ifndef MCTEXPORT_CSV_TABLE_H_
#define MCTEXPORT_CSV_TABLE_H_

#include <string>
#include <vector>

#include "mctexport/legacy_tables.h"

// One CSV file: a header row of names with their units, then one row per
// temperature (or per wave vector). A value that cannot be formed is an empty
// field, never a sentinel number.
struct CsvTable {
  std::string file;    // "mk.csv"
  std::string source;  // "mk.txt"
  std::string kind;    // "kinetic results", "Hall summary", ...
  std::vector<std::string> header;
  std::vector<std::string> legacy;     // the source's name of each column ("" when it has none)
  std::vector<std::string> left_out;   // legacy names of columns empty in every row
  std::vector<std::vector<std::string>> rows;
};

// The kind of a legacy table, told by its column line.
enum class TableKind { kinetic_results, hall_summary, mobility_summary, named_physics };
TableKind table_kind(const LegacyTable& t);

// Converts a legacy table into CSV names, units and values: kostamu's
// conductivities from S/m to S/cm, its sentinels (1.11111111e11 and its
// multiples by powers of ten, 1e100 and more, 111111.11 for an absent
// screening term, the solver's 1e21 for a Hall coefficient without carriers)
// to empty fields, and the values that follow from a missing one (Hall
// concentration, mobility ratios) empty with it.
CsvTable convert_table(const LegacyTable& t);

// True for the marks the programs write where a number cannot be formed.
bool is_sentinel(double v);

// Leaves out every column that is empty in every row (a quantity the run did
// not form at any temperature), recording its legacy name in left_out. A
// table without rows keeps its header.
void drop_empty_columns(CsvTable& t);

// The CSV text (UTF-8, "\n" line ends, comma separated).
std::string csv_text(const CsvTable& t);

#endif  // MCTEXPORT_CSV_TABLE_H_
