// The scattering-settings dialog read from memory streams: repeat rules,
// whole-word answers, name limits and the end of input.

#include "common/scatter_dialog.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "common/dialog.h"
#include "common/messages.h"
#include "common/text.h"
#include "tests/test_support.h"

namespace {

// The answers of a dialog as a stream.
struct Answers {
  std::string text;
  FILE* f;
  explicit Answers(const std::string& s) : text(s) { f = fmemopen(&text[0], text.size(), "r"); }
  ~Answers() { fclose(f); }
};

// Every drive letter names one fresh directory.
struct Drives {
  TempDir dir;
  Drives() {
    for (char c = 'A'; c <= 'F'; ++c) setenv((std::string("MCT_DRIVE_") + c).c_str(), dir.path.c_str(), 1);
  }
};

}  // namespace

TEST(ScatterDialog, NumbersAskedAgainAndYesOnlyForAWholeY) {
  struct Case {
    const char* answers;
    int jibc, jdsas;
    double dpct, d0mth;
  };
  const double dpct = kDefaultConstants.dpct, d0mth = kDefaultConstants.d0mth;
  const Case kCases[] = {
      // A word that is no number is dropped and jibc asked again, as is 2, which
      // is no switch value; "yes" is no "y".
      {"abc 2 1\nyes\nyes\n", 1, 1, dpct, d0mth},
      // Lower-case "y" opens both groups of questions.
      {"0\ny\n0\n1\n1\ny\n5 3 3.5 3.5 1.6 21 19 25 x 24\n", 0, 0, 5.0, 24.0},
      // "N": the default profile's potentials are set again over earlier answers.
      {"1\nN\nn\n", 1, 1, dpct, d0mth},
  };
  for (const Case& c : kCases) {
    ScatterSettings s;
    s.dpct = 9.0;
    s.d0mth = 9.0;
    Answers in(c.answers);
    testing::internal::CaptureStdout();
    ask_scatter_switches(in.f, s);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(s.jibc, c.jibc) << c.answers;
    EXPECT_EQ(s.jdsas, c.jdsas) << c.answers;
    EXPECT_EQ(s.dpct, c.dpct) << c.answers;
    EXPECT_EQ(s.d0mth, c.d0mth) << c.answers;
  }
}

TEST(ScatterDialog, ModeWordsUpperCasedAndAskedUntilValid) {
  struct Case {
    const char* answers;
    const char* phbo;
    double k12B0_;
    const char* tab;
    int k12_prompts;
  };
  const Case kCases[] = {
      {"1e-6\nb+ph\n0.0001\ntotl\n", "B+PH", 1e-4, "TOTL", 1},
      // "B+PHX" is no keyword, whole words only; k12B0_ must lie in (0, 0.01):
      // 0.01, 0, a negative value and a word are all refused.
      {"1e-6\nB+PHX born\n0.01 0 -1e-4 abc 2e-3\nxyz Fluc\n", "BORN", 2e-3, "FLUC", 5},
  };
  for (const Case& c : kCases) {
    ScatterSettings s;
    Answers in(c.answers);
    testing::internal::CaptureStdout();
    ask_scatter_mode(in.f, s);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(s.phbo, c.phbo);
    EXPECT_EQ(s.k12B0_, c.k12B0_);
    EXPECT_EQ(s.tab, c.tab);
    EXPECT_EQ(count_of(out, kScatterK12B0Prompt), c.k12_prompts) << c.answers;
  }
}

TEST(ScatterDialog, EndOfInputEndsTheProgramWithCode1) {
  testing::internal::CaptureStdout();
  const Stop stop = stopped_by([] {
    ScatterSettings s;
    Answers in("1e-6\nb+ph\n0.05\n");
    ask_scatter_mode(in.f, s);
  });
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(stop.code, 1);
  EXPECT_EQ(stop.message, kEndOfInputMessage);
}

