// The joint fit through the suite's own model (the in-memory road), from a
// samples file as a user writes one: four unsmeared samples of x = 0.22 that
// share the alloy-disorder potential dedis and the HgTe valence-band
// deformation potential dpmth, with data made by the model itself plus 2 %
// noise; one sample was measured at a single temperature.
#include <gtest/gtest.h>

#include <cmath>

#include "hallfit/joint_app.h"
#include "tests/hallfit/road_fixture.h"

namespace {

struct Truth {
  const char* name;
  const char* source;  // examples/hallfit/...
  double Ds, As;
  std::vector<double> T;
  bool n_type;
};

const Truth kTruth[] = {
    {"n1", "ZONFINP_true.txt", 5e15, 1e15, {300, 150, 100, 77}, true},
    {"n2", "ZONFINP_true.txt", 1.5e15, 3e14, {250, 120, 77}, true},
    {"p1", "ZONFINP_p_true.txt", 1e15, 1e16, {300, 130, 100, 77}, false},
    {"p2", "ZONFINP_p_true.txt", 5e14, 4e15, {77}, false},
};
constexpr double kDedis = 2.75, kDpmth = 3.5;  // examples/hallfit/relspesial.txt

// The samples file, the run directories (the start: n-type Ds a factor of
// 1.6 high and As low, p-type As 1.6 high, their Ds known) and measured
// files of the truth with 2 % noise.
std::string make_set(const TempDir& tmp) {
  std::string toml =
      "[shared]\n"
      "dedis = { start = 4.4, bounds = [0.2, 20.0] }\n"
      "dpmth = { start = 5.0, bounds = [0.5, 30.0] }\n";
  GaussianNoise gauss{17};
  for (const Truth& t : kTruth) {
    const RunInputs in = example_sample(t.source, t.Ds, t.As, t.T);
    EXPECT_EQ(in.settings.dedis, kDedis);
    EXPECT_EQ(in.settings.dpmth, kDpmth);
    const std::string dir = tmp.file(t.name);
    SampleParams start = in.sample;
    if (t.n_type)
      start.Ds *= 1.6, start.As /= 1.6;
    else
      start.As *= 1.6;
    write_run_dir(dir, start);
    write_file(dir + "/measured.txt", measured_text(in, 0.02, gauss));
    toml += str_printf("[[sample]]\nname = \"%s\"\ndir = \"%s\"\nmeasured = \"%s/measured.txt\"\n"
                       "vary = [%s]\nuncertainty = 0.02\n",
                       t.name, t.name, t.name, t.n_type ? "\"Ds\", \"As\"" : "\"As\"");
  }
  write_file(tmp.file("samples.toml"), toml);
  return tmp.file("samples.toml");
}

// The one fit of the real model over many samples in the suite's tests (some
// 550 model runs, 6 s on two threads): the closed-form tests of the engine
// cannot show that the road's values and the samples file come together.
TEST(JointRoad, FourSamplesOfTheModelWithNoiseAreRecoveredWithinThreeStandardErrors) {
  TempDir tmp;
  HallfitOptions opt;
  opt.samples = make_set(tmp);
  opt.threads = 2;
  JointInputs in;
  std::string why;
  ASSERT_TRUE(build_joint(opt, in, &why)) << why;
  JointStart st;
  ASSERT_TRUE(joint_start(in.setup, st, &why)) << why;
  JointOutcome o;
  ASSERT_TRUE(joint_solve(in.setup, st, nullptr, o, &why)) << why;
  EXPECT_EQ(o.stop, FitStop::converged) << o.stop_reason;
  const std::vector<double> truth = {5e15, 1e15, 1.5e15, 3e14, 1e16, 4e15, kDedis, kDpmth};
  ASSERT_EQ(o.values.size(), truth.size());
  for (size_t v = 0; v < truth.size(); ++v)
    EXPECT_LT(std::fabs(o.values[v] - truth[v]), 3 * o.stderrs[v])
        << o.names[v] << " = " << o.values[v] << " +- " << o.stderrs[v];
  // Weighted by the 2 % of the noise: chi2/dof about 1.
  EXPECT_GT(o.chi2_dof, 0.3);
  EXPECT_LT(o.chi2_dof, 2.5);
  EXPECT_EQ(o.runs_per_jacobian, 2 * (4 + 4 + 3 + 3));
}

}  // namespace
