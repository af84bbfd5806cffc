// kostamu with a field list: the list answered at the field question, the
// field table beside the results, the single-field files and console as
// without the list, the list kept in relspesial.txt for mode Y, and the
// table in mctexport's export.

#include <gtest/gtest.h>

#include <string>

#include "kinetics/field_table.h"
#include "tests/test_support.h"

namespace {

// The example's all-data file, its first two temperatures (300 and 250 K),
// made once.
const std::string& example_two_blocks() {
  static const std::string text = [] {
    TempDir dir;
    write_file(dir.file("ZULJOB.txt"), read_file(source_path("examples/ZULJOB.txt")));
    write_file(dir.file("ZULTEMPR.txt"), read_file(source_path("examples/ZULTEMPR.txt")));
    run_program("quorin", {"f", "c"}, "", dir.path);
    run_program("zonfer", {"c", "m", "n", "n", "0", "0", "nom"}, "", dir.path);
    const std::string all = read_file(dir.file("m_ALL.txt"));
    size_t pos = 0;
    for (int line = 0; line < 5 + 2 * 10; ++line) pos = all.find('\n', pos) + 1;
    return all.substr(0, pos);
  }();
  return text;
}

// The dialog after the names, the field question answered by `field`.
std::string answers(const std::string& field) {
  return "0\nn\nn\n244.6\n198.5\n" + field + "\n1e-6\nb+ph\n0.0001\n1 1\ntotl\n1\n1\nn\nn\nn\n\n";
}

TEST(KostamuFields, AFieldListAddsItsTableAndChangesNothingElse) {
  const std::string alldata = example_two_blocks();
  TempDir plain, listed;
  write_file(plain.file("m_ALL.txt"), alldata);
  write_file(listed.file("m_ALL.txt"), alldata);
  const RunResult a = run_program("kostamu", {"c", "n"}, "n\nm\nr\n" + answers("0.01"), plain.path);
  const RunResult b =
      run_program("kostamu", {"c", "n"}, "n\nm\nr\n" + answers("0.01,0.1,2.5"), listed.path);
  ASSERT_EQ(a.exit_code, 0) << a.out;
  ASSERT_EQ(b.exit_code, 0) << b.out;
  EXPECT_EQ(b.out, a.out);
  for (const char* f : {"r.txt", "rzulplot0.txt"})
    EXPECT_EQ(read_file(listed.file(f)), read_file(plain.file(f))) << f;
  EXPECT_FALSE(path_exists(plain.file("r_fields.csv")));
  const std::string settings = read_file(listed.file("relspesial.txt"));
  EXPECT_EQ(settings, read_file(plain.file("relspesial.txt")) + "1 1\nfields 0.01 0.1 2.5\n");

  // Header and one row per temperature and field, in the run's order.
  const std::string table = read_file(listed.file("r_fields.csv"));
  ASSERT_EQ(table.rfind(kFieldTableHeader, 0), 0u) << table;
  EXPECT_EQ(count_of(table, "\n"), 1 + 2 * 3);
  EXPECT_NE(table.find("\n300,0.01,"), std::string::npos) << table;
  EXPECT_NE(table.find("\n250,2.5,"), std::string::npos) << table;

  // Mode Y repeats the list from relspesial.txt.
  const RunResult y = run_program("kostamu", {"c", "y"}, "", listed.path);
  ASSERT_EQ(y.exit_code, 0) << y.out;
  EXPECT_EQ(read_file(listed.file("r_fields.csv")), table);

  // mctexport takes the table as it is, beside the other tables.
  const RunResult x = run_program("mctexport", {listed.path}, "", listed.path);
  ASSERT_EQ(x.exit_code, 0) << x.out;
  EXPECT_EQ(read_file(listed.file("r_fields.csv")), table);
  EXPECT_NE(read_file(listed.file("run_parameters.json")).find("\"csv\": \"r_fields.csv\""),
            std::string::npos);
}

TEST(KostamuFields, AListOutOfRangeIsAskedAgain) {
  TempDir d;
  write_file(d.file("m_ALL.txt"), example_two_blocks());
  const RunResult r =
      run_program("kostamu", {"c", "n"}, "n\nm\nr\n" + answers("0.01,500\n0.01,x\n0.05,1"), d.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, "The field list is refused"), 2) << r.out;
  EXPECT_NE(r.out.find("the field list, value 2"), std::string::npos) << r.out;
  EXPECT_NE(read_file(d.file("relspesial.txt")).find("\nfields 0.05 1\n"), std::string::npos);
}

}  // namespace