TEST(ScatterDialog, NamesWithinTheirLimitsAndTheInputFileReadable) {
  Drives d;
  write_file(d.dir.file("m_ALL.txt"), "data");
  ASSERT_EQ(mkdir(d.dir.file("dir_ALL.txt").c_str(), 0755), 0);
  // Input: "none" has no file and "dir" is a directory (both: message, drive
  // again); 17 characters are too many, 16 are not; output: 19 characters are
  // too many, ".hidden" is no plain name, "m_ALL" would overwrite the input,
  // "zultempr" the solver's temperatures and "run2_ALL" another run's
  // all-data file; 18 characters are taken.
  const std::string answers =
      "c\nnone\nd\ndir\nc\nabcdefghijklmnopq\nm\n"
      "abcdefghijklmnopqrs\n.hidden\nm_ALL\nzultempr\nrun2_ALL\nabcdefghijklmnopqr\n";
  ScatterSettings s;
  Answers in(answers);
  testing::internal::CaptureStdout();
  ask_scatter_files(in.f, "input? ", SuiteProgram::xsecfit, s);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(s.drive, 'C');
  EXPECT_EQ(s.in_path, d.dir.file("m_ALL.txt"));
  EXPECT_EQ(s.out_path, d.dir.file("abcdefghijklmnopqr.txt"));
  EXPECT_EQ(count_of(out, kInputDrivePrompt), 3);
  EXPECT_EQ(
      count_of(out, str_printf(kFileMissingFormat, d.dir.file("none_ALL.txt").c_str(), "C")), 1);
  EXPECT_EQ(
      count_of(out, str_printf(kFileMissingFormat, d.dir.file("dir_ALL.txt").c_str(), "D")), 1);
  EXPECT_EQ(count_of(out, str_printf(kNameTooLongFormat, 16)), 1);
  EXPECT_EQ(count_of(out, str_printf(kNameTooLongFormat, 18)), 1);
  EXPECT_EQ(count_of(out, kPlainNameText), 1);
  EXPECT_EQ(count_of(out, kSameAsInputText), 1);
  EXPECT_EQ(count_of(out, "zultempr.txt cannot be the results file"), 1);
  EXPECT_EQ(count_of(out, "run2_ALL.txt cannot be the results file"), 1);
}

// Names with a blank are asked again, and so are the solver's own table of
// the chosen sample (m.txt beside m_ALL.txt) and the results file named in
// relspesial.txt, which the kinetic program would write next time.
TEST(ScatterDialog, ResultsNameOfAnotherProgramOrWithABlankIsAskedAgain) {
  Drives d;
  write_file(d.dir.file("m_ALL.txt"), "data");
  write_file(d.dir.file("relspesial.txt"), "C C:\\m_ALL.txt C:\\Kin.txt 0 1 1 1\n");
  const std::string answers = "c\nm\nm\nM\nkin\nt a u\na:b\ntau\n";
  ScatterSettings s;
  Answers in(answers);
  testing::internal::CaptureStdout();
  ask_scatter_files(in.f, "input? ", SuiteProgram::taucalc, s);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(s.out_path, d.dir.file("tau.txt"));
  EXPECT_EQ(count_of(out, kSolverTableText), 2);
  EXPECT_EQ(count_of(out, kKineticResultsText), 1);
  EXPECT_EQ(count_of(out, kNameWithBlankText), 1);
  EXPECT_EQ(count_of(out, kPlainNameText), 1);
}

TEST(ScatterDialog, MechanismLineOfEveryWord) {
  struct Case {
    const char* tab;
    int band_flag;
    const char* line;
  };
  const Case kCases[] = {
      {"TOTL", 0, kMechanismCommon}, {"TOTL", 2, kMechanismCommon}, {"NEUT", 1, kMechanismNeut},
      {"CHAC", 3, kMechanismChac},   {"PIEZ", 0, kMechanismPiez},   {"ACOU", 0, kMechanismAcou},
      {"DISO", 2, kMechanismDiso},   {"FLUC", 0, kMechanismFluc},   {"FLUC", 1, kMechanismNoFluc},
      {"FLUC", 2, ""},               {"FLUC", 3, ""},               {"NPOL", 0, kMechanismNpol},
      {"POLR", 3, kMechanismPolr},
  };
  for (const Case& c : kCases)
    EXPECT_STREQ(mechanism_line(c.tab, c.band_flag), c.line) << c.tab << " " << c.band_flag;
}
