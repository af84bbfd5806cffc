// kostamu driven as a user drives it: the all-data file of the bundled example
// sample (made once by quorin and zonfer), a fresh directory per test as every
// drive, the answers through stdin.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/dialog.h"
#include "common/scatter_constants.h"
#include "common/text.h"
#include "kostamu/messages.h"
#include "tests/test_support.h"

namespace {

// The second line of relspesial.txt after the answer "no" to the deformation
// question: the default profile's potentials.
std::string default_potentials_line() {
  const ScatterConstants& c = kDefaultConstants;
  return str_printf("%.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", c.dpct, c.dpmt, c.dpcth,
                    c.dpmth, c.dedis, c.d0ct, c.d0mt, c.d0cth, c.d0mth);
}

// The example's all-data file, split into its five header lines and its
// ten-line temperature blocks.
struct ExampleFile {
  std::string header;
  std::vector<std::string> blocks;
  std::string whole() const {
    std::string t = header;
    for (const std::string& b : blocks) t += b;
    return t;
  }
};

const ExampleFile& example() {
  static ExampleFile f = [] {
    TempDir dir;
    write_file(dir.file("ZULJOB.txt"), read_file(source_path("examples/ZULJOB.txt")));
    write_file(dir.file("ZULTEMPR.txt"), read_file(source_path("examples/ZULTEMPR.txt")));
    run_program("quorin", {"f", "c"}, "", dir.path);
    run_program("zonfer", {"c", "m", "n", "n", "0", "0", "nom"}, "", dir.path);
    const std::string text = read_file(dir.file("m_ALL.txt"));
    ExampleFile e;
    size_t pos = 0;
    auto next_lines = [&](int n) {
      const size_t start = pos;
      for (int i = 0; i < n && pos != std::string::npos; ++i) {
        pos = text.find('\n', pos);
        if (pos != std::string::npos) ++pos;
      }
      return text.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
    };
    e.header = next_lines(5);
    while (pos != std::string::npos && pos < text.size()) e.blocks.push_back(next_lines(10));
    return e;
  }();
  return f;
}

// The header with its first block only: the header still announces all
// temperatures, so a run says how many it found and ends normally.
std::string one_block() { return example().header + example().blocks.at(0); }

const std::string kHeaderStart = "   ******  Kane model (Chakravarti).";
const std::string kOk = "\n O'k! Press any key.\n";

// The answers of a plain dialog after the input and output names.
const std::string kPlainAnswers =
    "0\nn\nn\n244.6\n198.5\n0.01\n1e-6\nb+ph\n0.0001\n1 1\ntotl\n1\n1\nn\nn\nn\n\n";

}  // namespace

TEST(KostamuE2E, ExampleRoadDialogThenSettingsFile) {
  const ExampleFile& ex = example();
  ASSERT_EQ(ex.blocks.size(), 6u);
  TempDir dir;
  const std::string alldata = ex.whole();
  write_file(dir.file("m_ALL.txt"), alldata);
  chmod(dir.file("m_ALL.txt").c_str(), 0444);  // a read-only copy is accepted

  const RunResult first = run_program("kostamu", {"c", "n"}, "n\nm\nr\n" + kPlainAnswers, dir.path);
  EXPECT_EQ(first.exit_code, 0) << first.out;
  EXPECT_EQ(count_of(first.out, " bet1="), 6) << first.out;
  EXPECT_EQ(count_of(first.out, "\nrdeb="), 6);
  EXPECT_NE(first.out.find("T=300.000 bet1="), std::string::npos) << first.out;
  EXPECT_EQ(first.out.find(" temperatures."), std::string::npos) << "the file is complete";
  EXPECT_EQ(first.out.substr(first.out.size() - kOk.size()), kOk);
  EXPECT_EQ(read_file(dir.file("relspesial.txt")),
            "C C:\\m_ALL.txt C:\\r.txt 0 1 1 1\n" +
            default_potentials_line() +
            "244.60 198.50 0.010 1.00e-06 B+PH TOTL 1.00 1 1.000e-04\n"
            "0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 0 1.0\n");
  const std::string results = read_file(dir.file("r.txt"));
  EXPECT_EQ(results.rfind(kHeaderStart, 0), 0u);
  EXPECT_NE(cp1251_to_utf8(results).find("  Helia=4.00;Sample=MCT_x022;"), std::string::npos);
  EXPECT_EQ(read_file(dir.file("m_ALL.txt")), alldata);

  // Mode Y asks nothing and repeats the run.
  const RunResult second = run_program("kostamu", {"C", "Y"}, "", dir.path);
  EXPECT_EQ(second.exit_code, 0) << second.out;
  EXPECT_EQ(second.out.find("(Y/N)"), std::string::npos) << second.out;
  EXPECT_EQ(count_of(second.out, " bet1="), 6);
  EXPECT_EQ(read_file(dir.file("r.txt")), results);
  EXPECT_EQ(read_file(dir.file("m_ALL.txt")), alldata);
}

