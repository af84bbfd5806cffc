// The result tables of a run as mctexport reads them: any text, split into
// tables, each converted to CSV. A table that is accepted gives rows as wide
// as its header, and no field keeps a mark of a value that was not formed.
// The same bytes as a fit's fit.json: accepted points give rows as wide as
// their header, every field empty or a finite number, and file names that
// stay in their directory.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/text.h"
#include "mctexport/csv_table.h"
#include "mctexport/fit_points.h"
#include "mctexport/legacy_tables.h"

namespace {

void check_fit_points(const std::string& bytes) {
  std::vector<CsvTable> tables;
  std::string why;
  if (!fit_point_tables(bytes, "fit.json", tables, &why)) {
    if (why.empty()) std::abort();
    return;
  }
  for (CsvTable& c : tables) {
    if (c.file.find('/') != std::string::npos || c.file[0] == '.') std::abort();
    for (const auto& row : c.rows) {
      if (row.size() != c.header.size()) std::abort();
      for (const std::string& f : row) {
        double v = 0.0;
        if (!f.empty() && !is_plain_number(f, &v)) std::abort();
      }
    }
    drop_empty_columns(c);
    for (const auto& row : c.rows)
      if (row.size() != c.header.size()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  check_fit_points(std::string(reinterpret_cast<const char*>(data), size));
  const std::string text = cp1251_to_utf8(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<LegacyTable> tables;
  std::string why;
  if (!find_tables(text, tables, &why)) {
    if (why.empty()) std::abort();
    return 0;
  }
  for (const LegacyTable& t : tables) {
    const CsvTable c = convert_table(t);
    for (const auto& row : c.rows) {
      if (row.size() != c.header.size()) std::abort();
      for (const std::string& f : row) {
        double v = 0.0;
        if (!f.empty() && (!is_plain_number(f, &v) || is_sentinel(v))) std::abort();
      }
    }
    csv_text(c);
  }
  return 0;
}
