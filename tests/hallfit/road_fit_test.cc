// Fits through the in-memory road: data made by the road itself at known
// values, fitted back from a start a factor of 3 away.
#include <gtest/gtest.h>

#include <cmath>

#include "hallfit/app.h"
#include "hallfit/apply_values.h"
#include "hallfit/road_model.h"
#include "kostamu/settings_file.h"
#include "tests/test_support.h"
#include "zonfer/inputfiles.h"

namespace {

// The example sample without band-edge smearing, and the example settings.
RunInputs example_inputs(const std::vector<double>& temperatures) {
  TempDir tmp;
  std::string z = read_file(source_path("examples/ZONFINP.txt"));
  z = z.substr(0, z.rfind('\n', z.size() - 2) + 1) + "1e10 1e10 0.000250\n";
  write_file(tmp.file("ZONFINP.txt"), z);
  RunInputs in;
  std::string why;
  EXPECT_EQ(read_sample_file(tmp.file("ZONFINP.txt"), in.sample, &why), InputStatus::ok) << why;
  EXPECT_TRUE(read_settings_file(source_path("examples/relspesial.txt"), 'C', in.settings, &why))
      << why;
  in.temperatures = temperatures;
  return in;
}

MeasuredData data_of(const RunInputs& in, double noise) {
  std::vector<ComputedPoint> c;
  std::string why;
  EXPECT_TRUE(road_points(in, 1, c, &why)) << why;
  MeasuredData d;
  for (size_t i = 0; i < c.size(); ++i) {
    // A fixed, alternating 2 % pattern: noise of known size without a generator.
    const double f = noise * (i % 2 == 0 ? 1 : -1);
    MeasuredPoint p;
    p.T = in.temperatures[i];
    p.R_H = c[i].R_H * (1 + f);
    p.sigma = c[i].sigma * (1 - f);
    p.has_sigma = true;
    p.line = static_cast<int>(i) + 1;
    d.points.push_back(p);
  }
  d.sigma_count = static_cast<int>(c.size());
  return d;
}

struct RoadFit {
  FitSetup setup;
  FitOutcome out;
};

// Fits the named parameters of `truth` to data made from it, starting from `start`.
RoadFit fit(const RunInputs& truth, const RunInputs& start, const std::vector<std::string>& vary,
            double noise) {
  RoadFit f;
  HallfitOptions opt;
  opt.vary = vary;
  std::vector<const FitParameter*> params;
  std::string why;
  EXPECT_TRUE(build_parameters(opt, start, params, f.setup, &why)) << why;
  f.setup.data = data_of(truth, noise);
  f.setup.threads = 2;
  const CompositionLaw law = composition_law(start.sample);
  FitModel m;
  m.evaluate = [&](const std::vector<double>& v, int threads, std::vector<ComputedPoint>& out,
                   std::string* w) {
    RunInputs in = start;
    apply_values(params, v, law, in);
    return road_points(in, threads, out, w);
  };
  EXPECT_TRUE(run_fit(f.setup, m, nullptr, f.out, &why)) << why;
  return f;
}

// The fit's own model (the accurate road) gives the data; Ds starts a factor
// of 3 above them. The noise test of the engine uses a closed-form model:
// a noisy fit through the road takes minutes.
TEST(RoadFit, ExactDataOfAnNTypeSampleAreFittedBack) {
  const RunInputs truth = example_inputs({300, 150, 77});
  RunInputs start = truth;
  start.sample.Ds *= 3;
  const RoadFit f = fit(truth, start, {"Ds"}, 0);
  EXPECT_EQ(f.out.stop, FitStop::converged) << f.out.stop_reason;
  EXPECT_NEAR(f.out.values[0] / truth.sample.Ds, 1, 1e-4);
}

// A p-type sample whose R_H changes sign between 170 and 120 K (intrinsic
// electrons above, the acceptors' holes below): the acceptor concentration
// from a factor of 3 low and the composition from 0.225 (the sample quorin
// writes there) are fitted back through the reversal.
TEST(RoadFit, ExactDataOfAPTypeSampleAreFittedBackThroughTheHallSignReversal) {
  RunInputs truth;
  std::string why;
  ASSERT_EQ(read_sample_file(source_path("examples/hallfit/ZONFINP_p_true.txt"), truth.sample, &why),
            InputStatus::ok)
      << why;
  ASSERT_TRUE(read_settings_file(source_path("examples/hallfit/relspesial.txt"), 'C',
                                 truth.settings, &why))
      << why;
  truth.temperatures = {300, 170, 120, 77};
  const MeasuredData d = data_of(truth, 0);
  ASSERT_LT(d.points[1].R_H, 0);
  ASSERT_GT(d.points[2].R_H, 0);

  RunInputs start = truth;
  start.sample.As /= 3;
  move_composition(composition_law(truth.sample), 0.225, start.sample);
  const RoadFit f = fit(truth, start, {"As", "xc"}, 0);
  EXPECT_EQ(f.out.stop, FitStop::converged) << f.out.stop_reason;
  // The model carries the noise of the all-data file's printed digits
  // (about 1e-3 in residual units along xc, as the fit measures it), and
  // the trial steps near the minimum end inside it: exact data come back
  // to 2e-3 (As) and 2e-4 (xc), not to the 1e-4 of the n-type fit of Ds alone.
  EXPECT_NEAR(f.out.values[0] / truth.sample.As, 1, 2e-3);
  EXPECT_NEAR(f.out.values[1] / truth.sample.xc, 1, 2e-4);
}

}  // namespace