TEST(KostamuE2E, DialogRepeatsEveryRefusedAnswer) {
  TempDir dir;
  write_file(dir.file("m_ALL.txt"), one_block());
  const std::string answers =
      "c x\ng\nc\n"                                 // drive: extra text, no drive, C
      "no\n"                                        // settings file: no such file anyway
      "abcdefghijklmnopq\nm x\n../m\nnofile\nm\n"   // input: long, blank, path, missing, m
      "m_ALL\nrelspesial\nZONFINP\nx_ALL\nres\n"    // output: the input, the settings, the
                                                    // solver's sample, another all-data file
      "x\n1\n"                                      // jibc: no number, then 1
      "yes\n"                                       // jd: a whole word that is no "y"
      "Y\n4.5 3.25 3.75 2.5 1.25 20 18 24 21\n"     // deformation potentials
      "240\n190\n0.0005\n1e-6\n"                    // tetdc tetdm B fnfl
      "bor\nB+PHX\nborn\n"                          // phbo
      "0.01\nabc\n0.002\n"                          // k12B0_
      "1.5 0.5\n0.5 -0.1\n0.25 0.75\n"              // coefNeutral, coefNeutralH
      "tot\nacou\n"                                 // tab
      "2.5\n-1\n1.5\n"                              // fimbnd
      "0\n"                                         // irev251
      "y\n77 0 4.2 0 0 300 0 1.5\n"                 // graph temperatures
      "n\ny\n\n";                                   // mh graph, sign, key
  const RunResult r = run_program("kostamu", {}, answers, dir.path);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, "( A , B , C , D , E , F ) :"), 3);
  EXPECT_EQ(count_of(r.out, "!)\n   :"), 5 + 5) << "input and output name prompts";
  EXPECT_EQ(count_of(r.out, "Input jibc"), 2);
  EXPECT_EQ(count_of(r.out, "Input jdsas"), 0);
  EXPECT_EQ(count_of(r.out, "Input phbo"), 3);
  EXPECT_EQ(count_of(r.out, "k12B0_ - "), 3);
  EXPECT_EQ(count_of(r.out, "    _coefNeutral   "), 3);
  EXPECT_EQ(count_of(r.out, "Input tab"), 2);
  EXPECT_EQ(count_of(r.out, "usualy 1.0)"), 3);
  EXPECT_EQ(count_of(r.out, "print graphics of Dd58;"), 1);
  EXPECT_EQ(count_of(r.out, "nofile_ALL.txt - file does not exist on drive C:!"), 1);
  // The neutral-center weights other than 1 are kept on the fifth line, so
  // that kostamu c y repeats the run with them.
  EXPECT_EQ(read_file(dir.file("relspesial.txt")),
            "C C:\\m_ALL.txt C:\\res.txt 1 1 1 1\n"
            "4.50 3.25 3.75 2.50 1.25 20.00 18.00 24.00 21.00\n"
            "240.00 190.00 0.001 1.00e-06 BORN ACOU 1.50 0 2.000e-03\n"
            "77.00000 0.00000 4.20000 0.00000 0.00000 300.00000 0.00000 1.50000 0 -1.0\n"
            "0.25 0.75\n");
  const std::string header = cp1251_to_utf8(read_file(dir.file("res.txt")));
  EXPECT_NE(header.find(" B=0.0005;"), std::string::npos) << "this run keeps the typed field";
  EXPECT_NE(header.find(";phbo=BORN ;jibc=1;"), std::string::npos);
  EXPECT_NE(header.find("        Acoustic phonons scattering.\n"), std::string::npos);
  EXPECT_NE(r.out.find("The file holds 1 of 6 temperatures."), std::string::npos);
}

