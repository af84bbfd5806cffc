// The export as one set: every input and output checked before the first
// byte is written, file names of the suite's encoding carried into UTF-8,
// and a set that cannot be written leaving nothing behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "mctexport/run_export.h"
#include "tests/test_support.h"

namespace {

const std::string kAllData = "tests/kinetics/fixtures/ib_bands_ALL.txt";

std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  if (!d) return names;
  while (dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ExportSet, EveryInputAndOutputCheckedBeforeAnyWrite) {
  struct Case {
    const char* label;
    std::function<void(const TempDir& run, const TempDir& out)> make;
    bool out_is_run;           // write beside the inputs
    const char* out_sub;       // or into this entry of `out` ("" = out itself)
    const char* plan_fault;    // the plan fails naming this ("" = it succeeds)
    const char* write_fault;   // the write fails naming this
  };
  const std::string all = read_file(source_path(kAllData));
  const auto good = [&all](const TempDir& run) { write_file(run.file("m_ALL.txt"), all); };
  const Case cases[] = {
      {"a pipe in place of the all-data file",
       [](const TempDir& run, const TempDir&) { mkfifo(run.file("m_ALL.txt").c_str(), 0600); },
       true, "", "m_ALL.txt is unreadable", ""},
      {"a directory in place of a results file",
       [&](const TempDir& run, const TempDir&) {
         good(run);
         mkdir(run.file("mk.txt").c_str(), 0700);
       },
       true, "", "mk.txt is unreadable", ""},
      {"a dangling link in place of the summary",
       [&](const TempDir& run, const TempDir&) {
         good(run);
         symlink("nowhere", run.file("rzulplot0.txt").c_str());
       },
       true, "", "rzulplot0.txt is unreadable", ""},
      {"a pipe in place of the kinetic settings",
       [&](const TempDir& run, const TempDir&) {
         good(run);
         mkfifo(run.file("relspesial.txt").c_str(), 0600);
       },
       true, "", "relspesial.txt is unreadable", ""},
      {"a directory in place of a fit's file",
       [&](const TempDir& run, const TempDir&) {
         good(run);
         mkdir(run.file("fit.json").c_str(), 0700);
       },
       true, "", "fit.json is unreadable", ""},
      {"the last output of the set is a directory",
       [&](const TempDir& run, const TempDir&) {
         good(run);
         mkdir(run.file("run_parameters.json").c_str(), 0700);
       },
       true, "", "", "run_parameters.json exists and is no regular file"},
      {"an output is a link",
       [&](const TempDir& run, const TempDir& out) {
         good(run);
         symlink(run.file("m_ALL.txt").c_str(), out.file("m_ALL.csv").c_str());
       },
       false, "", "", "m_ALL.csv exists and is no regular file"},
      {"the output directory is missing", [&](const TempDir& run, const TempDir&) { good(run); },
       false, "missing", "", "the output directory"},
      {"the output directory is a file",
       [&](const TempDir& run, const TempDir& out) {
         good(run);
         write_file(out.file("plain"), "x");
       },
       false, "plain", "", "is no directory"},
  };
  for (const Case& c : cases) {
    TempDir run, out;
    c.make(run, out);
    const auto run_before = names_in(run.path), out_before = names_in(out.path);
    const std::string out_dir =
        c.out_is_run ? run.path : (c.out_sub[0] ? out.file(c.out_sub) : out.path);
    ExportPlan plan;
    std::string why;
    const bool planned = plan_export(run.path, plan, &why);
    EXPECT_EQ(planned, c.plan_fault[0] == '\0') << c.label << ": " << why;
    if (planned) {
      EXPECT_FALSE(write_export(out_dir, plan, &why)) << c.label;
      EXPECT_NE(why.find(c.write_fault), std::string::npos) << c.label << ": " << why;
    } else {
      EXPECT_NE(why.find(c.plan_fault), std::string::npos) << c.label << ": " << why;
    }
    // Nothing written: no CSV, no JSON file, no temporary file.
    EXPECT_EQ(names_in(run.path), run_before) << c.label;
    EXPECT_EQ(names_in(out.path), out_before) << c.label;
  }
  // The missing directory is named by its path.
  TempDir run, out;
  good(run);
  ExportPlan plan;
  std::string why;
  ASSERT_TRUE(plan_export(run.path, plan, &why)) << why;
  EXPECT_FALSE(write_export(out.file("nodir"), plan, &why));
  EXPECT_NE(why.find(out.file("nodir") + " does not exist"), std::string::npos) << why;
}

// A sample name typed in Cyrillic gives an all-data file whose name is
// Windows-1251 bytes ("М" is 0xCC): its CSV gets the name in UTF-8, the JSON
// file lists it in UTF-8, and a second file whose name reads the same in
// UTF-8 is refused rather than overwritten.
TEST(ExportSet, Windows1251FileNamesBecomeUtf8) {
  TempDir run;
  write_file(run.file("\xCC_ALL.txt"), read_file(source_path(kAllData)));
  ExportPlan plan;
  std::string why;
  ASSERT_TRUE(plan_export(run.path, plan, &why)) << why;
  ASSERT_TRUE(write_export(run.path, plan, &why)) << why;
  EXPECT_TRUE(path_exists(run.file("\xD0\x9C_ALL.csv")));  // "М_ALL.csv"
  const auto j = nlohmann::json::parse(read_file(run.file("run_parameters.json")));
  EXPECT_EQ(j["samples"][0]["file"], "\xD0\x9C_ALL.txt");
  EXPECT_EQ(j["tables"][0]["source"], "\xD0\x9C_ALL.txt");

  write_file(run.file("\xD0\x9C_ALL.txt"), read_file(source_path(kAllData)));
  EXPECT_FALSE(plan_export(run.path, plan, &why));
  EXPECT_NE(why.find("two tables would both be written to \xD0\x9C_ALL.csv"), std::string::npos)
      << why;

  // Valid UTF-8 stays as it is; anything else is read as Windows-1251.
  EXPECT_EQ(file_name_utf8("m_ALL.txt"), "m_ALL.txt");
  EXPECT_EQ(file_name_utf8("\xD0\x9C"), "\xD0\x9C");
  EXPECT_EQ(file_name_utf8("\xCC\xCA\xD2"), "\xD0\x9C\xD0\x9A\xD0\xA2");  // "МКТ"
  EXPECT_EQ(file_name_utf8("\xC0"), "\xD0\x90");                          // an overlong lead
  EXPECT_EQ(file_name_utf8("\xED\xA0\x80"), "\xD0\xBD\xC2\xA0\xD0\x82");  // no surrogates
}

// The all-data table speaks the solver's tables' spelling (donor and
// acceptor centres with capital D and A, kT), each CSV name maps back to the
// legacy name in the JSON file, and a column the run never formed is left
// out and named.
TEST(ExportSet, AllDataColumnsInOneConventionWithLegacyNames) {
  TempDir run;
  write_file(run.file("m_ALL.txt"), read_file(source_path(kAllData)));
  ExportPlan plan;
  std::string why;
  ASSERT_TRUE(plan_export(run.path, plan, &why)) << why;
  ASSERT_EQ(plan.tables.size(), 1u);
  const CsvTable& t = plan.tables[0];
  std::set<std::string> folded;
  for (const std::string& h : t.header) {
    std::string f;
    for (char c : h) f += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(folded.insert(f).second) << h << " differs from another name only in case";
  }
  const struct {
    const char* legacy;
    const char* csv;
  } spellings[] = {{"pdo", "pDo_per_cm3"},   {"ds1lp", "Dslp_per_cm3"}, {"nao", "nAo_per_cm3"},
                   {"was1", "wAs1_eV"},      {"kt", "kT_eV"},           {"Dsln", "Dsln_per_cm3"},
                   {"nmob", "nmob_per_cm3"}, {"epso300K", "eps_static"}, {"T", "T_K"}};
  nlohmann::json columns = nlohmann::json::parse(plan.parameters.dump())["tables"][0]["columns"];
  for (const auto& s : spellings) {
    ASSERT_TRUE(columns.contains(s.csv)) << s.csv;
    EXPECT_EQ(columns[s.csv], s.legacy) << s.csv;
  }
  const auto& left = plan.parameters["tables"][0];
  ASSERT_TRUE(left.contains("columns_left_out_empty"));
  for (const auto& item : left["columns_left_out_empty"]) {
    const std::string name = item.get<std::string>();
    EXPECT_EQ(columns.count(name), 0u);
    EXPECT_FALSE(name.empty());
  }
  for (size_t k = 0; k < t.header.size(); ++k) {
    bool any = false;
    for (const auto& row : t.rows) any = any || !row[k].empty();
    EXPECT_TRUE(any) << t.header[k] << " is empty in every row";
  }
}

TEST(ExportSet, DropEmptyColumns) {
  CsvTable t;
  t.header = {"T_K", "a", "b"};
  t.legacy = {"T", "", "bee"};
  t.rows = {{"300", "", ""}, {"77", "", "1"}};
  drop_empty_columns(t);
  EXPECT_EQ(t.header, (std::vector<std::string>{"T_K", "b"}));
  EXPECT_EQ(t.legacy, (std::vector<std::string>{"T", "bee"}));
  EXPECT_EQ(t.left_out, (std::vector<std::string>{"a"}));
  EXPECT_EQ(t.rows[1], (std::vector<std::string>{"77", "1"}));
  CsvTable none;
  none.header = {"T_K"};
  drop_empty_columns(none);
  EXPECT_EQ(none.header.size(), 1u);  // a table without rows keeps its header
}

}  // namespace
