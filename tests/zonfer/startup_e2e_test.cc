// The solver started as a user starts it: the example sample in a fresh
// directory that stands for every drive, the command line or the dialog on stdin.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/messages.h"
#include "tests/test_support.h"
#include "zonfer/entry.h"
#include "zonfer/inputfiles.h"
#include "zonfer/startup.h"

namespace {

const std::vector<std::string> kGoodArgs = {"c", "run1", "n", "n", "0", "0", "nom"};

void put_example(const TempDir& dir) {
  write_file(dir.file("ZONFINP.txt"), read_file(source_path("examples/ZONFINP.txt")));
  write_file(dir.file("ZULTEMPR.txt"), read_file(source_path("examples/ZULTEMPR.txt")));
}

std::vector<std::vector<std::string>> token_lines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream s(text);
  for (std::string line; std::getline(s, line);) {
    std::istringstream ls(line);
    std::vector<std::string> tokens;
    for (std::string w; ls >> w;) tokens.push_back(w);
    lines.push_back(tokens);
  }
  return lines;
}

std::string with_drive(const char* format, const std::string& path) {
  char buf[512];
  std::snprintf(buf, sizeof buf, format, path.c_str(), "C");
  return buf;
}

}  // namespace

TEST(ZonferStartup, CommandLineRunWritesHeadersAndOneBandLinePerTemperature) {
  TempDir dir;
  put_example(dir);
  const RunResult r = run_program("zonfer", kGoodArgs, "x", dir.path);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find(kEndOfLoopText), std::string::npos) << r.out;
  // The whole job came on the command line: no wait for a key at the end.
  EXPECT_EQ(r.out.find("Press any key"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("LET'S GO!"), std::string::npos);  // no dialog banner
  EXPECT_NE(r.out.find("                 ---------------------------->> T = 77.0000  kt="),
            std::string::npos)
      << r.out;
  ASSERT_TRUE(path_exists(dir.file("run1.txt")));
  ASSERT_TRUE(path_exists(dir.file("run1_ALL.txt")));

  const auto lines = token_lines(read_file(dir.file("run1_ALL.txt")));
  ASSERT_GE(lines.size(), 5u);
  const size_t header_sizes[] = {20, 21, 16, 19, 3};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[i].size(), header_sizes[i]) << "header line " << i + 1;
  // Line 3: the sample text, and the 300 K permittivity 20 - 9.4 xc in place of
  // the input's 20 - 9.7 xc, and nt.
  EXPECT_EQ(lines[2][0], "MCT22_n5e15");
  EXPECT_NEAR(std::stod(lines[2][4]), 20.0 - 9.4 * 0.22, 1e-9);
  EXPECT_EQ(lines[2][5], "5");

  // The band lines (18 values) come in the order of the array, whatever
  // result lines follow them.
  const double temps[] = {300, 200, 150, 100, 77};
  std::vector<double> band_T;
  for (size_t i = 5; i < lines.size(); ++i)
    if (lines[i].size() == 18) band_T.push_back(std::stod(lines[i][0]));
  ASSERT_EQ(band_T.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(band_T[i], temps[i]);
  // The permittivity printed with a temperature is the one of that temperature.
  for (size_t i = 5; i < lines.size(); ++i) {
    if (lines[i].size() == 18 && lines[i][0] == "300.0000") {
      EXPECT_NEAR(std::stod(lines[i][9]), 20.0 - 9.4 * 0.22, 1e-6);
    }
  }
}

TEST(ZonferStartup, WrongArgumentCountsPrintTheUsage) {
  const std::vector<std::vector<std::string>> counts = {
      {"c"}, {"c", "run1", "n", "n", "0", "0"}, {"c", "run1", "n", "n", "0", "0", "nom", "x"}};
  for (const auto& args : counts) {
    TempDir dir;
    put_example(dir);
    const RunResult r = run_program("zonfer", args, "", dir.path);
    EXPECT_EQ(r.exit_code, 255) << args.size();
    EXPECT_NE(r.out.find(kUsageText), std::string::npos) << r.out;
    EXPECT_FALSE(path_exists(dir.file("run1.txt")));
  }
}

TEST(ZonferStartup, EachBadArgumentEndsWithItsMessage) {
  const struct {
    int index;
    const char* value;
    const char* message;
  } cases[] = {
      {0, "cd", kBadDriveLengthMessage}, {0, "z", kBadDriveMessage},
      {1, "abcdefghijklmnopq", kBadNameLengthMessage}, {1, "../run1", kBadNameMessage},
      {2, "yn", kBadCond4LengthMessage}, {2, "q", kBadCond4Message},
      {3, "nn", kBadCond5LengthMessage}, {3, "q", kBadCond5Message},
      {6, "nomx", kBadModeLengthMessage}, {6, "abc", kBadModeMessage},
  };
  TempDir dir;
  put_example(dir);
  for (const auto& c : cases) {
    std::vector<std::string> args = kGoodArgs;
    args[c.index] = c.value;
    const RunResult r = run_program("zonfer", args, "", dir.path);
    EXPECT_EQ(r.exit_code, 255) << c.value;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.value << ": " << r.out;
  }
  EXPECT_FALSE(path_exists(dir.file("run1.txt")));
}