TEST(KostamuE2E, AnswerNKeepsFlagsAndGraphsOfTheFileButNotItsPotentials) {
  TempDir dir;
  write_file(dir.file("m_ALL.txt"), one_block());
  const std::string old_settings =
      "C C:\\old_ALL.txt C:\\old.txt 1 0 1 0\n"
      "5.00 5.00 5.00 5.00 5.00 5.00 5.00 5.00 5.00\n"
      "200.00 150.00 0.500 1.00e-05 BORN NEUT 0.50 0 5.000e-03\n"
      "10.00000 20.00000 30.00000 40.00000 50.00000 60.00000 70.00000 80.00000 1 -1.0\n";
  write_file(dir.file("relspesial.txt"), old_settings);
  const RunResult r = run_program("kostamu", {"c", "n"}, "n\nm\nres2\n" + kPlainAnswers, dir.path);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, "from a special file (relspesial.txt)? (Y/N)"), 1);
  EXPECT_EQ(read_file(dir.file("relspesial.txt")),
            "C C:\\m_ALL.txt C:\\res2.txt 0 0 1 0\n" +
            default_potentials_line() +
            "244.60 198.50 0.010 1.00e-06 B+PH TOTL 1.00 1 1.000e-04\n"
            "10.00000 20.00000 30.00000 40.00000 50.00000 60.00000 70.00000 80.00000 0 1.0\n");
}

TEST(KostamuE2E, ModeYWithoutSettingsFileAsksNothingAndNamesTheFile) {
  TempDir dir;
  write_file(dir.file("m_ALL.txt"), one_block());
  const RunResult r = run_program("kostamu", {"c", "y"}, "m\nr\n" + kPlainAnswers, dir.path);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("relspesial.txt - file does not exist on drive C:!"), std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find(kInputNamePrompt), std::string::npos) << "no question is asked";
  EXPECT_EQ(r.out.find("(Y/N)"), std::string::npos);
  EXPECT_FALSE(path_exists(dir.file("relspesial.txt")));
  EXPECT_FALSE(path_exists(dir.file("r.txt")));
}

TEST(KostamuE2E, EndOfInputInTheDialogWritesNothing) {
  TempDir dir;
  write_file(dir.file("m_ALL.txt"), one_block());
  const std::string old_settings = "kept as it was\n";
  for (bool with_old_file : {false, true}) {
    if (with_old_file) write_file(dir.file("relspesial.txt"), old_settings);
    const RunResult r = run_program("kostamu", {"c", "n"}, "n\nm\nres\n0\nn\n", dir.path);
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_NE(r.out.find(kEndOfInputMessage), std::string::npos) << r.out;
    EXPECT_FALSE(path_exists(dir.file("res.txt")));
    if (with_old_file) {
      EXPECT_EQ(read_file(dir.file("relspesial.txt")), old_settings);
    } else {
      EXPECT_FALSE(path_exists(dir.file("relspesial.txt")));
    }
  }
}

struct ModeYCase {
  const char* what;
  std::string settings;
  const char* named;  // the file the message names
};

