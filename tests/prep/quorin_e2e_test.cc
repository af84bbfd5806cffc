// quorin driven as a user drives it: answers through a pipe, all drives in a
// fresh temporary directory, the files it leaves compared with values worked
// out by hand.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "prep/messages.h"
#include "tests/test_support.h"
#include "zonfer/inputfiles.h"

namespace {

// Answers of a first run after the tab: output name, Sample, the temperature
// dialog (keyboard), no scale factors, the deep centers, composition
// and concentrations, no accuracy or matrix-element changes, then `start`.
std::string first_run(const std::string& tab_answers, const std::string& temperatures,
                      const std::string& start = "n\n", const std::string& xc = "0.2",
                      const std::string& ds = "1e15") {
  return "y\n" + tab_answers + "ZONFINP.txt\nProbe1\n" + "y\n" + temperatures + "n\n" +
         "-0.1\n0.05\n1e14\n2e14\n" + xc + "\n" + ds + "\n1e16\n0\n0\n" + "n\nn\n" + start;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

std::vector<double> numbers_of(const std::string& line) {
  std::vector<double> v;
  std::istringstream s(line);
  for (std::string w; s >> w;) v.push_back(strtod(w.c_str(), nullptr));
  return v;
}

const char kThreeTemperatures[] = "3\n300\n200\n100\n";

}  // namespace

TEST(QuorinE2E, KeyboardFirstRunWritesTheThreeFiles) {
  TempDir dir;
  const RunResult r = run_program("quorin", {"k", "e"}, first_run("npme\n", kThreeTemperatures), dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  // Batch mode: no mode or drive question, no final wait.
  EXPECT_EQ(r.out.find(kModePrompt), std::string::npos);
  EXPECT_EQ(r.out.find(kDrivePrompt), std::string::npos);
  EXPECT_EQ(r.out.find(kFinalWaitText), std::string::npos);

  EXPECT_EQ(read_file(dir.file("ZULTEMPR.txt")), "3 300.000 200.000 100.000 ");

  const std::vector<std::string> job = lines_of(read_file(dir.file("ZULJOB.txt")));
  ASSERT_EQ(job.size(), 34u);
  EXPECT_EQ(job[1], "npme                 ---tab");
  EXPECT_EQ(job[2], "ZONFINP.txt       ---output_filename");
  EXPECT_EQ(job[4], "3        ---nt_and_temperature_array---");
  EXPECT_EQ(job[5], "300.0000 200.0000 100.0000 ");
  EXPECT_EQ(job[9], "-1.000e-01 5.000e-02 1.0000e+14 2.0000e+14         ---Edp10,Eap10,Dp1,Ap1");
  EXPECT_EQ(job[10], "2.00 4.00                   ---gdp1,gap1");
  EXPECT_EQ(job[12], "1.0000e+15 1.0000e+16 0.0000e+00 0.0000e+00         ---Ds,As,Dd,Ad");
  EXPECT_EQ(job[26], "-2.0000 0.200                   ---etah,pri");

  const std::vector<std::string> inp = lines_of(read_file(dir.file("ZONFINP.txt")));
  ASSERT_EQ(inp.size(), 10u);
  EXPECT_EQ(inp[0], "npme ZONFINP.txt Probe1");
  EXPECT_EQ(inp[1],
            "2.000000e-03 2.000000e-03 3.500000e-06 3.500000e-06 1.000000e-04 3.000000e-05 "
            "2.000000e-06 2.000000e-06 -2.000000e+00 2.000000e-01 1.000000e-03 2.000000e-06");
  // Band parameters at xc = 0.2 from the default coefficients, worked by hand:
  // M = 0.2*1.1 - 5, L-M-N = 7 - 1.821*0.2, L' = 1.726*0.2 - 7, A' = 0.25*0.2 - 0.7,
  // Epcv = (8.4e-8)^2 / 3.809772e-16, Del = 1.08 - 0.19*0.2, epso = 20 - 9.7*0.2,
  // ao = 6.462 + 0.002012 + 0.00041396 - 0.00000034016 (1e-8 cm),
  // dv20 = (2 L' + M)/3 - 0.2 LMN, mhh = -1/(0.2 LMN + M + 1).
  const std::vector<double> band = numbers_of(inp[2]);
  ASSERT_EQ(band.size(), 16u);
  const double LMN = 6.6358, M = -4.78, Lp = -6.6548;
  EXPECT_NEAR(band[0], 0.2, 1e-12);
  EXPECT_NEAR(band[1], 7.056e-15 / 3.809772e-16, 1e-8);
  EXPECT_NEAR(band[3], M, 1e-12);
  EXPECT_NEAR(band[4], LMN, 1e-12);
  EXPECT_NEAR(band[5], Lp, 1e-12);
  EXPECT_NEAR(band[6], 1.042, 1e-12);
  EXPECT_NEAR(band[7], 6.46442561984e-8, 1e-17);
  EXPECT_NEAR(band[9], 18.06, 1e-12);
  EXPECT_NEAR(band[10], (2 * Lp + M) / 3 - 0.2 * LMN, 1e-9);
  EXPECT_NEAR(band[15], -0.65, 1e-12);
  EXPECT_NE(inp[2].find(" -4.780000e+00 6.635800e+00 "), std::string::npos);
  const std::vector<double> line6 = numbers_of(inp[5]);
  EXPECT_NEAR(line6[0], 0.40769, 5e-6);
  EXPECT_NEAR(line6[0], -1 / (0.2 * LMN + M + 1), 5e-7);
  // Line 6 takes Dd before As.
  EXPECT_NE(inp[5].find(" 1.000000e+15 0.000000e+00 1.000000e+16 0.000000e+00 1.000000e+14 "
                        "2.000000e+14 -1.000000e-01 5.000000e-02"),
            std::string::npos);
  EXPECT_EQ(inp[8], "0");
  EXPECT_EQ(inp[9], "0.002500 0.002500 0.000250");
}

TEST(QuorinE2E, FileModeReproducesTheSolverInputOfTheFirstRun) {
  TempDir dir;
  // Values with more digits than the job file keeps: xc, Ds, etah and a fraction.
  const std::string start =
      "y\n4.5e-6\n650\n-2.123456\n0.3\n0.123456\n0\n0\n0\n0.5\n0\n0\n0\n0.1\n0.2\n1\n0.002\n0.002\n"
      "2e-4\n";
  const std::string temps = "13\n300\n280\n260\n240\n220\n200\n180\n160\n140\n120\n100\n80\n77.5\n";
  const RunResult first =
      run_program("quorin", {"k", "e"}, first_run("npme\n", temps, start, "0.2234567", "1.234567e15"),
                  dir.path);
  ASSERT_EQ(first.exit_code, 0) << first.out;
  const std::string keyboard_inp = read_file(dir.file("ZONFINP.txt"));
  write_file(dir.file("ZONFINP.txt"), "");

  // Quiet, the batch run prints one line, what it wrote where.
  const RunResult quiet = run_program("quorin", {"-q", "f", "e"}, "", dir.path);
  ASSERT_EQ(quiet.exit_code, 0) << quiet.out;
  EXPECT_EQ(quiet.out, "quorin: " + dir.file("ZONFINP.txt") + " written\n");
  write_file(dir.file("ZONFINP.txt"), "");

  const RunResult again = run_program("quorin", {"f", "e"}, "", dir.path);
  ASSERT_EQ(again.exit_code, 0) << again.out;
  EXPECT_NE(again.out.find("Data have been read from file"), std::string::npos);
  EXPECT_EQ(read_file(dir.file("ZULTEMPR.txt")),
            "13 300.0000 280.0000 260.0000 240.0000 220.0000 200.0000 \n"
            "180.0000 160.0000 140.0000 120.0000 100.0000 80.0000 \n77.5000 ");

  const std::vector<std::string> a = lines_of(keyboard_inp), b = lines_of(read_file(dir.file("ZONFINP.txt")));
  ASSERT_EQ(a.size(), 10u);
  ASSERT_EQ(b.size(), 10u);
  EXPECT_EQ(a[0], b[0]);
  for (size_t i = 1; i < 10; ++i) {
    const std::vector<double> x = numbers_of(a[i]), y = numbers_of(b[i]);
    ASSERT_EQ(x.size(), y.size()) << "line " << i + 1;
    for (size_t j = 0; j < x.size(); ++j) {
      // Five significant digits or four decimals, whichever is looser.
      EXPECT_NEAR(x[j], y[j], 5e-5 * std::fabs(x[j]) + 5e-5) << "line " << i + 1 << " value " << j + 1;
    }
  }
}

TEST(QuorinE2E, TheSolverReadsWhatQuorinWrote) {
  TempDir dir;
  const RunResult r = run_program("quorin", {"k", "e"}, first_run("ldio\n", kThreeTemperatures), dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  SampleParams p;
  TempArray t;
  std::string why;
  ASSERT_EQ(read_input_files(dir.file("ZONFINP.txt"), dir.file("ZULTEMPR.txt"), p, t, &why),
            InputStatus::ok)
      << why;
  EXPECT_EQ(p.tab, "ldio");
  EXPECT_EQ(p.Sample, "Probe1");
  EXPECT_EQ(t.nt, 3);
  EXPECT_EQ(t.T[2], 100.0);
  EXPECT_EQ(p.eDp10, -0.1);
  EXPECT_EQ(p.As, 1e16);
  EXPECT_NEAR(p.M, -4.78, 1e-12);
}

TEST(QuorinE2E, CommandLineErrorsEndWithMinusOne) {
  struct Case { std::vector<std::string> args; const char* message; };
  const Case cases[] = {
      {{"kk", "e"}, kArgLengthText},
      {{"x", "e"}, kArgModeText},
      {{"k", "g"}, kArgDriveText},
      {{"k"}, kUsageText},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const RunResult r = run_program("quorin", c.args, "", dir.path);
    EXPECT_EQ(r.exit_code, 255) << c.args[0];
    EXPECT_EQ(r.out, c.message) << c.args[0];
  }
}

TEST(QuorinE2E, NoToTheFirstRunQuestionWritesNothing) {
  TempDir dir;
  RunResult r = run_program("quorin", {"k", "e"}, "n\n", dir.path);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("ZULJOB.txt - file does not exist on drive E:!"), std::string::npos) << r.out;

  // With a job file of an earlier run it is read and checked, and still nothing is written.
  ASSERT_EQ(run_program("quorin", {"k", "e"}, first_run("npme\n", kThreeTemperatures), dir.path).exit_code, 0);
  write_file(dir.file("ZONFINP.txt"), "old");
  write_file(dir.file("ZULTEMPR.txt"), "old");
  r = run_program("quorin", {"k", "e"}, "n\n", dir.path);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("Data have been read from file"), std::string::npos);
  EXPECT_EQ(read_file(dir.file("ZONFINP.txt")), "old");
  EXPECT_EQ(read_file(dir.file("ZULTEMPR.txt")), "old");
}

TEST(QuorinE2E, TabIsCaseSensitiveAndOverlongAnswersAreAskedAgain) {
  TempDir dir;
  // "yes" to the first-run question, two wrong tabs, an overlong and a not plain output
  // name, a 31-character Sample and one holding an escape character, each followed in the
  // end by a good answer.
  std::string text = "yes\n" + first_run("NPME\nnpmee\nnpme\nE:\\A_VERY_LONG_NAME.txt\nsub/ZONF.txt\n",
                                           kThreeTemperatures);
  text.replace(text.find("Probe1\n"), 7, std::string(31, 's') + "\nPro\x1b[2Jbe\nProbe1\n");
  const RunResult r = run_program("quorin", {"k", "e"}, text, dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, kOneCharacterText), 1);
  EXPECT_EQ(count_of(r.out, kTabWrongText), 1);
  EXPECT_EQ(count_of(r.out, "Too long: at most 4 characters"), 1);
  EXPECT_EQ(count_of(r.out, "Too long: at most 15 characters"), 1);
  EXPECT_EQ(count_of(r.out, kBadOutputNameText), 1);
  EXPECT_EQ(count_of(r.out, "Too long: at most 30 characters"), 1);
  EXPECT_EQ(count_of(r.out, kSampleControlText), 1);
  EXPECT_EQ(lines_of(read_file(dir.file("ZONFINP.txt")))[0], "npme ZONFINP.txt Probe1");
}

