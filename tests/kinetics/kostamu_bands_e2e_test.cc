// kostamu on the bundled example, the road a user takes: quorin and zonfer
// make the all-data file once, then each test runs kostamu in mode Y from a
// settings file in a fresh directory and reads the tables it leaves.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/messages.h"
#include "common/text.h"
#include "kinetics/kin_messages_bands.h"
#include "tests/test_support.h"

namespace {

const std::string& example_alldata() {
  static const std::string text = [] {
    TempDir dir;
    write_file(dir.file("ZULJOB.txt"), read_file(source_path("examples/ZULJOB.txt")));
    write_file(dir.file("ZULTEMPR.txt"), read_file(source_path("examples/ZULTEMPR.txt")));
    run_program("quorin", {"f", "c"}, "", dir.path);
    run_program("zonfer", {"c", "m", "n", "n", "0", "0", "nom"}, "", dir.path);
    return read_file(dir.file("m_ALL.txt"));
  }();
  return text;
}

// Settings of a run on m_ALL.txt into r.txt: the mobility table on, the sign
// factor as given.
std::string settings(double sign_factor) {
  return std::string("C C:\\m_ALL.txt C:\\r.txt 0 1 1 1\n") +
         "4.00 3.00 3.50 3.50 1.60 21.00 19.00 25.00 22.00\n" +
         "244.60 198.50 0.010 1.00e-06 B+PH TOTL 1.00 1 1.000e-04\n" +
         "0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 1 " +
         (sign_factor < 0 ? "-1.0" : "1.0") + "\n";
}

void prepare(const TempDir& dir, double sign_factor) {
  write_file(dir.file("m_ALL.txt"), example_alldata());
  write_file(dir.file("relspesial.txt"), settings(sign_factor));
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> v;
  std::stringstream ss(text);
  std::string line;
  while (std::getline(ss, line)) v.push_back(line);
  return v;
}

std::vector<double> fields(const std::string& line) {
  std::vector<double> v;
  std::stringstream ss(line);
  std::string item;
  while (std::getline(ss, item, ';')) v.push_back(std::strtod(item.c_str(), nullptr));
  return v;
}

// Rows following the line that starts with head, up to an empty line.
std::vector<std::vector<double>> rows_after(const std::string& text, const std::string& head) {
  std::vector<std::vector<double>> rows;
  bool in = false;
  for (const std::string& l : lines_of(text)) {
    if (in && l.empty()) break;
    if (in) rows.push_back(fields(l));
    if (l.rfind(head, 0) == 0) in = true;
  }
  return rows;
}

const int kExampleTemperatures = 6;

TEST(KostamuBands, ExampleRoadWritesEveryRowAndTheTablesAgree) {
  TempDir dir;
  prepare(dir, -1.0);
  const RunResult r = run_program("kostamu", {"c", "y"}, "", dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;

  const auto results = rows_after(read_file(dir.file("r.txt")), "T,K;cec;");
  const auto t1 = rows_after(read_file(dir.file(kRzulplotName)), "T,K;1/T,1/K;R_H");
  const auto t2 = rows_after(read_file(dir.file(kRzulplotName)), "T,K;1/T,1/K;phhmob");
  const auto muh = rows_after(read_file(dir.file(kMobilityTableName)), "T;mhn1;");
  ASSERT_EQ(results.size(), static_cast<size_t>(kExampleTemperatures));
  ASSERT_EQ(t1.size(), results.size());
  ASSERT_EQ(t2.size(), results.size());
  ASSERT_EQ(muh.size(), results.size());
  EXPECT_FALSE(std::ifstream(dir.file(std::string(kRzulplotName) + ".tmp")).good());

  for (size_t i = 0; i < results.size(); ++i) {
    const auto& row = results[i];
    ASSERT_EQ(row.size(), 20u);
    EXPECT_EQ(row[0], t1[i][0]);
    // sigm0 is the sum of the eleven conductivity columns, condh of the holes.
    double sum = 0.0;
    for (int c = 1; c <= 11; ++c) sum += row[c];
    EXPECT_NEAR(row[13] / sum, 1.0, 2e-3) << row[0];
    EXPECT_NEAR(row[12] / (row[10] + row[11]), 1.0, 2e-3) << row[0];
    // rzulplot0.txt in practical units, resistivity its inverse.
    EXPECT_NEAR(t1[i][3] * 100.0 / row[13], 1.0, 1e-3) << row[0];
    EXPECT_NEAR(t1[i][11] * t1[i][3], 1.0, 1e-6) << row[0];
    // The sample is n-type: R_H < 0 is written positive with sign factor -1,
    // and n_Hall = 1/(e R_H).
    EXPECT_GT(t1[i][2], 0.0) << row[0];
    EXPECT_NEAR(t1[i][5] * 1.602176634e-19 * t1[i][2], 1.0, 3e-6) << row[0];
    // R_H sigm0 is the Hall mobility (pu = 1e4 SI for mobilities).
    EXPECT_NEAR(t2[i][5] / t2[i][4], t1[i][3] * 100.0 / (t1[i][4] * 100.0), 1e-3) << row[0];
    // Mobility table: electrons deflect the other way from holes.
    EXPECT_LT(muh[i][1], 0.0) << row[0];
    EXPECT_GE(muh[i][19], 0.0) << row[0];
  }
  // The console keeps the sign of R_H.
  EXPECT_NE(r.out.find(" rhall=-"), std::string::npos);
}

TEST(KostamuBands, SignFactorOneKeepsTheNegativeHallCoefficient) {
  TempDir dir;
  prepare(dir, 1.0);
  ASSERT_EQ(run_program("kostamu", {"c", "y"}, "", dir.path).exit_code, 0);
  const auto t1 = rows_after(read_file(dir.file(kRzulplotName)), "T,K;1/T,1/K;R_H");
  ASSERT_EQ(t1.size(), static_cast<size_t>(kExampleTemperatures));
  // Down to 100 K the electrons carry the Hall voltage; at 77 K the example
  // (slightly p-type: 1.2e15 acceptor charges against 1e15 donors) has its
  // holes rule, and R_H is positive with either sign factor.
  for (const auto& row : t1) {
    if (row[0] >= 100.0) {
      EXPECT_LT(row[2], 0.0) << row[0];
    }
  }
}

TEST(KostamuBands, SummaryThatCannotBeCreatedEndsWithMinusSix) {
  TempDir dir;
  prepare(dir, -1.0);
  ASSERT_EQ(mkdir(dir.file(kRzulplotName).c_str(), 0755), 0);
  const RunResult r = run_program("kostamu", {"c", "y"}, "", dir.path);
  EXPECT_EQ(r.exit_code, 256 - 6);
  EXPECT_NE(r.out.find(kRzulplotErrorText1), std::string::npos);
  EXPECT_NE(r.out.find(kRzulplotErrorText2), std::string::npos);
  EXPECT_NE(r.out.find(kRzulplotErrorText3), std::string::npos);
  // Every row of the results file is there.
  EXPECT_EQ(rows_after(read_file(dir.file("r.txt")), "T,K;cec;").size(),
            static_cast<size_t>(kExampleTemperatures));
}

TEST(KostamuBands, OutputThatCannotBeWrittenEndsWithOneNamingIt) {
  // A device (or a FIFO) under the mobility table or the results file is no
  // file to replace: refused at once, naming it, before any row.
  for (const std::string& name : {std::string(kMobilityTableName), std::string("r.txt")}) {
    TempDir dir;
    prepare(dir, -1.0);
    ASSERT_EQ(symlink("/dev/full", dir.file(name).c_str()), 0);
    const RunResult r = run_program("kostamu", {"c", "y"}, "", dir.path);
    EXPECT_EQ(r.exit_code, 1) << name;
    const char* format = name == "r.txt" ? kCannotCreateFormat : kAccessDeniedFormat;
    EXPECT_NE(r.out.find(str_printf(format, dir.file(name).c_str(), "C")), std::string::npos)
        << name << r.out;
    EXPECT_EQ(r.out.find("O'k!"), std::string::npos) << name;
    EXPECT_FALSE(std::ifstream(dir.file(kRzulplotName)).good()) << name;
  }
}

// A p-type sample (the example with As = Ad = 1e16, Ds = 1e14 cm-3): at room
// temperature the light intrinsic electrons carry the Hall voltage, at 77 K
// the holes do. Below the reversal n_Hall = 1/(e R_H) is that of two hole
// bands in the weak field, (sum p mu)^2/(sum r p mu^2) with each band's Hall
// factor r between 1 and 2: the few light holes, far more mobile, weigh more
// in R_H than in the conductivity.
TEST(KostamuBands, PTypeSampleReversesItsHallCoefficient) {
  TempDir dir;
  std::vector<std::string> input = lines_of(read_file(source_path("examples/ZONFINP.txt")));
  ASSERT_GE(input.size(), 6u);
  input[5] = "0.410151 1.000000e+14 0.000000e+00 1.000000e+16 1.000000e+16 1.000000e+13 "
             "1.000000e+13 -5.000000e-02 6.000000e-02";
  std::string text;
  for (const std::string& l : input) text += l + "\n";
  write_file(dir.file("ZONFINP.txt"), text);
  write_file(dir.file("ZULTEMPR.txt"), "2 300.0000 77.0000 \n");
  ASSERT_EQ(run_program("zonfer", {"c", "m", "n", "n", "0", "0", "nom"}, "", dir.path).exit_code, 0);
  write_file(dir.file("relspesial.txt"), settings(1.0));
  const RunResult r = run_program("kostamu", {"c", "y"}, "", dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;

  const auto t1 = rows_after(read_file(dir.file(kRzulplotName)), "T,K;1/T,1/K;R_H");
  const auto t2 = rows_after(read_file(dir.file(kRzulplotName)), "T,K;1/T,1/K;phhmob");
  ASSERT_EQ(t1.size(), 2u);
  EXPECT_LT(t1[0][2], 0.0);
  EXPECT_GT(t1[1][2], 0.0);
  const double p_hh = t2[1][2], p_lh = t2[1][3], mu_hh = t2[1][7], mu_lh = t2[1][8];
  const double s1 = p_hh * mu_hh + p_lh * mu_lh, s2 = p_hh * mu_hh * mu_hh + p_lh * mu_lh * mu_lh;
  EXPECT_GT(t1[1][5], s1 * s1 / (2.0 * s2));
  EXPECT_LT(t1[1][5], s1 * s1 / s2);
  // The Hall mobility carries the sign of the carriers that win.
  EXPECT_LT(t2[0][4], 0.0);
  EXPECT_GT(t2[1][4], 0.0);
}

}  // namespace