TEST(KostamuE2E, UnusableSettingsInModeYEndWithOneAndWriteNothing) {
  const std::string tail =
      "4.00 3.00 3.50 3.50 1.60 21.00 19.00 25.00 22.00\n"
      "244.60 198.50 0.010 1.00e-06 B+PH TOTL 1.00 1 1.000e-04\n"
      "0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 0 1.0\n";
  const ModeYCase kCases[] = {
      {"missing all-data file", "C C:\\gone_ALL.txt C:\\r.txt 0 1 1 1\n" + tail, "gone_ALL.txt"},
      {"name that is no plain name", "C C:\\sub/m_ALL.txt C:\\r.txt 0 1 1 1\n" + tail,
       "relspesial.txt"},
      {"file cut short", "C C:\\m_ALL.txt C:\\r.txt 0 1 1 1\n4.00 3.00\n", "relspesial.txt"},
      {"results over the input", "C C:\\m_ALL.txt C:\\m_ALL.txt 0 1 1 1\n" + tail, "m_ALL.txt"},
  };
  for (const ModeYCase& c : kCases) {
    TempDir dir;
    const std::string alldata = one_block();
    write_file(dir.file("m_ALL.txt"), alldata);
    write_file(dir.file("relspesial.txt"), c.settings);
    const RunResult r = run_program("kostamu", {"c", "y"}, "", dir.path);
    EXPECT_EQ(r.exit_code, 1) << c.what << r.out;
    EXPECT_NE(r.out.find(c.named), std::string::npos) << c.what << r.out;
    EXPECT_FALSE(path_exists(dir.file("r.txt"))) << c.what;
    EXPECT_EQ(read_file(dir.file("m_ALL.txt")), alldata) << c.what;
    EXPECT_EQ(read_file(dir.file("relspesial.txt")), c.settings) << c.what;
  }
}

TEST(KostamuE2E, ResultsFileThatCannotBeCreated) {
  TempDir dir;
  write_file(dir.file("m_ALL.txt"), one_block());
  write_file(dir.file("relspesial.txt"),
             "C C:\\m_ALL.txt C:\\r.txt 0 1 1 1\n"
             "4.00 3.00 3.50 3.50 1.60 21.00 19.00 25.00 22.00\n"
             "244.60 198.50 0.010 1.00e-06 B+PH TOTL 1.00 1 1.000e-04\n"
             "0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 0 1.0\n");
  mkdir(dir.file("r.txt").c_str(), 0755);
  const RunResult r = run_program("kostamu", {"c", "y"}, "", dir.path);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("r.txt - the results file cannot be created"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(" bet1="), std::string::npos);
}

