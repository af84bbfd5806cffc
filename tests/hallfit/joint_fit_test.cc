// The joint fit of many samples on a closed-form model (analytic_model.h):
// four samples of one material share the lattice mobility mu0 of its
// electrons and the strength of their alloy scattering, each has its own
// acceptors and donors, and one of them was measured at a single temperature.
#include "hallfit/joint_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "hallfit/fit_engine.h"
#include "hallfit/joint_report.h"
#include "tests/hallfit/analytic_model.h"

namespace {

constexpr double kMu0 = 1e5, kAlloy = 2;

struct Truth {
  const char* name;
  double Na, Nd;
  std::vector<double> T;
};

const std::vector<Truth>& truths() {
  static const std::vector<Truth> t = {
      {"A", 2e16, 5e15, temperatures(8)},  // p-type, R_H changes sign
      {"B", 2e15, 4e15, temperatures(8)},  // n-type
      {"C", 5e15, 1e15, temperatures(6)},  // p-type
      {"D", 1e16, 2e15, {77}},             // p-type, one temperature
  };
  return t;
}

// Own Na, Nd, then the shared mu0, alloy; the model of the sample's points.
JointSample sample_of(const std::string& name, const MeasuredData& d,
                      const std::vector<double>& start) {
  JointSample s;
  s.name = name;
  s.own = 2;
  s.setup = log_setup(d, {"Na", "Nd", "mu0", "alloy"}, start);
  s.setup.lo[2] = 1e3, s.setup.hi[2] = 1e7;
  s.setup.lo[3] = 1e-3, s.setup.hi[3] = 1e3;
  s.model.evaluate = [d](const std::vector<double>& v, int, std::vector<ComputedPoint>& out,
                         std::string*) {
    out.clear();
    for (const MeasuredPoint& p : d.points)
      out.push_back(TwoCarrier::at(p.T, v[0], v[1], 0, v[2], v[3]));
    return true;
  };
  return s;
}

// Starts a factor of 2.5 away: the majority impurity high, the other low (the
// type of each sample kept, as a Hall measurement tells it), mu0 high, alloy low.
JointSetup four_samples(double noise, uint64_t seed) {
  JointSetup j;
  j.shared = 2;
  for (size_t k = 0; k < truths().size(); ++k) {
    const Truth& t = truths()[k];
    const MeasuredData d = synthetic(t.T, t.Na, t.Nd, noise, seed + k, kMu0, kAlloy);
    const double f = t.Na > t.Nd ? 2.5 : 0.4;
    j.samples.push_back(sample_of(t.name, d, {f * t.Na, t.Nd / f, 2.5 * kMu0, kAlloy / 2.5}));
  }
  return j;
}

JointOutcome fit_or_fail(const JointSetup& j) {
  JointStart st;
  JointOutcome o;
  std::string why;
  EXPECT_TRUE(joint_start(j, st, &why)) << why;
  EXPECT_TRUE(joint_solve(j, st, getenv("JOINT_PROGRESS") ? stdout : nullptr, o, &why)) << why;
  return o;
}

// The true values of the whole fit in its order: own values sample by sample, then shared.
std::vector<double> true_values() {
  std::vector<double> v;
  for (const Truth& t : truths()) v.push_back(t.Na), v.push_back(t.Nd);
  v.push_back(kMu0);
  v.push_back(kAlloy);
  return v;
}

TEST(JointFit, NoisySamplesSharingTwoValuesAreRecoveredWithinThreeStandardErrors) {
  for (uint64_t seed : {1u, 11u}) {
    const JointOutcome o = fit_or_fail(four_samples(0.02, seed));
    ASSERT_EQ(o.values.size(), 10u);
    EXPECT_EQ(o.stop, FitStop::converged) << o.stop_reason;
    const std::vector<double> truth = true_values();
    for (size_t v = 0; v < truth.size(); ++v)
      EXPECT_LT(std::fabs(o.values[v] - truth[v]), 3 * o.stderrs[v]) << o.names[v] << " " << seed;
    // Both shared values and the values of the single temperature are
    // determined. (The n-type sample tells its compensation only through the
    // electron mobility: its Na and Nd are correlated above 0.99.)
    for (size_t v : {6u, 7u, 8u, 9u}) EXPECT_EQ(o.undetermined[v], "") << o.names[v];
    // The single temperature fixes its sample's two values only with the shared ones.
    EXPECT_EQ(o.names[6], "Na[D]");
    EXPECT_LT(o.stderrs[6] / o.values[6], 0.2);
    EXPECT_NEAR(std::sqrt(o.chi2_dof), 0.02, 0.01) << seed;
    // A Jacobian: over the samples 2 x (2 own + 2 shared) runs.
    EXPECT_EQ(o.runs_per_jacobian, 4 * 2 * (2 + 2));
  }
}

// The fit's sum of squares is the sum of the samples' as one-sample fits
// see them, and their shares of the degrees of freedom add up to the whole.
TEST(JointFit, SampleFiguresAddUpToTheWhole) {
  const JointOutcome o = fit_or_fail(four_samples(0.02, 3));
  double chi2 = 0, dof = 0;
  long runs = 0;
  for (size_t k = 0; k < o.samples.size(); ++k) {
    chi2 += o.samples[k].chi2;
    dof += o.sample_dof[k];
    runs += o.samples[k].evaluations;
  }
  EXPECT_NEAR(chi2, o.chi2, 1e-12 * o.chi2);
  EXPECT_NEAR(dof, o.dof, 1e-9);
  EXPECT_EQ(runs, o.evaluations);
  EXPECT_EQ(o.dof, (16 + 16 + 12 + 2) - 10);
}

// Exact data from a start a factor of 2.5 away come back to 1e-4.
TEST(JointFit, ExactDataAreFittedBack) {
  const JointOutcome o = fit_or_fail(four_samples(0, 1));
  EXPECT_EQ(o.stop, FitStop::converged) << o.stop_reason;
  const std::vector<double> truth = true_values();
  for (size_t v = 0; v < truth.size(); ++v)
    EXPECT_NEAR(o.values[v] / truth[v], 1, 1e-4) << o.names[v];
}

// One sample and nothing shared: the joint fit is the one-sample fit.
TEST(JointFit, OneSampleWithoutSharedValuesIsTheOneSampleFit) {
  const Truth& t = truths()[0];
  const MeasuredData d = synthetic(t.T, t.Na, t.Nd, 0.02, 5);
  const std::vector<std::string> names{"Na", "Nd"};
  FitSetup s = log_setup(d, names, {3 * t.Na, t.Nd / 3});
  const FitModel m = two_carrier_model(d, names, t.Na, t.Nd);
  FitOutcome one;
  std::string why;
  ASSERT_TRUE(run_fit(s, m, nullptr, one, &why)) << why;
  JointSetup j;
  JointSample js;
  js.name = "A";
  js.own = 2;
  js.setup = s;
  js.model = m;
  j.samples.push_back(js);
  const JointOutcome o = fit_or_fail(j);
  EXPECT_EQ(o.iterations, one.iterations);
  for (int v = 0; v < 2; ++v) {
    EXPECT_EQ(o.values[v], one.values[v]) << v;
    EXPECT_EQ(o.stderrs[v], one.stderrs[v]) << v;
  }
}

// Per-point standard deviations: a point 30 % off whose deviation is 10
// times that of the others barely moves the fit; the same point weighed
// like the others pulls the values of its sample far out.
TEST(JointFit, APointOfTenfoldUncertaintyBarelyMovesTheFit) {
  auto with_sd = [](double outlier, double outlier_sd) {
    JointSetup j = four_samples(0.02, 7);
    for (JointSample& s : j.samples) {
      MeasuredData& d = s.setup.data;
      d.weighted = true;
      for (MeasuredPoint& p : d.points) {
        p.dR_H = 0.02 * std::fabs(p.R_H);
        p.dsigma = 0.02 * p.sigma;
      }
    }
    MeasuredPoint& p = j.samples[1].setup.data.points[2];
    p.sigma *= outlier;
    p.dsigma *= outlier_sd;
    return fit_or_fail(j);
  };
  const JointOutcome ref = with_sd(1.0, 1.0), down = with_sd(1.3, 10.0), equal = with_sd(1.3, 1.0);
  // Weighted by 2 % on every value, chi2/dof is about 1.
  EXPECT_NEAR(ref.chi2_dof, 1, 0.6);
  double moved_down = 0, moved_equal = 0;
  for (size_t v = 0; v < ref.values.size(); ++v) {
    moved_down = std::fmax(moved_down, std::fabs(down.values[v] - ref.values[v]) / ref.stderrs[v]);
    moved_equal =
        std::fmax(moved_equal, std::fabs(equal.values[v] - ref.values[v]) / ref.stderrs[v]);
  }
  EXPECT_LT(moved_down, 0.3);
  EXPECT_GT(moved_equal, 2.0);
}

// The runs of one Jacobian on 1, 2 or 3 threads: the same bytes everywhere.
TEST(JointFit, ThreadCountDoesNotChangeOneBit) {
  std::string first;
  JointContext c;
  c.dirs.assign(4, "dir");
  c.measured.assign(4, "measured");
  for (int threads : {1, 2, 3}) {
    JointSetup j = four_samples(0.02, 5);
    j.threads = threads;
    const JointOutcome o = fit_or_fail(j);
    const std::string text = joint_json(j, o, c) + joint_text(j, o, c);
    if (first.empty()) first = text;
    EXPECT_EQ(text, first) << threads;
  }
}

// A shared value that no sample's model reads stops the fit before its first step.
TEST(JointFit, ASharedValueNoModelReadsIsRefused) {
  JointSetup j = four_samples(0.02, 1);
  for (JointSample& s : j.samples) {
    FitModel inner = s.model;
    s.model.evaluate = [inner](std::vector<double> v, int t, std::vector<ComputedPoint>& out,
                               std::string* w) {
      v[3] = kAlloy;  // alloy is never read
      return inner.evaluate(v, t, out, w);
    };
  }
  JointStart st;
  std::string why;
  EXPECT_FALSE(joint_start(j, st, &why));
  EXPECT_NE(why.find("shared.alloy: no sample's model reads alloy"), std::string::npos) << why;
}

TEST(JointFit, ASampleWhoseModelFailsAtTheStartIsNamed) {
  JointSetup j = four_samples(0.02, 1);
  j.samples[2].model.evaluate = [](const std::vector<double>&, int, std::vector<ComputedPoint>&,
                                   std::string* w) {
    if (w) *w = "the band gap closes";
    return false;
  };
  JointStart st;
  std::string why;
  EXPECT_FALSE(joint_start(j, st, &why));
  EXPECT_EQ(why, "sample \"C\": the model cannot be computed at the start values: the band gap "
                 "closes");
}

}  // namespace
