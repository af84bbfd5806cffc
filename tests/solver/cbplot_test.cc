#include "solver/cbplot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/text.h"
#include "solver/carriers.h"
#include "tests/test_support.h"

namespace {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return buf;
}

struct PlotRun {
  SampleParams p;
  BandState b;
  ReducedBands rb;
  Fluct fl;
  CbPlotRequest req;
  double eta1 = 1.5;
};

PlotRun plot_run(double gk) {
  PlotRun r;
  r.p.xc = 0.22;
  r.p.Epcv = 18.52079337;
  r.p.Del = 1.0382;
  r.p.Aprime = -0.645;
  r.p.dv20 = -7.319396;
  r.p.mhh = 0.410151;
  r.p.rele = 1e-5;
  r.p.gDEF_gk_limit = 0.0025;
  r.p.sec = 0.1;
  r.p.shv = 0.1;
  r.p.Ds = 5e15;
  r.p.As = 1e15;
  r.p.Dd = 1e14;
  r.p.Ad = 2e14;
  r.p.Dp1 = 1e14;
  r.b.epso300K = 20 - 9.4 * r.p.xc;
  r.b.mhh32 = r.p.mhh * std::sqrt(r.p.mhh);
  band_at_temperature(r.p, 77, r.b);
  r.rb.zw = 3.0;
  r.rb.eb_ds1 = -2.0;
  r.fl.gk = gk;
  r.fl.gnorm = std::sqrt(gk) / 1.77245385090552;
  r.req.drive = 'C';
  r.req.T_plot = 77;
  r.req.mbDs1 = 0.02;
  r.req.MaxFnhg_cb = 0;
  return r;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The temperature loop's order: the free carriers, then the plot when due.
void run_npcalc(const PlotRun& r) {
  const NumericContext ctx = make_solver_context();
  FreeCarriers fc;
  npcalc(r.b, r.p, ctx, r.eta1, r.eta1 + r.b.bet1, r.fl, r.rb, 0.0, fc);
  if (cb_plot_due(r.req, r.b.T)) write_cb_plot(r.req, r.b, r.p, ctx, r.eta1, r.fl, r.rb);
}

TEST(CbPlot, HeaderAndPointsAtThePlotTemperature) {
  TempDir dir;
  setenv("MCT_DRIVE_C", dir.path.c_str(), 1);
  const PlotRun r = plot_run(0.0);  // sharp edges
  run_npcalc(r);
  const std::string text = read_file(dir.file("Fnhg_el.txt"));
  ASSERT_FALSE(text.empty());

  const double amobl = -(r.p.sec + 0.67) * 0.0;
  const double bb = std::fmax(amobl + 5, r.rb.zw + 5);  // 8
  const std::string header =
      utf8_to_cp1251(format(kCbPlotHeader1, 0.22, 77.0, 0.0, 0.0) +
                     format(kCbPlotHeader2, -bb, amobl, bb, 0.0, 0.0025, r.eta1, 3.0) +
                     format(kCbPlotHeader3, 5e15, 1e15, 1e14, 2e14, 1e14));
  ASSERT_EQ(text.substr(0, header.size()), header);

  const std::vector<std::string> rows = lines_of(text.substr(header.size()));
  ASSERT_TRUE(rows.size() == 401 || rows.size() == 400) << rows.size();
  double z0 = 0, fc0 = 0, fi0 = 0;
  ASSERT_EQ(std::sscanf(rows.front().c_str(), "%lf;%lf;%lf", &z0, &fc0, &fi0), 3);
  EXPECT_EQ(z0, -8.0);
  // Without smearing both columns are the plain band, weighted by M^3/2.
  const double ratio = std::pow(0.02 / r.b.meo, 1.5);
  int positive = 0;
  for (const auto& row : rows) {
    double z, fc, fi;
    ASSERT_EQ(std::sscanf(row.c_str(), "%lf;%lf;%lf", &z, &fc, &fi), 3) << row;
    EXPECT_LE(z, bb + 1e-12);
    if (z < 1e-7) {
      EXPECT_EQ(fc, 0.0);
      EXPECT_EQ(fi, 0.0);
    } else {
      ++positive;
      EXPECT_NEAR(fi / fc, ratio, 2e-3 * ratio) << row;
    }
  }
  EXPECT_GT(positive, 150);
}

TEST(CbPlot, SmearedPlotShowsTheImpurityBandShape) {
  TempDir dir;
  setenv("MCT_DRIVE_C", dir.path.c_str(), 1);
  const PlotRun r = plot_run(1.5);
  run_npcalc(r);
  const std::vector<std::string> rows = lines_of(read_file(dir.file("Fnhg_el.txt")));
  ASSERT_GE(rows.size(), 405u);
  // Deep below both bands the conduction band has its Gaussian tail but the
  // Ds1 band, cut at its bottom, still has weight only through the smearing;
  // far above the Ds1 band its column falls off much faster than the band's.
  double z, fc, fi;
  ASSERT_EQ(std::sscanf(rows.back().c_str(), "%lf;%lf;%lf", &z, &fc, &fi), 3);
  EXPECT_GT(fc, 0.0);
  EXPECT_LT(fi, 1e-3 * fc);
}

TEST(CbPlot, NoFileAwayFromThePlotTemperature) {
  for (double T_plot : {0.0, 77.5}) {
    TempDir dir;
    setenv("MCT_DRIVE_C", dir.path.c_str(), 1);
    PlotRun r = plot_run(0.0);
    r.req.T_plot = T_plot;
    run_npcalc(r);
    EXPECT_TRUE(read_file(dir.file("Fnhg_el.txt")).empty()) << T_plot;
  }
}

}  // namespace