TEST(KostamuE2E, AllDataFileCutShortOrDamaged) {
  const ExampleFile& ex = example();
  // The first five of its ten lines: a solver stopped inside the temperature.
  std::string half_block = ex.blocks.at(1);
  for (int i = 0; i < 5; ++i) half_block = half_block.substr(half_block.find('\n') + 1);
  half_block = ex.blocks.at(1).substr(0, ex.blocks.at(1).size() - half_block.size());
  std::string damaged_block = ex.blocks.at(1);
  damaged_block.replace(damaged_block.find(' ') + 1, 0, "abc");  // glued to bet1
  struct Case {
    const char* what;
    std::string text;
    int exit_code, t_lines;
    const char* message;
  };
  const Case kCases[] = {
      {"cut inside block 2", ex.header + ex.blocks[0] + half_block, 0, 1,
       "The file holds 1 of 6 temperatures."},
      {"header only", ex.header, 1, 0, "m_ALL.txt - the file holds no complete temperature block."},
      {"token of block 2 no number", ex.header + ex.blocks[0] + damaged_block + ex.blocks[2], 1,
       0, "temperature block 2 of the file is damaged"},
      {"an extra line of numbers", ex.header + ex.blocks[0] + ex.blocks[0].substr(0, ex.blocks[0].find('\n') + 1) + ex.blocks[1], 1,
       0, "temperature block 2 of the file is damaged: line 2 of the block holds 18 values instead of 20"},
      {"header cut short", ex.header.substr(0, ex.header.size() / 2), 1, 0,
       "the header of the file is incomplete"},
  };
  for (const Case& c : kCases) {
    TempDir dir;
    write_file(dir.file("m_ALL.txt"), c.text);
    const RunResult r = run_program("kostamu", {"c", "n"}, "n\nm\nr\n" + kPlainAnswers, dir.path);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.what << r.out;
    EXPECT_EQ(count_of(r.out, " bet1="), c.t_lines) << c.what;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.what << r.out;
    if (c.exit_code == 0) {
      EXPECT_EQ(r.out.substr(r.out.size() - kOk.size()), kOk) << c.what;
    }
    // The whole file is checked before anything is written.
    const bool bad_header = c.exit_code == 1;
    EXPECT_EQ(path_exists(dir.file("r.txt")), !bad_header) << c.what;
    EXPECT_EQ(path_exists(dir.file("relspesial.txt")), !bad_header) << c.what;
    if (!bad_header) {
      const std::string results = read_file(dir.file("r.txt"));
      EXPECT_EQ(results.rfind(kHeaderStart, 0), 0u) << c.what;
      EXPECT_EQ(count_of(results, "\n300;"), c.t_lines) << c.what << ": one row per block read";
    }
  }
}

TEST(KostamuE2E, BadCommandLinesEndWithMinusOne) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case kCases[] = {
      {{"c"}, kUsageText},
      {{"c", "y", "x"}, kUsageText},
      {{"cc", "y"}, kArgLengthText},
      {{"g", "y"}, std::string(kArgDriveText) + kArgLowerCaseText},
      {{"", "y"}, std::string(kArgDriveText) + kArgLowerCaseText},
      {{"c", "x"}, std::string(kArgModeText) + kArgLowerCaseText},
  };
  for (const Case& c : kCases) {
    TempDir dir;
    write_file(dir.file("m_ALL.txt"), one_block());
    const RunResult r = run_program("kostamu", c.args, "", dir.path);
    EXPECT_EQ(r.exit_code, 255) << c.args[0];
    EXPECT_NE(r.out.find(c.message + kPressKeyText + "\n"), std::string::npos) << c.args[0];
    EXPECT_EQ(r.out.find("LET'S GO"), std::string::npos) << c.args[0];
    EXPECT_FALSE(path_exists(dir.file("relspesial.txt")));
  }
}

TEST(KostamuE2E, BrokenSettingsFileIsNamedAndOnlyTheDialogReplacesIt) {
  const std::string broken = "C C:\\m_ALL.txt C:\\r.txt 0 1 1 1\n4.00 three\n";
  struct Case {
    const char* use_file;
    int exit_code;
  };
  for (const Case& c : {Case{"y", 1}, Case{"n", 0}}) {
    TempDir dir;
    write_file(dir.file("m_ALL.txt"), one_block());
    write_file(dir.file("relspesial.txt"), broken);
    const RunResult r = run_program("kostamu", {"c", "n"},
                                    std::string(c.use_file) + "\nm\nr\n" + kPlainAnswers, dir.path);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out;
    EXPECT_NE(r.out.find("relspesial.txt - the settings file cannot be read whole: dpmt"),
              std::string::npos)
        << r.out;
    if (c.exit_code == 1) {
      EXPECT_EQ(read_file(dir.file("relspesial.txt")), broken);
      EXPECT_FALSE(path_exists(dir.file("r.txt")));
    } else {
      const std::string written = read_file(dir.file("relspesial.txt"));
      EXPECT_EQ(written.rfind("C C:\\m_ALL.txt C:\\r.txt 0 1 1 1\n" + default_potentials_line(), 0),
                0u)
          << written;
    }
  }
}
