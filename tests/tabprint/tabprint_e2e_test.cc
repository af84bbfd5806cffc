// The table printer driven as a user drives it: a hand-made all-data file of
// two temperatures in a fresh directory, the dialog through stdin.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "solver/results.h"
#include "tabprint/messages.h"
#include "tests/test_support.h"

namespace {

std::string repeat(const char* value, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string(i ? " " : "") + value;
  return s;
}

// Five header lines: 20 + 21 + 16 + 19 + 3 values, nt the sixth of line 3;
// every value inside the range the solver accepts (P = 8.4e-8 eV cm, the
// lattice constant 6.46e-8 cm, the tolerances 1e-6, eDp10 = -0.05 eV).
std::string header_text(int nt) {
  return "0.20000 18.0 " + repeat("1.0000", 3) + " 8.4e-08 " + repeat("1.0000", 14) + "\n" +
         repeat("0.5000", 16) + " 6.46e-08 " + repeat("0.5000", 4) + "\n" +
         "        Probe00 " + repeat("0.5", 4) + " " + std::to_string(nt) +
         " 0.25 0.25 0.002 -0.05 0.25 1e-06 0.25 3.5e-06 0.25 0.25\n" + "1e-06 " +
         repeat("0.125", 5) + " 1e-06 " + repeat("0.125", 11) + " 0\n" + "0.0025 0.0025 0.00025\n";
}

struct Temperature {
  double T, kt, met1, nad11, pdorelx;
};

// One block of 155 values, all 0 but the ones named (1-based positions of the
// file: T 1, kt 9, nad11 64, met1 77, pdorelx 152).
std::string block_text(const Temperature& t, int values = 155) {
  std::vector<std::string> v(155, "0");
  v[0] = str_printf("%.4f", t.T);
  v[8] = str_printf("%.6e", t.kt);
  v[63] = str_printf("%.4g", t.nad11);
  v[76] = str_printf("%.4g", t.met1);
  v[151] = str_printf("%.4g", t.pdorelx);
  const int line_ends[] = {18, 38, 58, 74, 88, 104, 118, 134, 151, 155};
  std::string text;
  int next_end = 0;
  for (int i = 0; i < values; ++i) {
    text += v[i];
    if (i + 1 == line_ends[next_end]) {
      text += "\n";
      ++next_end;
    } else {
      text += " ";
    }
  }
  return text;
}

const Temperature kFirst{77.0, 6.6e-3, 1.25, 3e13, 0.5};
const Temperature kSecond{4.2, 3.6e-4, -3.5, 4e13, 0.25};

std::string two_temperatures() { return header_text(2) + block_text(kFirst) + block_text(kSecond); }

std::string npme_header() { return utf8_to_cp1251(table_header_literal(TableKey::npme)); }

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

const std::string kTitle = "   ******  Kane model (Chakravarti).";

}  // namespace