TEST(ZonferStartup, MissingSampleFileOnTheCommandLine) {
  TempDir dir;
  write_file(dir.file("ZULTEMPR.txt"), "1 77");
  const RunResult r = run_program("zonfer", kGoodArgs, "", dir.path);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find(with_drive(kFileMissingFormat, dir.file("ZONFINP.txt"))), std::string::npos)
      << r.out;
  EXPECT_FALSE(path_exists(dir.file("run1.txt")));
}

TEST(ZonferStartup, BadInputValuesEndBeforeAnyOutputFile) {
  const struct {
    const char* from;
    const char* to;
    int exit_code;
    const char* message;
  } cases[] = {
      {"-2.000000e+00 2.000000e-01", "-2.000000e+00 1.000000e+00", 7, kBadPriMessage},
      {"-5.000000e-02 3.000000e-02", "0.000000e+00 3.000000e-02", 6, kBadEDp10Message},
  };
  for (const auto& c : cases) {
    TempDir dir;
    put_example(dir);
    std::string text = read_file(dir.file("ZONFINP.txt"));
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.from).size(), c.to);
    write_file(dir.file("ZONFINP.txt"), text);
    const RunResult r = run_program("zonfer", kGoodArgs, "x", dir.path);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_FALSE(path_exists(dir.file("run1.txt")));
    EXPECT_FALSE(path_exists(dir.file("run1_ALL.txt")));
  }
}

TEST(ZonferStartup, UnreadableTemperatureFileNamesItAndExitsOne) {
  TempDir dir;
  put_example(dir);
  write_file(dir.file("ZULTEMPR.txt"), "3 300 200");
  const RunResult r = run_program("zonfer", kGoodArgs, "x", dir.path);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find(dir.file("ZULTEMPR.txt")), std::string::npos) << r.out;
  EXPECT_FALSE(path_exists(dir.file("run1.txt")));
}

TEST(ZonferStartup, OutputThatCannotBeWritten) {
  TempDir dir;
  put_example(dir);
  ASSERT_EQ(mkdir(dir.file("run1.txt").c_str(), 0755), 0);  // a directory holds the name
  const RunResult r = run_program("zonfer", kGoodArgs, "x", dir.path);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find(with_drive(kAccessDeniedFormat, dir.file("run1.txt"))), std::string::npos)
      << r.out;
}

// An earlier run's results stay whole when the all-data file cannot be written.
TEST(ZonferStartup, BlockedAllDataFileLeavesEarlierResultsWhole) {
  TempDir dir;
  put_example(dir);
  write_file(dir.file("run1.txt"), "results of an earlier run\n");
  ASSERT_EQ(mkdir(dir.file("run1_ALL.txt").c_str(), 0755), 0);
  const RunResult r = run_program("zonfer", kGoodArgs, "x", dir.path);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find(with_drive(kAccessDeniedFormat, dir.file("run1_ALL.txt"))),
            std::string::npos)
      << r.out;
  EXPECT_EQ(read_file(dir.file("run1.txt")), "results of an earlier run\n");
}

// A device under the results name is no file to replace: refused at once
// (a FIFO there would hold the run for ever), naming it, exit 1.
TEST(ZonferStartup, ResultsThatNeverReachTheDiskEndWithOne) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  TempDir dir;
  put_example(dir);
  write_file(dir.file("ZULTEMPR.txt"), "1 77");
  // Opens like any file, but every write fails as on a full disk.
  ASSERT_EQ(symlink("/dev/full", dir.file("run1.txt").c_str()), 0);
  const RunResult r = run_program("zonfer", kGoodArgs, "x", dir.path);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find(with_drive(kAccessDeniedFormat, dir.file("run1.txt"))), std::string::npos)
      << r.out;
  EXPECT_FALSE(path_exists(dir.file("run1_ALL.txt")));
}

TEST(ZonferStartup, DialogRepeatsTheDrivePromptAndEndsWithoutKeyWait) {
  TempDir dir;
  put_example(dir);
  const RunResult r = run_program("zonfer", {}, "cx\nc\nrun2\nn\nn\n", dir.path);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("                 Proc_eps_ = 1.11e-16\n"), std::string::npos) << r.out;
  EXPECT_EQ(count_of(r.out, kDrivePrompt), 2);
  EXPECT_NE(r.out.find(kNamePrompt), std::string::npos);
  EXPECT_NE(r.out.find(kFnhgQuestion), std::string::npos);
  EXPECT_NE(r.out.find(kFimpusQuestion), std::string::npos);
  EXPECT_EQ(r.out.find("Press any key"), std::string::npos);
  EXPECT_TRUE(path_exists(dir.file("run2.txt")));
  EXPECT_TRUE(path_exists(dir.file("run2_ALL.txt")));
}

TEST(ZonferStartup, DialogWithoutSampleFileAsksAgainUntilInputEnds) {
  TempDir dir;
  const RunResult r = run_program("zonfer", {}, "c\nd\n", dir.path);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(count_of(r.out, with_drive(kFileMissingFormat, dir.file("ZONFINP.txt"))), 1) << r.out;
  EXPECT_EQ(count_of(r.out, kDrivePrompt), 3);
}