TEST(QuorinE2E, PriOutsideTheOpenUnitIntervalIsAskedAgain) {
  TempDir dir;
  const std::string start =
      "y\n3.5e-6\n700\n-2\n1.0\n0.0\n0.25\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0.0025\n0.0025\n2.5e-4\n";
  const RunResult r = run_program("quorin", {"k", "e"}, first_run("npme\n", kThreeTemperatures, start), dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, kPriRangeText), 2);
  EXPECT_EQ(lines_of(read_file(dir.file("ZULJOB.txt")))[26], "-2.0000 0.250                   ---etah,pri");
}

TEST(QuorinE2E, NegativeTemperatureStartsTheArrayAgain) {
  TempDir dir;
  const RunResult r = run_program("quorin", {"k", "e"},
                                  first_run("npme\n", "3\n300\n250\n-1\n250\n200\n4.2\n"), dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, kTemperatureValuesText), 2);
  EXPECT_EQ(read_file(dir.file("ZULTEMPR.txt")), "3 250.000 200.000 4.200 ");
}

TEST(QuorinE2E, BadJobFilesEndWithTheirCodes) {
  TempDir dir;
  ASSERT_EQ(run_program("quorin", {"k", "e"}, first_run("npme\n", kThreeTemperatures), dir.path).exit_code, 0);
  const std::string job = read_file(dir.file("ZULJOB.txt"));
  write_file(dir.file("ZONFINP.txt"), "old");

  std::string bad_pri = job;
  bad_pri.replace(bad_pri.find("-2.0000 0.200"), 13, "-2.0000 1.000");
  write_file(dir.file("ZULJOB.txt"), bad_pri);
  RunResult r = run_program("quorin", {"f", "e"}, "", dir.path);
  EXPECT_EQ(r.exit_code, 7) << r.out;
  EXPECT_NE(r.out.find(kBadPriMessage), std::string::npos);

  write_file(dir.file("ZULJOB.txt"), job.substr(0, job.find("---rels")));
  r = run_program("quorin", {"f", "e"}, "", dir.path);
  EXPECT_EQ(r.exit_code, 11) << r.out;
  EXPECT_NE(r.out.find("Error at data reading from file"), std::string::npos);
  EXPECT_EQ(r.out.find("successfully!"), std::string::npos) << "one read, one verdict";

  std::string letters = job;
  letters.replace(letters.find("1.0000e+15"), 10, "1.0000e+1x");
  write_file(dir.file("ZULJOB.txt"), letters);
  r = run_program("quorin", {"f", "e"}, "", dir.path);
  EXPECT_EQ(r.exit_code, 11) << r.out;

  EXPECT_EQ(read_file(dir.file("ZONFINP.txt")), "old");
}

