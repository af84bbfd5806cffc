// The relaxation-time program driven as a user drives it, on all-data files
// written by the solver (fixtures/example_ALL.txt: the bundled example at
// 300 K and 77 K; fixtures/dsband_ALL.txt: a sample with 1e16 cm-3 Ds donors
// at 77 K and 10 K), changed value by value where a test needs it.

#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/scatter_dialog.h"
#include "common/text.h"
#include "taucalc/messages.h"
#include "tests/test_support.h"

namespace {

std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> f;
  std::istringstream s(text);
  std::string x;
  while (std::getline(s, x, sep)) f.push_back(x);
  return f;
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string t;
  for (const auto& l : lines) t += l + "\n";
  return t;
}

// An all-data file as lines: five header lines, then ten lines per block.
struct AllData {
  std::vector<std::string> lines;
  explicit AllData(const char* fixture)
      : lines(split(read_file(source_path(std::string("tests/taucalc/fixtures/") + fixture)), '\n')) {}
  // Replaces value `index` (0-based) of line `line` (0-based) of block `block`.
  void set(int block, int line, int index, const std::string& value) {
    std::vector<std::string> f = split(lines[5 + 10 * block + line], ' ');
    f.at(index) = value;
    std::string t;
    for (size_t i = 0; i < f.size(); ++i) t += (i ? " " : "") + f[i];
    lines[5 + 10 * block + line] = t;
  }
  // nt is printed "%4d" in header line 3, right after the 1.793200000e+01 of epso300K.
  void set_nt(int nt) {
    std::string& l = lines[2];
    const size_t p = l.find("e+01 ") + 5;
    l.replace(p, 4, str_printf("%4d", nt));
  }
  void keep_blocks(int n) { lines.resize(5 + 10 * n); }
  std::string text() const { return join_lines(lines); }
};

std::string dialog(const std::string& tab, int band) {
  return "c\nm\ntau\n0\nn\nn\n244.6\n198.5\n1e-6\nb+ph\n0.0001\n" + tab + "\n" +
         std::to_string(band) + "\n\n";
}

// The results file as UTF-8 lines.
std::vector<std::string> results(const TempDir& dir) {
  return split(cp1251_to_utf8(read_file(dir.file("tau.txt"))), '\n');
}

// The rows: the lines after the column names.
std::vector<std::vector<std::string>> rows_after(const std::vector<std::string>& lines,
                                                 const std::string& header) {
  std::vector<std::vector<std::string>> rows;
  size_t i = 0;
  while (i < lines.size() && lines[i] + "\n" != header) ++i;
  for (++i; i < lines.size(); ++i) rows.push_back(split(lines[i], ';'));
  return rows;
}

}  // namespace

TEST(TaucalcE2E, EveryBandGivesAFullRowAtEveryTemperature) {
  struct Case {
    const char* fixture;
    int band;
    const char* title;
    const char* header;
    size_t fields;
    const char* T0;
    const char* T1;
  };
  const Case kCases[] = {
      {"example_ALL.txt", 0, kTauTitleCband, kTauHeaderCband, 13, "300.000", "77.000"},
      {"example_ALL.txt", 1, kTauTitleDsband, kTauHeaderDsband, 8, "300.000", "77.000"},
      {"example_ALL.txt", 2, kTauTitleHeavy, kTauHeaderHeavy, 23, "300.000", "77.000"},
      {"example_ALL.txt", 3, kTauTitleLight, kTauHeaderLight, 24, "300.000", "77.000"},
      {"dsband_ALL.txt", 1, kTauTitleDsband, kTauHeaderDsband, 8, "77.000", "10.000"},
  };
  for (const Case& c : kCases) {
    TempDir dir;
    write_file(dir.file("m_ALL.txt"), AllData(c.fixture).text());
    const RunResult r = run_program("taucalc", {}, dialog("totl", c.band), dir.path);
    ASSERT_EQ(r.exit_code, 0) << c.fixture << " " << c.band << "\n" << r.out;
    const std::string text = cp1251_to_utf8(read_file(dir.file("tau.txt")));
    EXPECT_EQ(text.compare(0, strlen(c.title), c.title), 0) << c.band;
    const auto rows = rows_after(results(dir), c.header);
    ASSERT_EQ(rows.size(), 2u) << c.fixture << " " << c.band;
    EXPECT_EQ(rows[0][0], c.T0);
    EXPECT_EQ(rows[1][0], c.T1);
    for (const auto& row : rows) {
      ASSERT_EQ(row.size(), c.fields) << c.band;
      for (const auto& v : row) EXPECT_TRUE(std::isfinite(atof(v.c_str()))) << c.band << " " << v;
    }
    // The Ds band of both samples holds mobile carriers: its relaxation times are times.
    if (c.band == 1) {
      EXPECT_GT(atof(rows[1][7].c_str()), 0.0);
    }
    EXPECT_NE(r.out.find(str_printf(kTauTemperatureFormat, atof(c.T1))), std::string::npos);
  }
}