TEST(TabprintE2E, AdblRowsCarryTheValenceFermiLevelWithTheOppositeSign) {
  TempDir dir;
  write_file(dir.file("m_ALL.txt"), two_temperatures());
  const RunResult r = run_program("tabprint", {}, "C\nm\nadbl\nout\n\n", dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;

  const std::string text = read_file(dir.file("out.txt"));
  EXPECT_EQ(text.substr(0, kTitle.size()), kTitle);
  const std::string head = utf8_to_cp1251(table_header_literal(TableKey::adbl));
  const size_t at = text.find(head);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(text.substr(at + head.size()),
            "77.0000;3.0000e+13;0.0000e+00;0.0000e+00;0.0000e+00;0.0000e+00;0.0000e+00;"
            "0.0000e+00;0.0000e+00;0.0000e+00;0.0000e+00;-1.2500e+00\n"
            "4.2000;4.0000e+13;0.0000e+00;0.0000e+00;0.0000e+00;0.0000e+00;0.0000e+00;"
            "0.0000e+00;0.0000e+00;0.0000e+00;0.0000e+00;3.5000e+00\n");
  EXPECT_NE(text.find(";Tab=adbl;"), std::string::npos);

  EXPECT_NE(r.out.find(str_printf(kTemperatureLineFormat, 77.0, 6.6e-3, 0.5, 0.0, 0.0, 0.0)),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(str_printf(kTemperatureLineFormat, 4.2, 3.6e-4, 0.25, 0.0, 0.0, 0.0)),
            std::string::npos);
  EXPECT_TRUE(ends_with(r.out, std::string(kPressAnyKeyText) + "\n")) << r.out;
  EXPECT_EQ(r.out.find("The file holds"), std::string::npos);
}

TEST(TabprintE2E, AWordThatIsNoKeyGivesTheHeaderOnly) {
  TempDir dir;
  write_file(dir.file("m_ALL.txt"), two_temperatures());
  // A long word is taken whole: nothing of it reaches the name prompt.
  const RunResult r = run_program("tabprint", {}, "C\nm\nnpmexyz\nout\n\n", dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string text = read_file(dir.file("out.txt"));
  EXPECT_EQ(text.substr(0, kTitle.size()), kTitle);
  EXPECT_TRUE(ends_with(text, npme_header())) << text;
  EXPECT_NE(text.find(";Tab=npmexyz;"), std::string::npos);
  EXPECT_EQ(count_of(r.out, "---->> T = "), 2) << "the console lines are printed all the same";
}

// A header without a complete block, or one that announces no temperature,
// is no result of a solver run: refused, and an earlier table stays whole.
TEST(TabprintE2E, AFileWithoutTemperaturesIsRefusedAndLeavesAnEarlierTableWhole) {
  const struct {
    std::string text;
    const char* message;
  } kCases[] = {
      {header_text(2), "m_ALL.txt - the file holds no complete temperature block."},
      {header_text(2) + block_text(kFirst, 154), "the file holds no complete temperature block"},
      {header_text(0), "the number of temperatures nt = 0 lies outside 1..200"},
  };
  for (const auto& c : kCases) {
    TempDir dir;
    write_file(dir.file("m_ALL.txt"), c.text);
    write_file(dir.file("out.txt"), "earlier table\n");
    const RunResult r = run_program("tabprint", {}, "C\nm\nnpme\nout\n\n", dir.path);
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_EQ(read_file(dir.file("out.txt")), "earlier table\n");
    EXPECT_EQ(count_of(r.out, "---->>"), 0);
  }
}

TEST(TabprintE2E, ATruncatedFileGivesItsCompleteBlocksAndSaysSo) {
  TempDir dir;
  write_file(dir.file("m_ALL.txt"), header_text(2) + block_text(kFirst) + block_text(kSecond, 60));
  const RunResult r = run_program("tabprint", {}, "C\nm\nadbl\nout\n\n", dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string text = read_file(dir.file("out.txt"));
  EXPECT_TRUE(ends_with(text, ";-1.2500e+00\n")) << text;
  EXPECT_EQ(count_of(text, "\n77.0000;"), 1);
  EXPECT_EQ(count_of(text, "\n4.2000;"), 0);
  EXPECT_EQ(count_of(r.out, "---->> T = "), 1);
  EXPECT_NE(r.out.find(str_printf(kShortFileFormat, 1, 2)), std::string::npos) << r.out;
}

TEST(TabprintE2E, AnIncompleteHeaderIsAnError) {
  TempDir dir;
  const std::string header = header_text(2);
  write_file(dir.file("m_ALL.txt"), header.substr(0, header.find("Probe00")));
  const RunResult r = run_program("tabprint", {}, "C\nm\nnpme\nout\n\n", dir.path);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("the header of the file is incomplete: the header ends after 41 of 79"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find(kPressAnyKeyText), std::string::npos);
  EXPECT_EQ(read_file(dir.file("out.txt")), "");
}

TEST(TabprintE2E, DialogAsksAgainForBadAnswers) {
  TempDir dir;
  write_file(dir.file("m_ALL.txt"), two_temperatures());
  // A bad drive answer, a name with a path, a missing file, then the right
  // file; the results may not overwrite the input.
  const RunResult r =
      run_program("tabprint", {}, "cx\nC\n../m\nq\nC\nm\nibad\nm_ALL\nout\n\n", dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, "( A , B , C , D , E , F ) :"), 3) << r.out;
  EXPECT_EQ(count_of(r.out, kPlainNameText), 1);
  EXPECT_NE(r.out.find(str_printf(kFileMissingFormat, (dir.path + "/q_ALL.txt").c_str(), "C")),
            std::string::npos)
      << r.out;
  EXPECT_EQ(count_of(r.out, kSameAsInputText), 1);
  EXPECT_EQ(read_file(dir.file("m_ALL.txt")), two_temperatures()) << "input untouched";
  // ibad: F(v=0) = -met1*kt: -1.25 * 6.6e-3 and 3.5 * 3.6e-4 eV.
  const std::string text = read_file(dir.file("out.txt"));
  EXPECT_NE(text.find(";0.0000e+00;-8.2500e-03\n4.2000;"), std::string::npos) << text;
  EXPECT_TRUE(ends_with(text, ";0.0000e+00;1.2600e-03\n")) << text;
}

TEST(TabprintE2E, AResultsFileThatCannotBeCreatedIsAnError) {
  TempDir dir;
  write_file(dir.file("m_ALL.txt"), two_temperatures());
  ASSERT_EQ(mkdir(dir.file("out.txt").c_str(), 0755), 0);  // a directory is no file to write
  const RunResult r = run_program("tabprint", {}, "C\nm\nnpme\nout\n\n", dir.path);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find(str_printf(kCannotCreateFormat, dir.file("out.txt").c_str(), "C")),
            std::string::npos)
      << r.out;
  EXPECT_EQ(count_of(r.out, "---->>"), 0);
}

TEST(TabprintE2E, AResultsFileThatCannotBeWrittenToTheEndIsAnError) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  TempDir dir;
  write_file(dir.file("m_ALL.txt"), two_temperatures());
  // A device under the name is no file to replace: refused at once (a FIFO
  // there would hold the program for ever), naming it.
  ASSERT_EQ(symlink("/dev/full", dir.file("out.txt").c_str()), 0);
  const RunResult r = run_program("tabprint", {}, "C\nm\nnpme\nout\n\n", dir.path);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find(str_printf(kCannotCreateFormat, dir.file("out.txt").c_str(), "C")),
            std::string::npos)
      << r.out;
  EXPECT_EQ(count_of(r.out, kPressAnyKeyText), 0) << r.out;
}