TEST(QuorinE2E, MissingFilesInBatchFileMode) {
  TempDir dir;
  RunResult r = run_program("quorin", {"f", "c"}, "", dir.path);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("ZULJOB.txt - file does not exist on drive C:!"), std::string::npos) << r.out;

  // The job file alone is enough: the temperature file is written from its
  // temperatures, as in a new directory.
  ASSERT_EQ(run_program("quorin", {"k", "c"}, first_run("npme\n", kThreeTemperatures), dir.path).exit_code, 0);
  const std::string temperatures = read_file(dir.file("ZULTEMPR.txt"));
  std::remove(dir.file("ZULTEMPR.txt").c_str());
  std::remove(dir.file("ZONFINP.txt").c_str());
  r = run_program("quorin", {"f", "c"}, "", dir.path);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out.find("Press any key"), std::string::npos) << "a batch run does not wait";
  ASSERT_TRUE(path_exists(dir.file("ZULTEMPR.txt")));
  ASSERT_TRUE(path_exists(dir.file("ZONFINP.txt")));
  EXPECT_EQ(read_file(dir.file("ZULTEMPR.txt")).substr(0, 2), temperatures.substr(0, 2))
      << "the count of the job's temperatures";
}

TEST(QuorinE2E, AFullDiskIsReportedNotTakenForSuccess) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  TempDir dir;
  ASSERT_EQ(run_program("quorin", {"k", "e"}, first_run("npme\n", kThreeTemperatures), dir.path).exit_code, 0);
  // Every write to the sample file fails as on a full disk.
  std::remove(dir.file("ZONFINP.txt").c_str());
  ASSERT_EQ(symlink("/dev/full", dir.file("ZONFINP.txt").c_str()), 0);
  const RunResult r = run_program("quorin", {"f", "e"}, "", dir.path);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("ZONFINP.txt - cannot be written (drive E:)!"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Data have been write"), std::string::npos) << r.out;
}

