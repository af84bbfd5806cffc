#include "mctexport/legacy_tables.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "common/text.h"

namespace {

std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

bool is_column_line(const std::string& line) {
  const std::string t = trim(line);
  return t.rfind("T,K;", 0) == 0 || t.rfind("k12;", 0) == 0;
}

// A line that starts like a number: a digit, a sign or a point first.
bool looks_like_row(const std::string& line) {
  const std::string t = trim(line);
  if (t.empty()) return false;
  const char c = t[0];
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

// The band a table belongs to, from the lines just above its column line.
std::string band_title(const std::vector<std::string>& lines, size_t col) {
  for (size_t k = 1; k <= 4 && k <= col; ++k) {
    const std::string t = trim(lines[col - k]);
    if (t.find("band") != std::string::npos && t.find(';') == std::string::npos) return t;
  }
  return "";
}

}  // namespace

std::vector<std::string> split_fields(const std::string& line) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : line) {
    if (c == ';') {
      out.push_back(trim(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  const std::string last = trim(cur);
  if (!last.empty()) out.push_back(last);
  return out;
}

bool is_plain_number(const std::string& s, double* value) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
      return false;
  }
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return false;
  if (value) *value = v;
  return true;
}

bool find_tables(const std::string& text, std::vector<LegacyTable>& tables, std::string* why) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  tables.clear();
  LegacyTable* open = nullptr;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (is_column_line(line)) {
      LegacyTable t;
      t.columns = split_fields(line);
      t.title = band_title(lines, i);
      t.column_line = static_cast<int>(i + 1);
      tables.push_back(t);
      open = &tables.back();
      continue;
    }
    if (!looks_like_row(line)) {
      if (!trim(line).empty()) open = nullptr;  // text ends a table; blank lines do not
      continue;
    }
    const std::vector<std::string> f = split_fields(line);
    if (open == nullptr) {
      *why = str_printf("line %zu is a row of numbers outside any table: %s", i + 1,
                        trim(line).c_str());
      return false;
    }
    // A row as wide as its column line; a few solver tables carry more values
    // than names (their rows are the reference).
    const size_t want = open->rows.empty() ? f.size() : open->rows.front().size();
    if (f.size() < open->columns.size() || f.size() != want) {
      *why = str_printf("line %zu holds %zu values, its table %zu: %s", i + 1, f.size(),
                        open->rows.empty() ? open->columns.size() : want, trim(line).c_str());
      return false;
    }
    for (size_t k = 0; k < f.size(); ++k) {
      if (!is_plain_number(f[k], nullptr)) {
        *why = str_printf("line %zu, value %zu \"%s\" is no finite number", i + 1, k + 1,
                          f[k].c_str());
        return false;
      }
    }
    open->rows.push_back(f);
  }
  return true;
}