TEST(TabprintE2E, NamesLongerThanSixteenCharactersAreAskedAgain) {
  TempDir dir;
  // The first 16 characters of the long input name name a real file: it must
  // not be read in its place, and the 17th character must not become the
  // table word. The long results name must not be cut to 16 characters.
  write_file(dir.file("abcdefghijklmnop_ALL.txt"), header_text(0));
  write_file(dir.file("m_ALL.txt"), two_temperatures());
  const RunResult r = run_program(
      "tabprint", {}, "C\nabcdefghijklmnopq\nm\nadbl\nresults_of_run_17\nout\n\n", dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, str_printf(kNameTooLongFormat, 16)), 2) << r.out;
  EXPECT_EQ(count_of(r.out, "( A , B , C , D , E , F ) :"), 1) << r.out;
  struct stat st;
  EXPECT_NE(stat(dir.file("results_of_run_1.txt").c_str(), &st), 0);
  const std::string text = read_file(dir.file("out.txt"));
  EXPECT_NE(text.find(";Tab=adbl;"), std::string::npos) << text;
  EXPECT_TRUE(ends_with(text, ";3.5000e+00\n")) << text;
}

// The results may not replace a file another program reads or writes: the
// name is asked for again and the file stays as it was.
TEST(TabprintE2E, NamesOfOtherProgramsFilesAreAskedAgain) {
  TempDir dir;
  write_file(dir.file("m_ALL.txt"), two_temperatures());
  write_file(dir.file("ZONFINP.txt"), "sample");
  write_file(dir.file("ZULTEMPR.txt"), "1 77");
  write_file(dir.file("n_ALL.txt"), "another run");
  const RunResult r =
      run_program("tabprint", {}, "C\nm\nnpme\nZONFINP\nzultempr\nn_ALL\nrelspesial\nout\n\n",
                  dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, "cannot be the results file"), 4) << r.out;
  EXPECT_EQ(read_file(dir.file("ZONFINP.txt")), "sample");
  EXPECT_EQ(read_file(dir.file("ZULTEMPR.txt")), "1 77");
  EXPECT_EQ(read_file(dir.file("n_ALL.txt")), "another run");
  EXPECT_EQ(count_of(read_file(dir.file("out.txt")), "\n77.0000;"), 1);
}

// The input is only read: a read-only file is taken, and a name that holds
// nothing readable is told from a missing file and asked for again.
TEST(TabprintE2E, TheInputIsTestedForReading) {
  TempDir dir;
  write_file(dir.file("m_ALL.txt"), two_temperatures());
  ASSERT_EQ(chmod(dir.file("m_ALL.txt").c_str(), 0444), 0);
  ASSERT_EQ(mkdir(dir.file("d_ALL.txt").c_str(), 0755), 0);
  const RunResult r = run_program("tabprint", {}, "C\nd\nC\nm\nnpme\nout\n\n", dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find(str_printf(kCannotReadFormat, dir.file("d_ALL.txt").c_str(), "C")),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("file does not exist"), std::string::npos) << r.out;
  EXPECT_EQ(count_of(read_file(dir.file("out.txt")), "\n4.2000;"), 1);
}

// A token that is no number inside a block is a damaged file, not a short
// one, and so is a value that is no finite number: named with its block,
// exit 1, and an older results file stays whole.
TEST(TabprintE2E, AGarbageTokenInABlockIsAnError) {
  const struct {
    const char* token;
    const char* named;
  } cases[] = {
      {"4.2O00", "\"4.2O00\""},
      {"-nan", "value 1 of 155 (T) is not a finite number"},
      {"inf", "value 1 of 155 (T) is not a finite number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    TempDir dir;
    std::string second = block_text(kSecond);
    second.replace(second.find("4.2000"), 6, c.token);
    write_file(dir.file("m_ALL.txt"), header_text(2) + block_text(kFirst) + second);
    write_file(dir.file("out.txt"), "older table");
    const RunResult r = run_program("tabprint", {}, "C\nm\nnpme\nout\n\n", dir.path);
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_NE(r.out.find("temperature block 2 of 2 is damaged"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.named), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("The file holds"), std::string::npos) << r.out;
    EXPECT_EQ(read_file(dir.file("out.txt")), "older table");
  }
}