TEST(QuorinE2E, InteractiveRunAsksModeAndDriveAndWaitsAtTheEnd) {
  TempDir dir;
  ASSERT_EQ(run_program("quorin", {"k", "b"}, first_run("npme\n", kThreeTemperatures), dir.path).exit_code, 0);
  const RunResult r = run_program("quorin", {}, "q\nf\nb c\nb\n\n", dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, kModePrompt), 2);
  EXPECT_EQ(count_of(r.out, kDrivePrompt), 2);
  EXPECT_NE(r.out.find(kFinalWaitText), std::string::npos);
}

TEST(QuorinE2E, EndOfInputInADialogEndsWithOne) {
  TempDir dir;
  const std::string cut = first_run("npme\n", kThreeTemperatures).substr(0, 40);
  const RunResult r = run_program("quorin", {"k", "e"}, cut, dir.path);
  EXPECT_EQ(r.exit_code, 1) << r.out;
}

TEST(QuorinE2E, DecliningBothWaysOfEnteringTemperaturesEndsWithZero) {
  TempDir dir;
  const RunResult r = run_program("quorin", {"k", "e"}, "y\nnpme\nZONFINP.txt\nProbe1\nn\nn\n", dir.path);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("ZULTEMPR.txt - file does not exist on drive E:!"), std::string::npos);
  EXPECT_EQ(read_file(dir.file("ZONFINP.txt")), "");
}

