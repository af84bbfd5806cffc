// mobspec driven as a user drives it: a measured file of readings at +B and
// -B (with the offsets a Hall bar adds), the spectrum written; and a file
// without the temperature asked for refused before anything is written.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/text.h"
#include "tests/mobspec/synthetic.h"
#include "tests/test_support.h"

namespace {

// Readings of electrons and heavy holes at +-B, 77 K: rho_xx with an odd
// part and rho_xy with an even part that symmetrisation must remove.
std::string sweep_file() {
  const std::vector<Carrier> cs = {synthetic::electrons(1e14, 1e5), synthetic::holes(1e16, 500)};
  std::string t = "# columns: T;B;rho_xx;rho_xy\n";
  for (double B : log_fields(0.02, 9.0, 24)) {
    double xx, xy;
    drude_tensor(cs, B, xx, xy);
    const double S = xx * xx + xy * xy, rxx = xx / S, rxy = xy / S;
    const double odd = 0.01 * rxx * B / 9.0, even = 0.02 * rxx;
    t += str_printf("77;%.12g;%.12g;%.12g\n", B, rxx + odd, rxy + even);
    t += str_printf("77;%.12g;%.12g;%.12g\n", -B, rxx - odd, -rxy + even);
  }
  return t;
}

TEST(MobspecProgram, SpectrumOfASymmetrisedSweep) {
  TempDir d;
  write_file(d.file("sweep.txt"), sweep_file());
  const RunResult r = run_program("mobspec",
                                  {"sweep.txt", "--noise", "1e-4", "--out", "spectrum_out"}, "", d.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string txt = read_file(d.file("spectrum_out/mobspec.txt"));
  EXPECT_NE(txt.find("24 of 24 fields symmetrised"), std::string::npos) << txt;
  EXPECT_TRUE(path_exists(d.file("spectrum_out/spectrum.csv")));
  // The carrier fit finds the electrons where they are: the offsets are gone.
  const size_t at = txt.find("\n  electrons   ", txt.find("multi-carrier fit"));
  ASSERT_NE(at, std::string::npos) << txt;
  const double n = std::stod(txt.substr(at + 15, 12));
  EXPECT_NEAR(n, 1e14, 1e12) << txt;
  // The pictures of the run.
  const std::string plot = "cd '" + d.path + "' && PLOT_FORMATS=svg bash '" +
                           source_path("scripts/plot-mobspec.sh") + "' spectrum_out > plot.log 2>&1";
  EXPECT_EQ(std::system(plot.c_str()), 0) << read_file(d.file("plot.log"));
  EXPECT_TRUE(path_exists(d.file("spectrum_out/plots/spectrum.svg")));
  EXPECT_TRUE(path_exists(d.file("spectrum_out/plots/fit.svg")));
  // A rerun replaces only what mobspec wrote, by its own list file: the
  // pictures and a note of the user's stay.
  write_file(d.file("spectrum_out/notes.txt"), "bar 7, second cool-down\n");
  EXPECT_TRUE(path_exists(d.file("spectrum_out/.mobspec-files")));
  EXPECT_FALSE(path_exists(d.file("spectrum_out/.hallfit-files")));
  const RunResult again = run_program(
      "mobspec", {"sweep.txt", "--noise", "1e-4", "--out", "spectrum_out"}, "", d.path);
  ASSERT_EQ(again.exit_code, 0) << again.out;
  EXPECT_EQ(read_file(d.file("spectrum_out/notes.txt")), "bar 7, second cool-down\n");
  EXPECT_TRUE(path_exists(d.file("spectrum_out/plots/spectrum.svg")));
  EXPECT_EQ(read_file(d.file("spectrum_out/mobspec.txt")), txt);
}

// The model's sweep and the model's own bands are two views of one sample:
// the holes the carrier fit finds in the sweep of the p-type template carry
// the conductivity that its hole bands hold at zero field.
TEST(MobspecProgram, ModelSweepAgreesWithTheModelsBands) {
  TempDir d;
  for (const char* f : {"ZULJOB.txt", "ZULTEMPR.txt", "relspesial.txt"})
    write_file(d.file(f), read_file(source_path(std::string("examples/p-type/") + f)));
  ASSERT_EQ(run_program("quorin", {"f", "c"}, "", d.path).exit_code, 0);
  const RunResult r = run_program(
      "mobspec", {"--model", ".", "--T", "77", "--fields", "0.01:9:30", "--model-spectrum"}, "",
      d.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  // The model's hole bands: the model_* columns on the hole side of spectrum.csv.
  const std::string csv = read_file(d.file("mobspec/spectrum.csv"));
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);
  ASSERT_NE(line.find("model_heavy_holes_S_per_cm"), std::string::npos) << line;
  double bands = 0;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string cell;
    std::vector<double> v;
    while (std::getline(ls, cell, ',')) v.push_back(std::stod(cell));
    if (v[0] > 0)
      for (size_t c = 4; c < v.size(); ++c) bands += v[c];
  }
  // The fitted hole carriers of the summary.
  const std::string txt = read_file(d.file("mobspec/mobspec.txt"));
  // Carrier lines: "holes n +- dn mu +- dmu sigma +- dsigma".
  double holes = 0;
  std::istringstream sum(txt.substr(txt.find("multi-carrier fit")));
  while (std::getline(sum, line)) {
    std::istringstream ls(line);
    std::vector<std::string> w;
    for (std::string t; ls >> t;) w.push_back(t);
    if (w.size() >= 10 && w[0] == "holes" && w[2] == "+-") holes += std::stod(w[7]);
  }
  EXPECT_GT(bands, 1.0);
  EXPECT_NEAR(holes, bands, 0.02 * bands) << txt;
}

TEST(MobspecProgram, RefusesBeforeWriting) {
  TempDir d;
  write_file(d.file("sweep.txt"), sweep_file());
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case kCases[] = {
      {{"sweep.txt", "--T", "300", "--out", "spectrum_out"}, "no sweep at T = 300 K"},
      {{"sweep.txt", "--grid", "1e7:100:10", "--out", "spectrum_out"}, "MIN:MAX:N"},
      {{"missing.txt", "--out", "spectrum_out"}, "missing.txt"},
      {{"--out", "spectrum_out"}, "give a measured file"},
  };
  for (const Case& c : kCases) {
    const RunResult r = run_program("mobspec", c.args, "", d.path);
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    EXPECT_FALSE(path_exists(d.file("spectrum_out"))) << c.says;
  }
}

}  // namespace
