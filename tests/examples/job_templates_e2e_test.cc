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
  // second table: mobile heavy and light holes (cm-3), their drift mobilities (cm2/Vs)
  double p_hh, p_lh, mu_hh, mu_lh;
};

// The rows of the table of rzulplot0.txt whose column line starts with head.
std::vector<std::vector<double>> table(const std::string& text, const std::string& head) {
  std::vector<std::vector<double>> rows;
  std::istringstream in(text);
  bool in_table = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(head, 0) == 0) {
      in_table = true;
      continue;
    }
    if (!in_table) continue;
    if (line.empty()) break;
    std::vector<double> v;
    std::istringstream f(line);
    for (std::string x; std::getline(f, x, ';');) v.push_back(std::stod(x));
    rows.push_back(v);
  }
  return rows;
}

// First table: T;1/T;R_H;sigm0;sigmB;n_Hall;...; second:
// T;1/T;phhmob;plhmob;mob_Hall;R_H*sigm0;drift_m_ec;drift_m_hh;drift_m_lh;...
std::vector<HallRow> hall_rows(const std::string& text) {
  const auto t1 = table(text, "T,K;1/T,1/K;R_H"), t2 = table(text, "T,K;1/T,1/K;phhmob");
  std::vector<HallRow> rows;
  for (size_t i = 0; i < t1.size() && i < t2.size(); ++i)
    rows.push_back({t1[i][0], t1[i][2], t1[i][5], t2[i][2], t2[i][3], t2[i][7], t2[i][8]});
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
    // Holes rule at low temperature; above the reversal the light intrinsic
    // electrons outweigh them in the Hall coefficient. (The reversal lay near
    // 90 K while the heavy holes screened the electrons' polar-optical
    // scattering and the light holes' interband factor was faulty; it now lies
    // between 120 and 150 K.)
    if (r.T <= 120.0) {
      EXPECT_GT(r.R_H, 0.0) << r.T;
    } else {
      EXPECT_LT(r.R_H, 0.0) << r.T;
    }
    // At 77 K the acceptors' holes, As - Ds = 9.9e15 cm-3, carry the Hall
    // voltage in two bands. In the weak field the Hall concentration of two
    // bands is (sum p mu)^2/(sum r p mu^2), each band's Hall factor r between
    // 1 and 2: the light holes, a few per thousand of the holes at some fifty
    // times the heavy holes' mobility, weigh far more in R_H than in the
    // conductivity, and p_Hall lies well below p.
    if (r.T == 77.0) {
      EXPECT_NEAR((r.p_hh + r.p_lh) / 9.9e15, 1.0, 0.05);
      const double s1 = r.p_hh * r.mu_hh + r.p_lh * r.mu_lh;
      const double s2 = r.p_hh * r.mu_hh * r.mu_hh + r.p_lh * r.mu_lh * r.mu_lh;
      EXPECT_GT(r.n_Hall, s1 * s1 / (2.0 * s2));
      EXPECT_LT(r.n_Hall, s1 * s1 / s2);
    }
  }
}

}  // namespace
