#include "kinetics/ib_plots.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "common/text.h"
#include "kinetics/ib_integrals.h"
#include "kinetics/ib_pairs.h"
#include "tests/kinetics/ib_fixture.h"

namespace {

std::vector<std::string> lines_of(const std::string& path) {
  std::istringstream in(cp1251_to_utf8(read_file(path)));
  std::vector<std::string> v;
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

std::set<std::string> names_in(const std::string& dir) {
  std::set<std::string> s;
  for (const auto& e : std::filesystem::directory_iterator(dir)) s.insert(e.path().filename().string());
  return s;
}

// Value after "key=" in a header line.
double value_after(const std::string& line, const std::string& key) {
  const size_t p = line.find(key + "=");
  return p == std::string::npos ? NAN : std::strtod(line.c_str() + p + key.size() + 1, nullptr);
}

// Graph temperatures of Ds and of Ad4 at the block's temperature: every band
// writes the same five files, so those of Ad1, the last band, remain.
TEST(IbPlots, LastBandPlottedAtATemperatureRemains) {
  TempDir dir;
  setenv("MCT_DRIVE_C", dir.path.c_str(), 1);
  IbPairsFixture f;
  ASSERT_TRUE(f.ok);
  f.run.s.drive = 'C';
  f.run.s.graphT[0] = f.k.T;
  f.run.s.graphT[7] = f.k.T;
  KinResults r;
  ib_pairs(f.run, f.k, r);
  EXPECT_EQ(names_in(dir.path),
            (std::set<std::string>{"Lbsuvi140_.txt", "Lbsuvi141_.txt", "Lbsuvi251_.txt",
                                   "MLtbi251_gk.txt", "MTau_gk_0_.txt"}));

  const double zw2 = f.b.wAd11 / (2.0 * f.k.kT);
  const std::vector<std::string> tau = lines_of(dir.file("MTau_gk_0_.txt"));
  ASSERT_GT(tau.size(), 4u);
  EXPECT_EQ(str_printf("%-.4e", value_after(tau[1], "zw2")), str_printf("%-.4e", zw2));
  // Rows every 0.01 from floor(-zw2) to ceil(zw2).
  const int rows = ib_plot_rows(-zw2, zw2, 0.01, 1.0 / 105.0, [](double) {});
  EXPECT_EQ(static_cast<int>(tau.size()) - 4, rows);

  for (const char* name : {"Lbsuvi140_.txt", "Lbsuvi141_.txt", "Lbsuvi251_.txt"}) {
    const std::vector<std::string> l = lines_of(dir.file(name));
    ASSERT_GT(l.size(), 7u) << name;
    EXPECT_EQ(str_printf("%-.4e", value_after(l[2], "zw2")), str_printf("%-.4e", zw2)) << name;
    const double lo = value_after(l[3], "a"), hi = value_after(l[3], "b_");
    EXPECT_LT(lo, hi) << name;
    // The scanned bounds lie inside the band and its percolation margin.
    EXPECT_GE(lo, -value_after(l[2], "slim_")) << name;
    EXPECT_EQ(static_cast<int>(l.size()) - 7, ib_plot_rows(lo, hi, 0.05, 1.0 / 22.0, [](double) {}))
        << name;
  }
  // Only the 140 file indents the line of the Fermi derivative by one blank.
  EXPECT_EQ(lines_of(dir.file("Lbsuvi140_.txt"))[5].rfind(" 1/q", 0), 0u);
  EXPECT_EQ(lines_of(dir.file("Lbsuvi141_.txt"))[5].rfind("  1/q", 0), 0u);
}

// A band plotted at another temperature writes nothing.
TEST(IbPlots, OtherGraphTemperatureWritesNothing) {
  TempDir dir;
  setenv("MCT_DRIVE_C", dir.path.c_str(), 1);
  IbPairsFixture f;
  f.run.s.drive = 'C';
  f.run.s.graphT[0] = f.k.T + 1e-9;
  KinResults r;
  ib_pairs(f.run, f.k, r);
  EXPECT_TRUE(names_in(dir.path).empty());
}

// A plot file that cannot be written stops the run with a message naming it.
TEST(IbPlotsDeathTest, UnwritableDriveEndsWithExitOne) {
  TempDir dir;
  const std::string missing = dir.file("no_such_dir");
  setenv("MCT_DRIVE_C", missing.c_str(), 1);
  IbPairsFixture f;
  f.run.s.drive = 'C';
  f.run.s.graphT[0] = f.k.T;
  KinResults r;
  const Stop s = stopped_by([&] { ib_pairs(f.run, f.k, r); });
  EXPECT_EQ(s.code, 1);
  EXPECT_NE(s.message.find("MTau_gk_0_.txt - access denied"), std::string::npos) << s.message;
}

}  // namespace
