// The first stretch of a sample's road: quorin writes the solver input, zonfer
// computes on it. Both programs run as built, on one drive that is a fresh
// temporary directory; the files zonfer leaves must carry what was given to
// quorin (through the job file or typed at its dialog) and the values quorin
// derives from it.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "common/text.h"
#include "tests/test_support.h"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Replaces the one occurrence of `from`; fails the test when it is missing.
void replace_once(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// The solver run of the road, as the example script does it: drive C, output
// name m, no plots. Returns the results file and checks the all-data file: five
// header lines and ten lines per temperature.
std::string run_solver(const TempDir& dir, int nt) {
  const RunResult r = run_program("zonfer", {"c", "m", "n", "n", "0", "0", "nom"}, "", dir.path);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(lines_of(read_file(dir.file("m_ALL.txt"))).size(), static_cast<size_t>(5 + 10 * nt));
  return cp1251_to_utf8(read_file(dir.file("m.txt")));
}

// Table rows of a results file: the lines that start with a temperature.
std::vector<std::string> temperatures_of_rows(const std::string& results) {
  std::vector<std::string> t;
  for (const std::string& line : lines_of(results)) {
    double T = 0;
    char semicolon = 0;
    if (std::sscanf(line.c_str(), "%lf%c", &T, &semicolon) == 2 && semicolon == ';')
      t.push_back(line.substr(0, line.find(';')));
  }
  return t;
}

// Echoes of the derived band values of Cd0.22Hg0.78Te with the default Kane
// coefficients, worked by hand: Epcv = (8.4e-8)^2 / 3.809772e-16 = 18.5208 eV;
// M = 0.22*1.1 - 5 = -4.758, L-M-N = 7 - 1.821*0.22 = 6.59938, so
// mhh = -1/(0.2*6.59938 - 4.758 + 1) = 0.410151; the solver replaces the
// permittivity by its 300 K value 20 - 9.4*0.22 = 17.932.
const char* const kDerivedEchoes[] = {"xc=0.2200;", "Epcv=18.52;", "M=-4.8;", "mhh=0.4102;",
                                      "epso300К=17.932;"};

}  // namespace

TEST(QuorinZonferE2E, SolverRunsOnTheInputWrittenFromTheExampleJobFile) {
  TempDir dir;
  // The bundled job file, cut down to two temperatures and with a smearing
  // limit that no gk reaches, as a user would edit it.
  std::string job = read_file(source_path("examples/ZULJOB.txt"));
  replace_once(job,
               "6        ---nt_and_temperature_array---\n"
               "300.0000 250.0000 200.0000 150.0000 100.0000 77.0000 \n",
               "2        ---nt_and_temperature_array---\n77.0000 20.0000 \n");
  replace_once(job, "2.500000e-03         ---gDEF_gk_limit",
               "1.000000e+06         ---gDEF_gk_limit");
  write_file(dir.file("ZULJOB.txt"), job);
  // File mode needs a temperature file to be present, and then rewrites it.
  write_file(dir.file("ZULTEMPR.txt"), read_file(source_path("examples/ZULTEMPR.txt")));

  const RunResult q = run_program("quorin", {"f", "c"}, "", dir.path);
  ASSERT_EQ(q.exit_code, 0) << q.out;
  EXPECT_EQ(read_file(dir.file("ZULTEMPR.txt")), "2 77.0000 20.0000 ");

  const std::string results = run_solver(dir, 2);
  for (const char* echo : kDerivedEchoes) EXPECT_TRUE(contains(results, echo)) << echo;
  EXPECT_TRUE(contains(results, "Ds=1.00000e+15;")) << results;
  EXPECT_TRUE(contains(results, "Ad=5.00000e+14;"));
  EXPECT_TRUE(contains(results, "Sample=MCT_x022;;;"));
  EXPECT_TRUE(contains(results, "Tab=npme;;;"));
  EXPECT_TRUE(contains(results, "gDEF_gk_limit=1e+06;"));
  EXPECT_EQ(temperatures_of_rows(results), (std::vector<std::string>{"77.0000", "20.0000"}));
}

TEST(QuorinZonferE2E, SolverRunsOnTheInputOfAKeyboardFirstRun) {
  TempDir dir;
  // quorin started without arguments, answered line by line as at the terminal.
  const std::string answers =
      "k\n"                                // keyboard mode
      "c\n"                                // drive
      "y\n"                                // first run for the sample
      "ldio\n"                             // table
      "C:\\ZONFINP.txt\n"                  // output file, as the prompt suggests
      "MCT_keyboard\n"                     // sample
      "y\n2\n77\n20\n"                     // temperatures from the keyboard
      "n\n"                                // scale factors as they are
      "-0.05\n0.03\n1e13\n1e13\n"          // deep donor and acceptor
      "0.22\n1e15\n2e14\n0\n5e14\n"        // xc, Ds, As, Dd, Ad
      "n\n"                                // accuracy as it is
      "n\n"                                // matrix elements as they are
      "y\n3.5e-6\n700\n-2\n0.2\n"          // rdeb, tim, etah, pri
      "0.1\n0\n0.1\n0\n0\n0\n0.1\n0.1\n"   // sds1 ... sad2
      "0.1\n0.1\n0\n"                      // sec, shv, ib_spin
      "1e6\n0.0025\n2.5e-4\n"              // no smearing
      "\n";                                // the final key
  const RunResult q = run_program("quorin", {}, answers, dir.path);
  ASSERT_EQ(q.exit_code, 0) << q.out;
  EXPECT_EQ(read_file(dir.file("ZULTEMPR.txt")), "2 77.000 20.000 ");
  EXPECT_EQ(lines_of(read_file(dir.file("ZONFINP.txt")))[0], "ldio ZONFINP.txt MCT_keyboard");

  const std::string results = run_solver(dir, 2);
  for (const char* echo : kDerivedEchoes) EXPECT_TRUE(contains(results, echo)) << echo;
  EXPECT_TRUE(contains(results, "Ds=1.00000e+15;")) << results;
  EXPECT_TRUE(contains(results, "As=2.00000e+14;"));
  EXPECT_TRUE(contains(results, "Ad=5.00000e+14;"));
  EXPECT_TRUE(contains(results, "Sample=MCT_keyboard;;;"));
  EXPECT_TRUE(contains(results, "Tab=ldio;;;"));
  EXPECT_TRUE(contains(results, "sDs1=0.100;"));
  EXPECT_TRUE(contains(results, "gDEF_gk_limit=1e+06;"));
  EXPECT_TRUE(contains(results, "  T,K;zld,cm;pDp1,cm-3;"));
  EXPECT_EQ(temperatures_of_rows(results), (std::vector<std::string>{"77.0000", "20.0000"}));
}
