// The files that show the default scattering constants to a user hold the
// default profile's values: the relspesial.txt of every example and job
// template, and the default columns of the settings documentation. When the
// default profile changes, these tests name each file and value to change.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/scatter_constants.h"
#include "common/text.h"
#include "kostamu/settings_file.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

const ScatterConstantKey* constant_key(const std::string& name) {
  for (const ScatterConstantKey& k : kScatterConstantKeys)
    if (name == k.key) return &k;
  return nullptr;
}

std::vector<std::string> cells_of(const std::string& row) {
  std::vector<std::string> cells;
  std::string cell;
  for (size_t i = 1; i < row.size(); ++i) {
    if (row[i] == '|') {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += row[i];
    }
  }
  return cells;
}

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The names in backquotes of a cell ("`dpct`, `dpmt`").
std::vector<std::string> quoted_names(const std::string& cell) {
  std::vector<std::string> names;
  for (size_t a = cell.find('`'); a != std::string::npos; a = cell.find('`', a)) {
    const size_t b = cell.find('`', a + 1);
    if (b == std::string::npos) break;
    names.push_back(cell.substr(a + 1, b - a - 1));
    a = b + 1;
  }
  return names;
}

// The numbers of a cell ("244.6, 198.5" or "4 3").
std::vector<double> numbers_of(const std::string& cell) {
  std::string t = cell;
  for (char& c : t)
    if (c == ',') c = ' ';
  std::vector<double> v;
  std::istringstream in(t);
  for (std::string w; in >> w;) {
    char* end = nullptr;
    const double x = std::strtod(w.c_str(), &end);
    if (end != w.c_str() && *end == '\0') v.push_back(x);
  }
  return v;
}

// Checks every table row of a Markdown file whose key cell names only
// scattering constants against the default profile: the column headed
// value_header holds one number per name. The keys met are added to seen.
void check_tables(const std::string& rel, const char* key_header, const char* value_header,
                  std::set<std::string>& seen) {
  std::istringstream in(read_file(source_path(rel)));
  int key_col = -1, value_col = -1;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("|", 0) != 0) {
      key_col = value_col = -1;
      continue;
    }
    const std::vector<std::string> cells = cells_of(line);
    if (key_col < 0) {  // the header row of a table
      for (size_t i = 0; i < cells.size(); ++i) {
        if (trimmed(cells[i]) == key_header) key_col = static_cast<int>(i);
        if (trimmed(cells[i]) == value_header) value_col = static_cast<int>(i);
      }
      if (key_col < 0 || value_col < 0) key_col = value_col = -2;  // a table of other columns
      continue;
    }
    if (key_col == -2 || static_cast<int>(cells.size()) <= std::max(key_col, value_col)) continue;
    const std::vector<std::string> names = quoted_names(cells[key_col]);
    if (names.empty()) continue;
    bool all_constants = true;
    for (const std::string& n : names) all_constants = all_constants && constant_key(n);
    if (!all_constants) continue;
    const std::vector<double> values = numbers_of(cells[value_col]);
    ASSERT_EQ(values.size(), names.size()) << rel << ": " << line;
    for (size_t i = 0; i < names.size(); ++i) {
      const double want = kDefaultConstants.*(constant_key(names[i])->field);
      EXPECT_EQ(values[i], want) << rel << ": the " << value_header << " of " << names[i]
                                 << " is the default profile's " << want << "\n" << line;
      seen.insert(names[i]);
    }
  }
}

}  // namespace

TEST(DefaultProfileFiles, EveryExampleSettingsFileHoldsTheDefaultConstants) {
  // Byte for byte what kostamu writes for the example's own settings with
  // the default profile's constants. The joint-fit example is left out: its
  // settings belong to its synthetic data set, made with them by
  // examples/joint/make-data.sh (which copies examples/hallfit's file).
  int files = 0;
  const fs::path joint = fs::path(source_path("examples")) / "joint";
  for (const auto& e : fs::recursive_directory_iterator(source_path("examples"))) {
    if (e.path().filename() != kSettingsFileName) continue;
    if (e.path().parent_path().parent_path() == joint) continue;
    ++files;
    const std::string path = e.path().string();
    const std::string text = cp1251_to_utf8(read_file(path));
    KinSettings s;
    std::string why;
    ASSERT_TRUE(parse_settings(text, 'C', s, &why)) << path << ": " << why;
    static_cast<ScatterConstants&>(s) = kDefaultConstants;
    const std::string expected = format_settings(s);
    EXPECT_EQ(text, expected) << path
                              << " does not hold the default profile's constants; with them "
                                 "it reads:\n"
                              << expected;
  }
  EXPECT_GE(files, 4) << "the example road, the two job templates and the fit example";
}

TEST(DefaultProfileFiles, DocumentedDefaultsAreTheDefaultProfile) {
  std::set<std::string> settings_keys, parameters_keys;
  check_tables("docs/settings.md", "key", "default", settings_keys);
  check_tables("docs/parameters.md", "values", "typical", parameters_keys);
  for (const ScatterConstantKey& k : kScatterConstantKeys)
    EXPECT_EQ(settings_keys.count(k.key), 1u) << k.key << " has no default in docs/settings.md";
  EXPECT_FALSE(parameters_keys.empty()) << "the table of relspesial.txt in docs/parameters.md";
}