TEST(TaucalcE2E, OneTemperatureFileLayoutWithLowerCaseAnswers) {
  TempDir dir;
  AllData f("example_ALL.txt");
  f.keep_blocks(1);
  f.set_nt(1);
  write_file(dir.file("m_ALL.txt"), f.text());
  // Lower-case words and a "y" that opens the deformation potentials (dedis 2.5).
  const std::string answers =
      "c\nm\ntau\n0\nn\ny\n4 3 3.5 3.5 2.5 21 19 25 22\n244.6\n198.5\n1e-6\nb+ph\n0.0001\npolr\n0\n\n";
  const RunResult r = run_program("taucalc", {}, answers, dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string expected_head =
      std::string(kTauTitleCband) +
      "  xc=0.2200;Epcv=18.52;;;gDo10=2.0;ggDs=0.0;ggAs=0.0\n"
      "  P=8.40e-08;Ds=1.00000e+15;;;gDd10=2.0;gDs=0.0;gAs=0.0\n"
      "  M=-4.8;As=2.00000e+14;;;gDd20=1.0;ggD21=0.0;ggA01=0.0\n"
      "  LMN=6.6;Dd=0.00000e+00;;;gAo10=4.0;gD21=0.0;gA01=0.0\n"
      "  L'=-6.62;Ad=5.00000e+14;;;gAd10=4.0;ggD11=0.0;ggA11=0.0\n"
      // epsin = 15.2 - (13 - 4.93*0.22)*0.22 = 12.5786
      " Dedis=2.5;epsin=12.6;;phbo=B+PH ;jibc=0;irev251=1;fimbnd=1.0;k12B0_=0.0001\n" +
      kScatterJibcNote +
      "irev251 - f251b changes signe in impurity bands or not,\n"
      " fimbnd - factor for kinetic coeffic. of impurity bands.\n"
      "TDeb_CdTe=244.6 TDeb_HgTe=198.5 epso_CdTe=10.60 epso_HgTe=20.00 epsin_CdTe=7.13 "
      "epsin_HgTe=15.20\n" +
      kScatterK12B0Note + kMechanismPolr + kTauHeaderCband;
  const std::string text = cp1251_to_utf8(read_file(dir.file("tau.txt")));
  ASSERT_EQ(text.substr(0, expected_head.size()), expected_head);
  const std::string rest = text.substr(expected_head.size());
  EXPECT_EQ(rest.compare(0, 8, "300.000;"), 0) << rest;
  EXPECT_EQ(std::count(rest.begin(), rest.end(), '\n'), 1) << rest;
}

TEST(TaucalcE2E, FluctuationWordNamesNoMechanismForHoles) {
  struct Case {
    int band;
    const char* line;
    const char* header;
  };
  const Case kCases[] = {
      {1, kMechanismNoFluc, kTauHeaderDsband}, {2, "", kTauHeaderHeavy}, {3, "", kTauHeaderLight}};
  for (const Case& c : kCases) {
    TempDir dir;
    write_file(dir.file("m_ALL.txt"), AllData("example_ALL.txt").text());
    const RunResult r = run_program("taucalc", {}, dialog("fluc", c.band), dir.path);
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const std::string text = cp1251_to_utf8(read_file(dir.file("tau.txt")));
    EXPECT_NE(text.find(std::string(kScatterK12B0Note) + c.line + c.header), std::string::npos)
        << c.band;
  }
}

TEST(TaucalcE2E, DsRowWithoutMobileCarriersIsTemperatureAndZeros) {
  // The second temperature's Ds band is emptied (ds1mp and ds1mn, the last two
  // values of line A): its row must not repeat the first temperature's times.
  TempDir dir;
  AllData f("dsband_ALL.txt");
  f.set(1, 1, 18, "0");
  f.set(1, 1, 19, "0");
  write_file(dir.file("m_ALL.txt"), f.text());
  const RunResult r = run_program("taucalc", {}, dialog("totl", 1), dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const auto rows = rows_after(results(dir), kTauHeaderDsband);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_GT(atof(rows[0][5].c_str()), 0.0);
  EXPECT_EQ(rows[1][0], "10.000");
  for (size_t k = 1; k < rows[1].size(); ++k) EXPECT_EQ(rows[1][k], "0.000e+00") << k;
}

TEST(TaucalcE2E, KaneWeightStopKeepsTheRowsWritten) {
  // A negative light-hole mass at the second temperature (value 5 of its band
  // line) makes the interband weight of the heavy holes negative: exit 200,
  // the first temperature's row stays in the file.
  TempDir dir;
  AllData f("example_ALL.txt");
  f.set(1, 0, 4, "-1.000000e+03");
  write_file(dir.file("m_ALL.txt"), f.text());
  const RunResult r = run_program("taucalc", {}, dialog("totl", 2), dir.path);
  EXPECT_EQ(r.exit_code, 200) << r.out;
  const auto rows = rows_after(results(dir), kTauHeaderHeavy);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "300.000");
  EXPECT_EQ(rows[0].size(), 23u);
}

TEST(TaucalcE2E, CutAndDamagedFiles) {
  struct Case {
    const char* tail;  // text after the two complete blocks
    int nt, exit_code;
    const char* message_part;
  };
  const Case kCases[] = {
      {"", 3, 0, "The file holds 2 of 3 temperatures."},
      // A file cut inside a line: the block is not complete, wherever the cut lies.
      {"50.0000 7.5 x", 3, 0, "The file holds 2 of 3 temperatures."},
      {"50.0000 7.5 x\n", 3, 1, "temperature block 3 of the file is damaged"},
  };
  for (const Case& c : kCases) {
    TempDir dir;
    AllData f("example_ALL.txt");
    f.set_nt(c.nt);
    write_file(dir.file("m_ALL.txt"), f.text() + c.tail);
    const RunResult r = run_program("taucalc", {}, dialog("totl", 0), dir.path);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out;
    EXPECT_NE(r.out.find(c.message_part), std::string::npos) << r.out;
    // A damaged file is refused before the results file is opened.
    EXPECT_EQ(rows_after(results(dir), kTauHeaderCband).size(), c.exit_code == 0 ? 2u : 0u);
  }
}

TEST(TaucalcE2E, ResultsFileThatCannotBeCreatedEndsWithCode2) {
  TempDir dir;
  write_file(dir.file("m_ALL.txt"), AllData("example_ALL.txt").text());
  ASSERT_EQ(mkdir(dir.file("tau.txt").c_str(), 0755), 0);
  const RunResult r = run_program("taucalc", {}, dialog("totl", 0), dir.path);
  EXPECT_EQ(r.exit_code, 2) << r.out;
  const std::string expected = str_printf(kScatterCannotOpenFormat, dir.file("tau.txt").c_str()) +
                               kPressKeyText + "\n";
  ASSERT_GE(r.out.size(), expected.size());
  EXPECT_EQ(r.out.substr(r.out.size() - expected.size()), expected);
}

TEST(TaucalcE2E, EndOfInputInTheDialogEndsWithCode1AndNoResultsFile) {
  TempDir dir;
  write_file(dir.file("m_ALL.txt"), AllData("example_ALL.txt").text());
  const RunResult r = run_program("taucalc", {}, "c\nm\ntau\n0\nn\nn\n244.6\n", dir.path);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_FALSE(path_exists(dir.file("tau.txt")));
}

TEST(TaucalcE2E, ConsoleShowsTheDialogInItsOrderThenTheTemperatures) {
  // Every question once, in order, with both yes/no questions answered "y";
  // then one line per temperature and the closing wait.
  TempDir dir;
  write_file(dir.file("m_ALL.txt"), AllData("example_ALL.txt").text());
  const std::string answers =
      "c\nm\ntau\n0\ny\n1 1 1\ny\n4 3 3.5 3.5 1.6 21 19 25 22\n244.6\n198.5\n1e-6\nb+ph\n"
      "0.0001\ntotl\n0\n\n";
  const RunResult r = run_program("taucalc", {}, answers, dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  // The prompts show the default profile's constants.
  const ScatterPrompts p = scatter_prompts(kDefaultConstants);
  const std::string expected =
      std::string(kAllDataSourceText) + kInputDrivePrompt + kTauInputNamePrompt +
      kScatterOutputNamePrompt + kScatterJibcPrompt + kScatterJdQuestion + kScatterJdsasPrompt +
      kScatterJdpapPrompt + kScatterJddadPrompt + p.deformation_question + p.dpct + p.dpmt +
      p.dpcth + p.dpmth + p.dedis + p.d0ct + p.d0mt + p.d0cth + p.d0mth +
      p.tetdc + p.tetdm + kScatterFnflPrompt + kScatterPhboPrompt +
      kScatterK12B0Prompt + kScatterTabPrompt + kTauBandFlagPrompt +
      " T = 300.0000 K\n T = 77.0000 K\n\n O'k! Press any key.\n";
  EXPECT_EQ(r.out, expected);
}

namespace {

// Names in a directory that belong to a temporary file of an output.
int temporary_files_in(const std::string& dir) {
  int n = 0;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::strstr(e->d_name, ".tmp") != nullptr) ++n;
    closedir(d);
  }
  return n;
}

}  // namespace

