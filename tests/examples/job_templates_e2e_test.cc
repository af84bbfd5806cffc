// The two job templates of examples/ (n-type and p-type Cd0.22Hg0.78Te) run
// through quorin, zonfer and kostamu as the documentation describes, and give
// the physics they are there to show: the n-type sample's Hall concentration
// in the exhaustion range is the net donor density, the p-type sample's Hall
// coefficient changes sign where intrinsic electrons take over.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace {

struct HallRow {
  double T, R_H, n_Hall;
};

// Rows of the first table of rzulplot0.txt: T;1/T;R_H;sigm0;sigmB;n_Hall;...
std::vector<HallRow> hall_rows(const std::string& text) {
  std::vector<HallRow> rows;
  std::istringstream in(text);
  bool table = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("T,K;1/T,1/K;R_H", 0) == 0) {
      table = true;
      continue;
    }
    if (!table) continue;
    if (line.empty()) break;
    std::vector<double> v;
    std::istringstream f(line);
    for (std::string x; std::getline(f, x, ';');) v.push_back(std::stod(x));
    rows.push_back({v[0], v[2], v[5]});
  }
  return rows;
}

std::vector<HallRow> run_template(const TempDir& d, const std::string& kind) {
  for (const char* f : {"ZULJOB.txt", "ZULTEMPR.txt", "relspesial.txt"})
    write_file(d.file(f), read_file(source_path("examples/" + kind + "/" + f)));
  RunResult r = run_program("quorin", {"f", "c"}, "", d.path);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  r = run_program("zonfer", {"c", "m", "n", "n", "0", "0", "nom"}, "", d.path);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  r = run_program("kostamu", {"c", "y"}, "", d.path);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  return hall_rows(read_file(d.file("rzulplot0.txt")));
}

TEST(JobTemplates, NTypeHallConcentrationIsTheNetDonorDensity) {
  TempDir d;
  const std::vector<HallRow> rows = run_template(d, "n-type");
  ASSERT_EQ(rows.size(), 6u);
  for (const HallRow& r : rows) {
    EXPECT_LT(r.R_H, 0.0) << r.T;
    // Exhaustion: every donor ionized, the acceptors compensate theirs,
    // intrinsic electrons still few: n = Ds - As = 9e14 cm-3. The Hall
    // concentration is n/r_H, and the Hall factor r_H of electrons scattered
    // by several mechanisms is at least 1 (up to about 1.5).
    if (r.T <= 100.0) {
      EXPECT_GT(r.n_Hall / 9e14, 0.6) << r.T;
      EXPECT_LT(r.n_Hall / 9e14, 1.05) << r.T;
    }
  }
}

TEST(JobTemplates, PTypeHallCoefficientChangesSign) {
  TempDir d;
  const std::vector<HallRow> rows = run_template(d, "p-type");
  ASSERT_EQ(rows.size(), 6u);
  for (const HallRow& r : rows) {
    // Holes rule at low temperature; above about 110 K the light intrinsic
    // electrons outweigh them in the Hall coefficient. (The reversal lay near
    // 90 K while the heavy holes screened the electrons' polar-optical
    // scattering; the LO field is screened by the conduction electrons alone.)
    if (r.T <= 100.0) {
      EXPECT_GT(r.R_H, 0.0) << r.T;
    } else {
      EXPECT_LT(r.R_H, 0.0) << r.T;
    }
    // At 77 K the Hall concentration is of the order of As - Ds.
    if (r.T == 77.0) {
      EXPECT_NEAR(r.n_Hall / 9.9e15, 1.0, 0.5);
    }
  }
}

}  // namespace
