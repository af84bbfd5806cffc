#include "solver/dfnhg_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/drive.h"
#include "solver/screening.h"
#include "tests/test_support.h"

namespace {

// A sample at 77 K with sharp bands: the electron range is
// [-0, max(eta1, 0) + 40], its narrowed lower end one step of a 2001st of it
// above the edge.
struct Sample77 {
  SampleParams p;
  BandState band;
  SolverState s;
  NumericContext ctx = make_solver_context();
};

Sample77 base(double eta1) {
  Sample77 u;
  u.p.reld = 1e-8;
  u.p.gDEF_gk_limit = 0.0025;
  u.p.Tim = 700;
  u.p.sec = 0.1;
  u.p.shv = 0.1;
  u.band.T = 77;
  u.band.epso300K = 17.9;
  u.band.epsT = 17.85 * 77;
  u.band.Eg = 0.1;
  u.band.qmet32 = 3.2e14;
  u.band.qm032 = 3.7e18;
  u.band.mhh32 = 0.26;
  u.s.eta1 = eta1;
  u.s.met1 = 1000;
  return u;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

class DfnhgPlot : public ::testing::Test {
 protected:
  void SetUp() override { setenv("MCT_DRIVE_E", dir.path.c_str(), 1); }
  void TearDown() override { unsetenv("MCT_DRIVE_E"); }
  void run(const Sample77& u, double T_plot) {
    DfnhgPlotRequest req;
    req.T_plot = T_plot;
    // The temperature loop's order: the screening length, then the plot when due.
    Screening out;
    ldcalc(u.band, u.p, u.ctx, u.s, 0, 0, out);
    if (dfnhg_plot_due(req, u.band.T)) write_dfnhg_plot(u.band, u.p, u.ctx, u.s);
  }
  std::string plot_path() const { return dir.file("Dfnhg_el.txt"); }
  TempDir dir;
};

TEST_F(DfnhgPlot, WrittenOnlyAtItsTemperature) {
  const Sample77 u = base(-25);
  run(u, 0);
  EXPECT_FALSE(file_exists(plot_path()));
  run(u, 77.5);
  EXPECT_FALSE(file_exists(plot_path()));
  run(u, 77);
  ASSERT_TRUE(file_exists(plot_path()));

  const std::vector<std::string> lines = lines_of(read_file(plot_path()));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], " T=77.000 MaxFnhg=0.0000e+00 MaxTothol=0.0000e+00  dfnhg=d(fnhg)/d(eta)");
  // Lower end 40/2001, percolation level (0.1 + 0.67)*0 and upper end 40
  // (the Fermi level lies 25 kT below the edge).
  EXPECT_EQ(lines[1], " a=1.9990e-02 amobl_=0.0000e+00 b=4.0000e+01");
  EXPECT_EQ(lines[2], "    z; dfnhg");
  // From one step o = (b - a)/251 below the lower end to four steps above the
  // upper end: 257 points, or 256 when the running z overshoots.
  const size_t rows = lines.size() - 3;
  EXPECT_TRUE(rows == 257 || rows == 256) << rows;
  // Below the sharp edge the integrand is zero.
  EXPECT_EQ(lines[3], "-1.3929e-01;0.0000e+00");
}

TEST_F(DfnhgPlot, RewrittenAtEveryScreeningStep) {
  run(base(-25), 77);
  run(base(10), 77);
  const std::vector<std::string> lines = lines_of(read_file(plot_path()));
  ASSERT_GE(lines.size(), 2u);
  // A degenerate band: its range ends 40 kT above the Fermi level, 50/2001
  // is its first step.
  EXPECT_EQ(lines[1], " a=2.4988e-02 amobl_=0.0000e+00 b=5.0000e+01");
}

TEST_F(DfnhgPlot, EmptyElectronRangeWritesNothing) {
  // The range starts at the percolation level -(sec + 0.67)*gk and ends at
  // least 40 kT into the band: empty only for a percolation level above
  // that, which needs a fraction sec below -0.67 (outside its input range).
  Sample77 u = base(-45);
  u.p.sec = -1.5;
  u.s.fl.gk = 100;
  u.s.fl.gnorm = std::sqrt(100.0) / 1.77245385090552;
  testing::internal::CaptureStdout();
  run(u, 77);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_EQ(said, kDfnhgZerosMessage);
  EXPECT_FALSE(file_exists(plot_path()));
}

}  // namespace