// The results go to a temporary file renamed into place: a stop keeps the
// rows of the finished temperatures, and nothing temporary is left behind.
TEST(TaucalcE2E, AStopKeepsTheFinishedRowsAndLeavesNoTemporaryFile) {
  TempDir dir;
  AllData f("example_ALL.txt");
  f.set(1, 0, 4, "-1.000000e+03");
  write_file(dir.file("m_ALL.txt"), f.text());
  write_file(dir.file("tau.txt"), "earlier\n");
  const RunResult r = run_program("taucalc", {}, dialog("totl", 2), dir.path);
  EXPECT_EQ(r.exit_code, 200) << r.out;
  EXPECT_EQ(rows_after(results(dir), kTauHeaderHeavy).size(), 1u);
  EXPECT_EQ(temporary_files_in(dir.path), 0);
}

// Past the file-size limit a write fails instead of ending the program by a
// signal: the failure is named, exit 1, the older file stays whole and the
// temporary file is removed.
TEST(TaucalcE2E, AFileSizeLimitIsAFailedWriteNotASignal) {
  TempDir dir;
  write_file(dir.file("m_ALL.txt"), AllData("example_ALL.txt").text());
  write_file(dir.file("tau.txt"), "earlier\n");
  write_file(dir.file("answers"), dialog("totl", 0));
  // The limit holds for taucalc alone; its console goes through a pipe.
  write_file(dir.file("run.sh"), "cd '" + dir.path + "' || exit 9\n(ulimit -f 0; MCT_DRIVE_C='" +
                                     dir.path + "' '" + MCT_BIN_DIR +
                                     "/taucalc' < answers 2>&1; echo \"rc=$?\") | cat > console\n");
  const int status = std::system(("bash '" + dir.file("run.sh") + "'").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(read_file(dir.file("console")).find("rc=1"), std::string::npos)
      << read_file(dir.file("console"));
  EXPECT_NE(read_file(dir.file("console")).find("the results could not all be written"),
            std::string::npos);
  EXPECT_EQ(read_file(dir.file("tau.txt")), "earlier\n");
  EXPECT_EQ(temporary_files_in(dir.path), 0);
}

// A heavily doped sample (x = 0.22, Ds = 1e19 cm-3) at 4.2 K and 1 K: the
// electron gas is far degenerate, so the polar-phonon absorption weight of a
// carrier deep below the Fermi level is a quotient of two huge exponentials.
// Every time stays finite and positive, and the 1 K times continue those of
// 4.2 K without a jump (the energies 2kT lie deep inside the Fermi sea at both).
TEST(TaucalcE2E, DegenerateSampleAtLiquidHeliumGivesFiniteTimes) {
  TempDir dir;
  std::vector<std::string> sample = split(read_file(source_path("examples/ZONFINP.txt")), '\n');
  ASSERT_EQ(sample[2].compare(0, 9, "0.220000 "), 0);
  std::vector<std::string> line6 = split(sample[5], ' ');
  line6.at(1) = "1.000000e+19";  // Ds
  sample[5].clear();
  for (size_t i = 0; i < line6.size(); ++i) sample[5] += (i ? " " : "") + line6[i];
  write_file(dir.file("ZONFINP.txt"), join_lines(sample));
  write_file(dir.file("ZULTEMPR.txt"), "2 4.200 1.000\n");
  const RunResult solver = run_program("zonfer", {"c", "m", "n", "n", "0", "0", "nom"}, "", dir.path);
  ASSERT_EQ(solver.exit_code, 0) << solver.out;

  const RunResult r = run_program("taucalc", {}, dialog("totl", 0), dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const auto rows = rows_after(results(dir), kTauHeaderCband);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][0], "1.000");
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 13u);
    // tau_05kT .. tau_6kT, and the two polar factors.
    for (int c : {2, 3, 4, 5, 6, 7, 8, 11, 12}) {
      const double v = atof(row[c].c_str());
      EXPECT_TRUE(std::isfinite(v) && v > 0.0) << row[0] << " column " << c << " " << row[c];
    }
  }
  const double ratio = atof(rows[1][4].c_str()) / atof(rows[0][4].c_str());
  EXPECT_GT(ratio, 0.2);
  EXPECT_LT(ratio, 5.0);
}
