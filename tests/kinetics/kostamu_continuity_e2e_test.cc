// Hole mobilities of a p-type sample on a temperature grid 1 K apart, by
// quorin, zonfer and kostamu: a smooth function of T, with all mechanisms and
// with the charged centers alone (a jump of one rate can hide in the total).
// Acoustic phonons alone are no case: screened, they leave the slowest holes
// unscattered and the mobility integral diverges at the band edge.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "kinetics/kin_messages_bands.h"
#include "tests/test_support.h"

namespace {

// The example's job with x = 0.22, As = 1e17 cm^-3 and no other centers, at
// two groups of neighbouring temperatures.
std::string p_type_job() {
  std::stringstream in(read_file(source_path("examples/ZULJOB.txt")));
  std::string out, line;
  bool temps = false;
  while (std::getline(in, line)) {
    if (temps) {
      line = "118.0 117.0 116.0 38.0 37.0 36.0 ";
      temps = false;
    } else if (line.find("---nt_and_temperature_array") != std::string::npos) {
      line = "6        ---nt_and_temperature_array---";
      temps = true;
    } else if (line.find("---xc") != std::string::npos) {
      line = "0.220000                    ---xc";
    } else if (line.find("---Ds,As,Dd,Ad") != std::string::npos) {
      line = "0.0000e+00 1.0000e+17 0.0000e+00 0.0000e+00         ---Ds,As,Dd,Ad";
    }
    out += line + "\n";
  }
  return out;
}

std::string settings(const char* mechanism) {
  return std::string("C C:\\m_ALL.txt C:\\r.txt 0 1 1 1\n") +
         "4.00 3.00 3.50 3.50 1.60 21.00 19.00 25.00 22.00\n" + "244.60 198.50 0.010 1.00e-06 B+PH " +
         mechanism + " 1.00 1 1.000e-04\n" +
         "0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 1 1.0\n";
}

// Columns drift_m_hh and drift_m_lh of the second table of rzulplot0.txt.
std::vector<std::vector<double>> hole_mobilities(const std::string& text) {
  std::vector<std::vector<double>> rows;
  std::stringstream ss(text);
  std::string line;
  bool in = false;
  while (std::getline(ss, line)) {
    if (in && line.empty()) break;
    if (in) {
      std::vector<double> v;
      std::stringstream ls(line);
      std::string item;
      while (std::getline(ls, item, ';')) v.push_back(std::strtod(item.c_str(), nullptr));
      rows.push_back({v.at(0), v.at(7), v.at(8)});
    }
    if (line.rfind("T,K;1/T,1/K;phhmob", 0) == 0) in = true;
  }
  return rows;
}

TEST(KostamuContinuity, HoleMobilitiesOfEachMechanismAreSmoothInTemperature) {
  TempDir dir;
  write_file(dir.file("ZULJOB.txt"), p_type_job());
  write_file(dir.file("ZULTEMPR.txt"), read_file(source_path("examples/ZULTEMPR.txt")));
  ASSERT_EQ(run_program("quorin", {"f", "c"}, "", dir.path).exit_code, 0);
  ASSERT_EQ(run_program("zonfer", {"c", "m", "n", "n", "0", "0", "nom"}, "", dir.path).exit_code, 0);
  for (const char* mechanism : {"CHAC", "TOTL"}) {
    write_file(dir.file("relspesial.txt"), settings(mechanism));
    const RunResult r = run_program("kostamu", {"c", "y"}, "", dir.path);
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const auto rows = hole_mobilities(read_file(dir.file(kRzulplotName)));
    ASSERT_EQ(rows.size(), 6u);
    for (int band = 1; band <= 2; ++band) {
      for (int g = 0; g < 2; ++g) {  // the groups 118..116 K and 38..36 K
        const double a = rows[3 * g][band], b = rows[3 * g + 1][band], c = rows[3 * g + 2][band];
        ASSERT_GT(a, 0.0);
        // Neighbours 1 K apart: within the change of a steep power law
        // (T^-6 moves by 17 % per kelvin at 36 K) ...
        EXPECT_LT(std::fabs(std::log(b / a)), 0.18) << mechanism << " band " << band << " T " << rows[3 * g][0];
        EXPECT_LT(std::fabs(std::log(c / b)), 0.18) << mechanism << " band " << band << " T " << rows[3 * g][0];
        // ... and without a kink: the two steps agree to a few per cent.
        EXPECT_LT(std::fabs(std::log(c / b) - std::log(b / a)), 0.03)
            << mechanism << " band " << band << " T " << rows[3 * g][0];
      }
    }
  }
}

}  // namespace
