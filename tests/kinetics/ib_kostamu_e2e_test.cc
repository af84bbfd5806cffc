// kostamu on one 20 K block of a doped sample whose Ds, Dp1 and both
// double-charged donor bands hold mobile electrons: every one of those
// columns is filled, the total is the sum of the columns, and the plot files
// of the Dp1 band appear at its graph temperature.

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace {

std::vector<double> row_values(const std::string& line) {
  std::vector<double> v;
  std::stringstream ss(line);
  for (std::string cell; std::getline(ss, cell, ';');) v.push_back(std::strtod(cell.c_str(), nullptr));
  return v;
}

TEST(IbKostamu, ImpurityColumnsFilledAndSummed) {
  TempDir dir;
  write_file(dir.file("m_ALL.txt"),
             read_file(source_path("tests/kinetics/fixtures/ib_donor_bands_ALL.txt")));
  // Dialog: input m, results k, jibc 0, default potentials and settings,
  // irev251 1, graphics for Dp1 at 20 K, no mobility table, no sign change.
  const std::string answers =
      "n\nm\nk\n0\nn\nn\n244.6\n198.5\n0.01\n1e-6\nB+PH\n0.0001\n1\n1\ntotl\n1\n1\n"
      "y\n0\n0\n20\n0\n0\n0\n0\n0\nn\nn\n\n";
  const RunResult r = run_program("kostamu", {"c", "n"}, answers, dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;

  const std::string results = read_file(dir.file("k.txt"));
  const size_t at = results.rfind("\n20;");
  ASSERT_NE(at, std::string::npos) << results;
  const std::vector<double> v = row_values(results.substr(at + 1, results.find('\n', at + 1) - at - 1));
  ASSERT_EQ(v.size(), 20u);
  // T;cec;ceDs;ceDp;ceD2;ceD1;chAs;chAp;chA2;chA1;chh;chl;condh;sigm0;...
  for (int col : {2, 3, 4, 5}) EXPECT_GT(v[col], 0.0) << col;
  for (int col : {6, 7, 8, 9}) EXPECT_EQ(v[col], 0.0) << col;
  double sum = 0;
  for (int col = 1; col <= 11; ++col) sum += v[col];
  EXPECT_NEAR(v[13] / sum, 1.0, 2e-3);

  for (const char* name : {"Lbsuvi140_.txt", "Lbsuvi141_.txt", "Lbsuvi251_.txt", "MLtbi251_gk.txt",
                           "MTau_gk_0_.txt"})
    EXPECT_NE(read_file(dir.file(name)).find(" T=20.000"), std::string::npos) << name;
}

}  // namespace