TEST(QuorinE2E, TemperaturesFromTheFileOfAnEarlierRun) {
  TempDir dir;
  // Six values a line, as a file-mode run leaves it.
  write_file(dir.file("ZULTEMPR.txt"), "7 300.0000 250.0000 200.0000 150.0000 100.0000 77.0000 \n4.2000 ");
  std::string text = first_run("npme\n", "");
  text.replace(text.find("Probe1\ny\n"), 9, "Probe1\nn\n");
  const RunResult r = run_program("quorin", {"k", "e"}, text, dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("Temperature array has been read from file"), std::string::npos);
  const std::vector<std::string> job = lines_of(read_file(dir.file("ZULJOB.txt")));
  EXPECT_EQ(job[4], "7        ---nt_and_temperature_array---");
  EXPECT_EQ(job[5], "300.0000 250.0000 200.0000 150.0000 100.0000 77.0000 ");
  EXPECT_EQ(job[6], "4.2000 ");
}

// A job file whose temperatures or values the solver would refuse prepares no
// run: exit 11 with the reason, and the solver input stays as it was.
TEST(QuorinE2E, JobFilesTheSolverWouldRefuseEndWithEleven) {
  TempDir dir;
  ASSERT_EQ(run_program("quorin", {"k", "e"}, first_run("npme\n", kThreeTemperatures), dir.path).exit_code, 0);
  const std::string job = read_file(dir.file("ZULJOB.txt"));
  write_file(dir.file("ZONFINP.txt"), "old sample");
  write_file(dir.file("ZULTEMPR.txt"), "1 77.000 ");
  const struct {
    const char* what;
    const char* from;
    const char* to;
    const char* reason;
  } cases[] = {
      {"rising temperatures", "200.0000", "400.0000", "temperature 2 of 3 (400 K)"},
      {"a temperature of 0 K", "100.0000", "0.0000",
       "temperature 3 of 3: T = 0 K lies outside [1, 1000] K"},
      {"above 1000 K", "300.0000", "3000.0000", "temperature 1 of 3: T = 3000 K lies outside"},
      {"an all-data file as output", "ZONFINP.txt   ", "m_ALL.txt     ", "output_filename 'm_ALL.txt'"},
      {"composition above 1", "0.200000 ", "1.200000 ", "xc = 1.2 lies outside [0, 1]"},
      // The matrix element is named itself, not through the Kane energy it gives.
      {"a matrix element of 0", "8.400e-08 ", "0.000e+00 ", "Pkane = 0 lies outside (0, 1e-06]"},
      {"a matrix element too large", "8.400e-08 ", "2.000e-06 ",
       "Pkane = 2e-06 lies outside (0, 1e-06]"},
      {"a remote-band coefficient", "7.00000 1.82100", "70.00000 1.82100", "LMN = 69.6358 lies outside"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bad = job;
    const size_t at = bad.find(c.from);
    ASSERT_NE(at, std::string::npos);
    bad.replace(at, std::string(c.from).size(), c.to);
    write_file(dir.file("ZULJOB.txt"), bad);
    const RunResult r = run_program("quorin", {"f", "e"}, "", dir.path);
    EXPECT_EQ(r.exit_code, 11) << r.out;
    EXPECT_NE(r.out.find(c.reason), std::string::npos) << r.out;
    EXPECT_EQ(read_file(dir.file("ZONFINP.txt")), "old sample");
    EXPECT_EQ(read_file(dir.file("ZULTEMPR.txt")), "1 77.000 ");
    EXPECT_EQ(read_file(dir.file("m_ALL.txt")), "");
  }
}

// A temperature the solver would refuse is asked for again in the dialog: 0,
// below the coldest the model computes, above 1000 K, or not below the value
// before it.
TEST(QuorinE2E, TemperaturesTheSolverWouldRefuseAreAskedAgain) {
  TempDir dir;
  const RunResult r = run_program(
      "quorin", {"k", "e"}, first_run("npme\n", "3\n300\n300\n0\n1200\n200\n250\n0.5\n100\n"), dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, kTemperatureAgainText), 5) << r.out;
  EXPECT_NE(r.out.find("T = 0.5 K lies outside [1, 1000] K"), std::string::npos) << r.out;
  EXPECT_EQ(read_file(dir.file("ZULTEMPR.txt")), "3 300.000 200.000 100.000 ");
}

