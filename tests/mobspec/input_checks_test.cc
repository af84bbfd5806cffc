// What mobspec refuses before it computes anything: grids, field lists and
// sweeps that hold no spectrum.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mobspec/analysis.h"
#include "mobspec/grid.h"
#include "mobspec/options.h"

namespace {

struct TextCase {
  std::string text;
  bool ok;
  size_t n;      // points when ok
  double first, last;
};

TEST(Grid, ParsesMinMaxN) {
  const TextCase kCases[] = {
      {"100:1e7:81", true, 81, 100, 1e7}, {"1:10:3", true, 3, 1, 10},
      {"100:1e7", false, 0, 0, 0},        {"1e7:100:81", false, 0, 0, 0},
      {"0:100:10", false, 0, 0, 0},       {"100:1e7:2", false, 0, 0, 0},
      {"100:1e7:8x", false, 0, 0, 0},     {"100:inf:10", false, 0, 0, 0},
      {"1:2:3:4", false, 0, 0, 0},
  };
  for (const TextCase& c : kCases) {
    std::vector<double> g;
    std::string why;
    ASSERT_EQ(parse_grid(c.text, g, &why), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_NE(why.find("MIN:MAX:N"), std::string::npos);
      continue;
    }
    ASSERT_EQ(g.size(), c.n);
    EXPECT_DOUBLE_EQ(g.front(), c.first);
    EXPECT_DOUBLE_EQ(g.back(), c.last);
    // Evenly spaced in ln(mu).
    const double step = std::log(g[1] / g[0]);
    for (size_t i = 1; i < g.size(); ++i) EXPECT_NEAR(std::log(g[i] / g[i - 1]), step, 1e-12);
  }
}

TEST(FieldList, ParsesListsAndRanges) {
  const TextCase kCases[] = {
      {"0.01,0.1,1", true, 3, 0.01, 1}, {"0.01:9:30", true, 30, 0.01, 9},
      {"0.5", true, 1, 0.5, 0.5},       {"0.1,0.1", false, 0, 0, 0},
      {"1,0.1", false, 0, 0, 0},        {"0,1", false, 0, 0, 0},
      {"0.01:9:2.5", false, 0, 0, 0},   {"0.01:9", false, 0, 0, 0},
      {"", false, 0, 0, 0},             {"0.1,,1", false, 0, 0, 0},
  };
  for (const TextCase& c : kCases) {
    std::vector<double> f;
    std::string why;
    ASSERT_EQ(parse_sweep_fields(c.text, f, &why), c.ok) << c.text;
    if (!c.ok) continue;
    ASSERT_EQ(f.size(), c.n);
    EXPECT_DOUBLE_EQ(f.front(), c.first);
    EXPECT_DOUBLE_EQ(f.back(), c.last);
  }
}

TEST(Sweep, CheckRefusesWhatHoldsNoSpectrum) {
  auto make = [](std::vector<double> B) {
    TensorSweep s;
    s.T = 77;
    for (double b : B) s.points.push_back({b, 1.0, 0.1, 0.0, 0.0});
    return s;
  };
  struct Case {
    const char* name;
    TensorSweep s;
    const char* says;
  };
  std::vector<Case> cases;
  cases.push_back({"two fields", make({0.1, 1}), "at least 3"});
  cases.push_back({"zero field", make({0, 0.1, 1}), "above zero"});
  cases.push_back({"repeated field", make({0.1, 1, 1}), "twice"});
  // The field as given, never rounded: the user finds it in the file.
  cases.push_back({"repeated close field", make({0.1, 0.123456789, 0.123456789}),
                   "B = 0.123456789 T given twice at T = 77 K"});
  TensorSweep neg = make({0.1, 0.5, 1});
  neg.points[1].sigma_xx = -1;
  cases.push_back({"negative sigma_xx", neg, "sigma_xx > 0"});
  TensorSweep mixed = make({0.1, 0.5, 1});
  mixed.points[0].dsigma_xx = mixed.points[0].dsigma_xy = 0.01;
  cases.push_back({"deviations at some fields", mixed, "at every field or at none"});
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(check_sweep(c.s, &why)) << c.name;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
  }
  std::string why;
  EXPECT_TRUE(check_sweep(make({0.1, 0.5, 1}), &why)) << why;
}

}  // namespace
