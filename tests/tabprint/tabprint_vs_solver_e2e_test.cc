// The table printer against the solver: zonfer computes a small sample and
// writes its own results table; tabprint then prints the same table from the
// all-data file of that run. The two results files must agree except where the
// printer is meant to differ: its echo of the impurity-band parameters (no
// smearing-limit line, ";;;" before sDd1, three decimals on the percolation
// coefficients), the Fermi level counted from the valence band with the
// opposite sign, and the Hall coefficient of a sample without carriers.
// The printer reads values that the all-data file keeps to four significant
// digits, while the solver prints from its doubles, so row values are compared
// to 1e-3 and everything else byte for byte.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/text.h"
#include "solver/sample_params.h"
#include "tests/test_support.h"
#include "zonfer/inputfiles.h"

namespace {

// Percolation parameters of the sample; the printer echoes -(s + 0.67) with
// three decimals, where the solver uses three significant digits.
constexpr double kSec = 0.15;
constexpr double kShv = 0.4567;

// An n-type Cd0.22Hg0.78Te sample in which every kind of center and every
// impurity band is present, so that all fifteen tables carry non-zero columns.
// The smearing limit is far above any gk, so the densities of states are not
// smeared and the run takes a fraction of a second.
SampleParams populated_sample() {
  SampleParams p;
  p.output_filename = "ZONFINP.txt";
  p.Sample = "Cd22_all_bands";
  p.erd = 0.002;
  p.rdeb = 3.5e-6;
  p.e = 1e-4;
  p.re = 3e-5;
  p.rel1 = p.reld = p.rele = 1e-6;
  p.etah = -2;
  p.pri = 0.2;
  p.rels = 0.001;
  p.xc = 0.22;
  p.Pkane = 8.4e-8;
  p.Tim = 700;
  p.Held = p.Hela = 1;
  p.Helid = p.Helia = 4;
  p.gDo10 = p.gDd10 = 2;
  p.gDd20 = 1;
  p.gAo10 = p.gAd10 = 4;
  p.gAd20 = 6;
  p.gDp1 = 2;
  p.gAp1 = 4;
  p.ab2Ds = p.ab2As = p.ab2D1 = p.ab2A1 = 4;
  p.abeD2 = p.abeA2 = 2.5;
  p.abeD1 = p.abeA1 = 0.5752;
  p.Ds = 5e15;
  p.As = 1e15;
  p.Dd = 1e14;
  p.Ad = 2e14;
  p.Dp1 = 1e14;
  p.Ap1 = 1e14;
  p.eDp10 = -0.05;
  p.eAp10 = 0.03;
  p.sDs1 = p.sAs1 = 0.5;
  p.sDp1 = p.sDd1 = p.sDd2 = p.sAp1 = p.sAd1 = p.sAd2 = 0.3;
  p.sec = kSec;
  p.shv = kShv;
  p.ib_spin = 1;
  p.gDEF_gk_limit = 1e6;
  p.gDEF_zw_limit = 0.0025;
  p.gPARAM_cb_ib = 2.5e-4;
  const KaneInputs k = usual_kane_inputs();
  derive_sample_values(k, p);
  return p;
}

// Cd0.30Hg0.70Te compensated by deep donors 0.1 eV below the conduction band:
// the Fermi level sits deep in the gap, and at 20 K and 4.2 K no band holds a
// carrier that counts (the densities are of order exp(-200) and below).
SampleParams empty_bands_sample() {
  SampleParams p = populated_sample();
  p.Sample = "Cd30_compensated";
  p.xc = 0.30;
  p.Ds = 1e14;
  p.As = 1e15;
  p.Dd = p.Ad = 0;
  p.Dp1 = 2e15;
  p.Ap1 = 0;
  p.eDp10 = -0.1;
  p.sDs1 = p.sDp1 = p.sDd1 = p.sDd2 = p.sAs1 = p.sAp1 = p.sAd1 = p.sAd2 = 0;
  const KaneInputs k = usual_kane_inputs();
  derive_sample_values(k, p);
  return p;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> fields_of(const std::string& row) {
  std::vector<std::string> fields;
  std::istringstream s(row);
  for (std::string f; std::getline(s, f, ';');) fields.push_back(f);
  return fields;
}

bool starts_with(const std::string& s, const std::string& head) {
  return s.compare(0, head.size(), head) == 0;
}

// Replaces the value after `name` (up to the end of the line) by `value`.
std::string with_value(const std::string& line, const std::string& name, const std::string& value) {
  const size_t at = line.find(name);
  if (at == std::string::npos) return line;
  return line.substr(0, at + name.size()) + value;
}

// The header of the solver's results file as the printer must echo it.
std::vector<std::string> printer_header(const std::vector<std::string>& solver_header,
                                        double sec, double shv) {
  std::vector<std::string> out;
  bool seen_sDd1 = false, seen_limits = false, seen_spin = false;
  for (const std::string& line : solver_header) {
    if (starts_with(line, "gDEF_gk_limit=")) {
      seen_limits = true;
      continue;
    }
    if (starts_with(line, "sDd1=")) {
      seen_sDd1 = true;
      out.push_back(";;;" + with_value(line, "CoefPercLevCBand=",
                                       str_printf("%.3f", -(sec + 0.67))));
      continue;
    }
    if (starts_with(line, "ib_spin=")) {
      seen_spin = true;
      out.push_back(with_value(line, "CoefPercLevVBand=", str_printf("%.3f", -(shv + 0.67))));
      continue;
    }
    out.push_back(line);
  }
  EXPECT_TRUE(seen_sDd1 && seen_limits && seen_spin) << "the solver's echo lacks a line";
  return out;
}

// Column of the Fermi level counted from the valence band, which the printer
// writes with the opposite sign; -1 for tables without one.
int valence_fermi_column(const std::string& key) {
  if (key == "eacc" || key == "rbac" || key == "ibac" || key == "adbl") return 11;
  if (key == "ibad") return 8;
  return -1;
}

constexpr int kHallColumn = 9;  // RH,cm^3/Cul of npme

struct RunPair {
  std::string solver, printer;  // the two results files, Windows-1251 bytes
};

// Writes the sample with table `key`, runs the solver and then the printer
// through its dialog on the all-data file of that run.
RunPair solver_and_printer(const TempDir& dir, SampleParams p, const std::string& key,
                           const std::string& temperatures) {
  p.tab = key;
  OutFile inp;
  EXPECT_TRUE(out_open(inp, dir.file("ZONFINP.txt")));
  write_sample_file(inp, p);
  out_close(inp);
  write_file(dir.file("ZULTEMPR.txt"), temperatures);

  const std::string run = "s_" + key;
  const RunResult solver = run_program("zonfer", {"c", run, "n", "n", "0", "0", "nom"}, "", dir.path);
  EXPECT_EQ(solver.exit_code, 0) << solver.out;
  const RunResult printer =
      run_program("tabprint", {}, "c\n" + run + "\n" + key + "\nt_" + key + "\n\n", dir.path);
  EXPECT_EQ(printer.exit_code, 0) << printer.out;
  return {read_file(dir.file(run + ".txt")), read_file(dir.file("t_" + key + ".txt"))};
}

// Compares the two files of one key: the header byte for byte after the
// printer's own changes, the rows value by value.
void expect_same_table(const RunPair& files, const std::string& key, const SampleParams& p,
                       int nt) {
  const std::vector<std::string> solver = lines_of(files.solver);
  const std::vector<std::string> printer = lines_of(files.printer);
  ASSERT_GT(solver.size(), static_cast<size_t>(nt)) << files.solver;
  ASSERT_EQ(printer.size() + 1, solver.size()) << files.printer;

  const std::vector<std::string> solver_head(solver.begin(), solver.end() - nt);
  const std::vector<std::string> printer_head(printer.begin(), printer.end() - nt);
  const std::vector<std::string> expected_head = printer_header(solver_head, p.sec, p.shv);
  ASSERT_EQ(printer_head.size(), expected_head.size());
  for (size_t i = 0; i < expected_head.size(); ++i)
    EXPECT_EQ(printer_head[i], expected_head[i]) << "header line " << i + 1;

  const int flipped = valence_fermi_column(key);
  for (int r = 0; r < nt; ++r) {
    const std::vector<std::string> a = fields_of(solver[solver.size() - nt + r]);
    const std::vector<std::string> b = fields_of(printer[printer.size() - nt + r]);
    ASSERT_EQ(a.size(), b.size()) << "row " << r + 1;
    ASSERT_GE(a.size(), 9u);
    EXPECT_EQ(a[0], b[0]) << "temperature of row " << r + 1;
    for (size_t c = 1; c < a.size(); ++c) {
      const double x = std::strtod(a[c].c_str(), nullptr);
      double y = std::strtod(b[c].c_str(), nullptr);
      const std::string where = key + " row " + std::to_string(r + 1) + " column " +
                                std::to_string(c + 1) + ": " + a[c] + " / " + b[c];
      if (static_cast<int>(c) == flipped) {
        EXPECT_NE(x, 0.0) << where << " (a zero would not show the sign)";
        y = -y;
      }
      if (key == "npme" && c == kHallColumn && x == 1e21) {
        // No carriers: the printer keeps only the sign of the numerator.
        EXPECT_TRUE(y == 1e18 || y == -1e18 || y == 0.0) << where;
        continue;
      }
      EXPECT_LE(std::fabs(x - y), 1e-3 * std::fmax(std::fabs(x), std::fabs(y))) << where;
    }
  }
}

const char kTwoTemperatures[] = "2 77.000 20.000 ";

class TabprintVsSolver : public ::testing::TestWithParam<const char*> {};

TEST_P(TabprintVsSolver, ReproducesTheSolversTable) {
  TempDir dir;
  const std::string key = GetParam();
  const SampleParams p = populated_sample();
  const RunPair files = solver_and_printer(dir, p, key, kTwoTemperatures);
  expect_same_table(files, key, p, 2);
  EXPECT_NE(files.printer.find(";Tab=" + key + ";"), std::string::npos);
  EXPECT_NE(files.printer.find("Sample=" + p.Sample + ";"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EveryKey, TabprintVsSolver,
                         ::testing::Values("npme", "ldio", "dbml", "abml", "neut", "edon", "eacc",
                                           "rbdo", "rbac", "ibdo", "ibac", "ddbl", "adbl", "ibdd",
                                           "ibad"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

TEST(TabprintVsSolverNoCarriers, HallCoefficientFallsBackOnlyWithoutCarriers) {
  TempDir dir;
  const SampleParams p = empty_bands_sample();
  const RunPair files = solver_and_printer(dir, p, "npme", "2 20.000 4.200 ");
  expect_same_table(files, "npme", p, 2);
  // Both rows are the case without carriers: the solver's mark 1e21 is there.
  const std::vector<std::string> solver = lines_of(files.solver);
  for (size_t r = solver.size() - 2; r < solver.size(); ++r)
    EXPECT_EQ(fields_of(solver[r])[kHallColumn], "1.0000e+21") << solver[r];
}

}  // namespace