// The temperature file is written once the whole array is in: a dialog cut
// short in the middle of it leaves the file of the earlier run whole.
TEST(QuorinE2E, ADialogCutShortLeavesTheEarlierTemperatureFile) {
  TempDir dir;
  write_file(dir.file("ZULTEMPR.txt"), "2 300.000 77.000 ");
  const std::string text = first_run("npme\n", kThreeTemperatures);
  const RunResult r =
      run_program("quorin", {"k", "e"}, text.substr(0, text.find("200\n")), dir.path);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_EQ(read_file(dir.file("ZULTEMPR.txt")), "2 300.000 77.000 ");
}

// A value the solver would refuse is named with its range in the dialog and
// asked for again: a composition above 1, negative donors.
TEST(QuorinE2E, ValuesOutsideThePhysicalDomainAreAskedAgain) {
  TempDir dir;
  std::string text = first_run("npme\n", kThreeTemperatures);
  text.replace(text.find("0.2\n1e15\n"), 9, "1.5\n0.2\n-1e15\n1e15\n");
  const RunResult r = run_program("quorin", {"k", "e"}, text, dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("xc = 1.5 lies outside [0, 1]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Ds = -1e+15 lies outside [0, 1e+21]"), std::string::npos) << r.out;
  const std::vector<std::string> sample = lines_of(read_file(dir.file("ZONFINP.txt")));
  ASSERT_EQ(sample.size(), 10u);
  EXPECT_EQ(numbers_of(sample[2])[0], 0.2);
  EXPECT_EQ(numbers_of(sample[5])[1], 1e15);
}

// The matrix element is asked for again when it lies outside its range, and
// the eight remote-band coefficients when a band parameter they give does.
TEST(QuorinE2E, KaneInputsOutsideThePhysicalDomainAreAskedAgain) {
  TempDir dir;
  const std::string usual = "1.1\n5\n7\n1.821\n0.25\n0.7\n1.726\n7\n";
  std::string text = first_run("npme\n", kThreeTemperatures);
  const size_t at = text.find("0\n0\nn\nn\n");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 8,
               "0\n0\nn\ny\n-8.4e-8\n2e-6\n9e-8\n1.1\n5\n70\n1.821\n0.25\n0.7\n1.726\n7\n" + usual);
  const RunResult r = run_program("quorin", {"k", "e"}, text, dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("Pkane = -8.4e-08 lies outside (0, 1e-06]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Pkane = 2e-06 lies outside (0, 1e-06]"), std::string::npos) << r.out;
  // LMN = yaya1 - yaya2 xc = 70 - 1.821*0.2.
  EXPECT_NE(r.out.find("LMN = 69.6358 lies outside [-50, 50]"), std::string::npos) << r.out;
  const std::vector<std::string> sample = lines_of(read_file(dir.file("ZONFINP.txt")));
  ASSERT_EQ(sample.size(), 10u);
  EXPECT_EQ(numbers_of(sample[2])[2], 9e-8);
  EXPECT_NEAR(numbers_of(sample[2])[4], 7.0 - 1.821 * 0.2, 1e-5);
}

// The file of an earlier run with an array the solver would refuse is not
// taken: the fault is named and the array is typed instead.
TEST(QuorinE2E, AnEarlierTemperatureFileTheSolverWouldRefuseIsNotTaken) {
  TempDir dir;
  write_file(dir.file("ZULTEMPR.txt"), "2 77.000 300.000 ");
  std::string text = first_run("npme\n", kThreeTemperatures);
  text.replace(text.find("Probe1\ny\n"), 9, "Probe1\nn\ny\n");
  const RunResult r = run_program("quorin", {"k", "e"}, text, dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find(str_printf(kTemperatureOrderFormat, 300.0)), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Temperature array has been read from file"), std::string::npos);
  EXPECT_EQ(read_file(dir.file("ZULTEMPR.txt")), "3 300.000 200.000 100.000 ");
}
