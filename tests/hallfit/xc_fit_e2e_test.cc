// A fit of the composition: every value quorin derives from x moves with it,
// so the fitted sample is the one quorin writes at the fitted x.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/text.h"
#include "hallfit/road_model.h"
#include "kostamu/settings_file.h"
#include "tests/test_support.h"
#include "zonfer/inputfiles.h"

namespace {

// The example job file without band-edge smearing: each model run then takes
// milliseconds.
const TextEdits kUnsmeared = {
    {"2.500000e-03         ---gDEF_gk_limit", "1.000000e+10 ---gDEF_gk_limit"},
    {"2.500000e-03         ---gDEF_zw_limit", "1.000000e+10 ---gDEF_zw_limit"},
};

// Exact R_H and sigma of quorin's sample at x = 0.22, fitted from quorin's
// sample at x = 0.24: the fit writes the sample quorin writes at the fitted x,
// byte for byte, and the fitted x is the true one.
TEST(HallfitXcE2E, TheFittedSampleIsTheOneQuorinWritesAtTheFittedX) {
  TempDir tmp;
  const std::vector<double> temperatures = {300, 200, 140, 100};
  RunInputs truth;
  std::string why;
  write_file(tmp.file("truth.txt"), quorin_sample(tmp.file("truth"), "0.220000", kUnsmeared));
  ASSERT_EQ(read_sample_file(tmp.file("truth.txt"), truth.sample, &why), InputStatus::ok) << why;
  ASSERT_TRUE(read_settings_file(source_path("examples/relspesial.txt"), 'C', truth.settings, &why))
      << why;
  truth.temperatures = temperatures;
  std::vector<ComputedPoint> c;
  ASSERT_TRUE(road_points(truth, 2, c, &why)) << why;
  std::string measured = "# exact, from quorin's sample at x = 0.22\n";
  for (size_t i = 0; i < c.size(); ++i)
    measured += str_printf("%g;%.9e;%.9e\n", temperatures[i], c[i].R_H, c[i].sigma);
  write_file(tmp.file("measured.txt"), measured);

  quorin_sample(tmp.file("run"), "0.240000", kUnsmeared);
  write_file(tmp.file("run/relspesial.txt"), read_file(source_path("examples/relspesial.txt")));
  const RunResult r = run_program("hallfit", {"run", "measured.txt", "--vary", "xc"}, "", tmp.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  // A sample that is quorin's at its own x moves without a word.
  EXPECT_EQ(r.out.find("quorin derives"), std::string::npos) << r.out;

  const nlohmann::json j = nlohmann::json::parse(read_file(tmp.file("run/fit/fit.json")));
  const double xc = j["parameters"]["xc"]["value"];
  EXPECT_NEAR(xc, 0.22, 1e-5);
  EXPECT_EQ(read_file(tmp.file("run/fit/ZONFINP.txt")),
            quorin_sample(tmp.file("at_fit"), str_printf("%f", xc), kUnsmeared));
}

}  // namespace
