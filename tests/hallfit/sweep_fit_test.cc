// A field sweep made by the road for the p-type x = 0.22 sample, read as a
// measured file with readings at +B and -B, fitted back through the road.
#include <gtest/gtest.h>

#include <cmath>

#include "common/text.h"
#include "hallfit/app.h"
#include "hallfit/apply_values.h"
#include "hallfit/report.h"
#include "hallfit/residuals.h"
#include "hallfit/road_model.h"
#include "kinetics/settings_file.h"
#include "road/road.h"
#include "solver/inputfiles.h"
#include "tests/test_support.h"

namespace {

RunInputs p_truth() {
  RunInputs in;
  std::string why;
  EXPECT_EQ(read_sample_file(source_path("examples/hallfit/ZONFINP_p_true.txt"), in.sample, &why),
            InputStatus::ok)
      << why;
  EXPECT_TRUE(read_settings_file(source_path("examples/hallfit/relspesial.txt"), 'C', in.settings,
                                 &why))
      << why;
  return in;
}

// The sweep as a laboratory writes it: rho_xx and rho_xy (Ohm cm) at +B and
// -B, each with an offset of the wrong parity (a misaligned contact adds
// 3 % of rho_xx to rho_xy at both signs; a thermal drift 1 % to rho_xx at +B
// only) that the symmetrisation removes.
std::string sweep_text(const RunInputs& truth, const std::vector<double>& T,
                       const std::vector<double>& B) {
  RoadOptions o;
  o.accurate = true;
  o.fields = B;
  const RoadResult r = run_road(truth.sample, T, truth.settings, o);
  EXPECT_FALSE(r.stopped) << r.stop.message;
  std::string t = "# columns: T;B;rho_xx;rho_xy\n";
  for (const RoadRow& row : r.rows)
    for (const FieldPoint& p : row.fields) {
      const double xx = p.rho_xx * 100, xy = p.rho_xy * 100;
      t += str_printf("%g;%g;%.12e;%.12e\n", row.T, p.B, xx * 1.01, xy + 0.03 * xx);
      t += str_printf("%g;%g;%.12e;%.12e\n", row.T, -p.B, xx * 0.99, -xy + 0.03 * xx);
    }
  return t;
}

// At 170 K the intrinsic electrons make sigma_xy change sign with the field
// (negative at weak fields, the holes' at strong ones), at 77 K the holes
// hold it: both are in the fit of the acceptors and the composition, which
// start a factor of 3 and 0.005 away. Two fields and two temperatures keep
// the fit to a few seconds.
TEST(SweepFit, AModelSweepOfAPTypeSampleIsFittedBack) {
  const RunInputs truth = p_truth();
  const std::vector<double> T = {170, 77}, B = {0.1, 9.0};
  MeasuredData d;
  std::string why;
  ASSERT_TRUE(parse_measured(sweep_text(truth, T, B), "sweep", d, &why)) << why;
  ASSERT_TRUE(d.sweep);
  ASSERT_EQ(d.points.size(), 4u);
  EXPECT_EQ(d.symmetrised_count, 4);
  EXPECT_LT(d.points[0].field.sigma_xy, 0);  // 170 K, 0.1 T: the electrons
  EXPECT_GT(d.points[1].field.sigma_xy, 0);  // 170 K, 9 T: the holes

  RunInputs start = truth;
  start.sample.As /= 3;
  move_composition(composition_law(truth.sample), 0.225, start.sample);
  set_measured_points(d, start);
  HallfitOptions opt;
  opt.vary = {"As", "xc"};
  std::vector<const FitParameter*> params;
  FitSetup setup;
  ASSERT_TRUE(build_parameters(opt, start, params, setup, &why)) << why;
  setup.data = d;
  setup.threads = 2;
  const CompositionLaw law = composition_law(start.sample);
  FitModel m;
  m.evaluate = [&](const std::vector<double>& v, int threads, std::vector<ComputedPoint>& out,
                   std::string* w) {
    RunInputs in = start;
    apply_values(params, v, law, in);
    return road_points(in, threads, out, w);
  };
  FitOutcome out;
  ASSERT_TRUE(run_fit(setup, m, nullptr, out, &why)) << why;
  EXPECT_EQ(out.stop, FitStop::converged) << out.stop_reason;
  ASSERT_EQ(out.residuals.size(), 8u);  // sigma_xy and sigma_xx at each of the four points
  // The symmetrised readings are the model's own tensor, to the printed digits
  // and the all-data file's noise (as for the zero-field p-type fit).
  EXPECT_NEAR(out.values[0] / truth.sample.As, 1, 2e-3);
  EXPECT_NEAR(out.values[1] / truth.sample.xc, 1, 2e-4);
  // fit.txt tells the sweep and its symmetrisation.
  FitContext ctx;
  const std::string text = fit_text(setup, out, ctx);
  EXPECT_NE(text.find("Points: 4 of a field sweep at 2 temperature(s), B from 0.1 to 9 T"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("4 of them symmetrised from readings at +B and -B"), std::string::npos);
}

}  // namespace
