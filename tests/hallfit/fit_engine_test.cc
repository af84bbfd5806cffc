#include "hallfit/fit_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "hallfit/report.h"
#include "tests/hallfit/analytic_model.h"

namespace {

constexpr double kNa = 2e16, kNd = 5e15;  // p-type: R_H changes sign near 200 K

FitOutcome fit_or_fail(const FitSetup& s, const FitModel& m) {
  FitOutcome o;
  std::string why;
  EXPECT_TRUE(run_fit(s, m, nullptr, o, &why)) << why;
  return o;
}

TEST(FitEngine, SyntheticDataHaveASignReversal) {
  const MeasuredData d = synthetic(temperatures(12), kNa, kNd);
  EXPECT_LT(d.points.front().R_H, 0);  // 300 K: intrinsic electrons
  EXPECT_GT(d.points.back().R_H, 0);   // 50 K: holes of the acceptors
}

// Exact data, a start a factor of 3 away in each parameter (one above, one
// below), fitted back through the sign reversal of R_H.
TEST(FitEngine, RecoversExactDataThroughTheSignReversal) {
  const MeasuredData d = synthetic(temperatures(12), kNa, kNd);
  const std::vector<std::string> names{"Na", "Nd"};
  FitSetup s = log_setup(d, names, {3 * kNa, kNd / 3});
  const FitOutcome o = fit_or_fail(s, two_carrier_model(d, names, kNa, kNd));
  EXPECT_EQ(o.stop, FitStop::converged) << o.stop_reason;
  EXPECT_NEAR(o.values[0] / kNa, 1, 1e-4);
  EXPECT_NEAR(o.values[1] / kNd, 1, 1e-4);
  EXPECT_LT(o.chi2, 1e-12);
  for (const std::string& w : o.undetermined) EXPECT_EQ(w, "");
}

// With 2 % noise on every value the true values lie within three standard
// errors, and chi2/dof tells the noise (0.02^2).
TEST(FitEngine, NoisyDataKeepTheTruthWithinThreeStandardErrors) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    const MeasuredData d = synthetic(temperatures(12), kNa, kNd, 0.02, seed);
    const std::vector<std::string> names{"Na", "Nd"};
    FitSetup s = log_setup(d, names, {kNa / 3, 3 * kNd});
    const FitOutcome o = fit_or_fail(s, two_carrier_model(d, names, kNa, kNd));
    EXPECT_EQ(o.stop, FitStop::converged) << o.stop_reason;
    EXPECT_LT(std::fabs(o.values[0] - kNa), 3 * o.stderrs[0]) << seed;
    EXPECT_LT(std::fabs(o.values[1] - kNd), 3 * o.stderrs[1]) << seed;
    EXPECT_GT(o.stderrs[0], 0);
    EXPECT_NEAR(std::sqrt(o.chi2_dof), 0.02, 0.01) << seed;
  }
}

// A model with a noise of its own, as the road has from the solver's printed
// digits: every value is off by a relative 3e-4 (rms) that jumps with the
// last bit of the parameters. Near the minimum the cost moves by this noise,
// and the fit may end at an accepted step whose cost change lies below it.
// Wherever it ends, the truth lies within three standard errors, and the fit
// of the smooth model within a quarter of one: what the noise hides is far
// inside the errors.
TEST(FitEngine, ModelNoiseMayEndTheFitButOnlyInsideTheErrors) {
  int noise_stops = 0;
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    const MeasuredData d = synthetic(temperatures(12), kNa, kNd, 0.02, seed);
    const std::vector<std::string> names{"Na", "Nd"};
    const FitModel smooth = two_carrier_model(d, names, kNa, kNd);
    FitModel noisy;
    noisy.evaluate = [smooth](const std::vector<double>& v, int threads,
                              std::vector<ComputedPoint>& out, std::string* why) {
      if (!smooth.evaluate(v, threads, out, why)) return false;
      uint64_t h = 0;
      for (double x : v) {
        uint64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        h ^= bits + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
      }
      auto next = [&h] {  // splitmix64: uniform in [-0.5, 0.5)
        uint64_t z = (h += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return static_cast<double>((z ^ (z >> 31)) >> 11) / 9007199254740992.0 - 0.5;
      };
      for (ComputedPoint& c : out) {
        c.R_H *= 1 + 1.0392e-3 * next();
        c.sigma *= 1 + 1.0392e-3 * next();
      }
      return true;
    };
    const FitSetup s = log_setup(d, names, {kNa / 3, 3 * kNd});
    const FitOutcome o = fit_or_fail(s, noisy);
    EXPECT_EQ(o.stop, FitStop::converged) << o.stop_reason;
    if (o.stop_reason.find("model noise") != std::string::npos) ++noise_stops;
    EXPECT_LT(std::fabs(o.values[0] - kNa), 3 * o.stderrs[0]) << seed;
    EXPECT_LT(std::fabs(o.values[1] - kNd), 3 * o.stderrs[1]) << seed;
    const FitOutcome plain = fit_or_fail(s, smooth);
    for (int j = 0; j < 2; ++j)
      EXPECT_LT(std::fabs(o.values[j] - plain.values[j]), 0.25 * plain.stderrs[j]) << seed << j;
  }
  // Half of these fits end by the noise, the others when their step length
  // falls below its tolerance after a series of rejected steps.
  EXPECT_GE(noise_stops, 2);
}

// Donors 1 eV deep never ionize: nothing in the data depends on them.
TEST(FitEngine, InvisibleParameterIsReportedUndetermined) {
  const MeasuredData d = synthetic(temperatures(8), kNa, kNd, 0.01);
  const std::vector<std::string> names{"Na", "Ndeep"};
  FitSetup s = log_setup(d, names, {kNa / 3, 1e14});
  const FitOutcome o = fit_or_fail(s, two_carrier_model(d, names, kNa, kNd));
  EXPECT_EQ(o.undetermined[0], "");
  EXPECT_NE(o.undetermined[1], "");
  EXPECT_GT(o.stderrs[1], o.values[1]);
  FitContext ctx;
  EXPECT_NE(fit_text(s, o, ctx).find("UNDETERMINED"), std::string::npos);
  EXPECT_NE(fit_json(s, o, ctx).find("\"undetermined\": [\n    {\n      \"name\": \"Ndeep\""),
            std::string::npos);
}

// The Jacobian's columns on 1, 2 or 3 threads: the same bytes everywhere.
TEST(FitEngine, ThreadCountDoesNotChangeOneBit) {
  const MeasuredData d = synthetic(temperatures(10), kNa, kNd, 0.02, 7);
  const std::vector<std::string> names{"Na", "Nd"};
  std::string first;
  for (int threads : {1, 2, 3}) {
    FitSetup s = log_setup(d, names, {3 * kNa, kNd / 3});
    s.threads = threads;
    const FitOutcome o = fit_or_fail(s, two_carrier_model(d, names, kNa, kNd));
    const std::string j = fit_json(s, o, FitContext());
    if (first.empty()) first = j;
    EXPECT_EQ(j, first) << threads;
  }
}

// A model that stops just below the true Na (as a sample whose gap closes
// stops the solver): trial points and difference points there are rejected,
// the fit goes on and ends at the truth, from above.
TEST(FitEngine, ModelFailureAtATrialPointIsARejectedStep) {
  const MeasuredData d = synthetic(temperatures(12), kNa, kNd);
  const std::vector<std::string> names{"Na", "Nd"};
  FitModel inner = two_carrier_model(d, names, kNa, kNd);
  FitModel m;
  m.evaluate = [inner](const std::vector<double>& v, int w, std::vector<ComputedPoint>& out,
                       std::string* why) {
    if (v[0] < 0.999 * kNa) {
      if (why) *why = "no neutrality";
      return false;
    }
    return inner.evaluate(v, w, out, why);
  };
  FitSetup s = log_setup(d, names, {3 * kNa, kNd / 3});
  const FitOutcome o = fit_or_fail(s, m);
  EXPECT_GT(o.failed_evaluations, 0);
  EXPECT_EQ(o.stop, FitStop::converged) << o.stop_reason;
  EXPECT_NEAR(o.values[0] / kNa, 1, 1e-4);
  EXPECT_NEAR(o.values[1] / kNd, 1, 1e-4);
}

TEST(FitEngine, ModelThatFailsAtTheStartIsReported) {
  const MeasuredData d = synthetic(temperatures(4), kNa, kNd);
  FitModel m;
  m.evaluate = [](const std::vector<double>&, int, std::vector<ComputedPoint>&, std::string* why) {
    *why = "the band gap closes";
    return false;
  };
  FitSetup s = log_setup(d, {"Na"}, {kNa});
  FitOutcome o;
  std::string why;
  EXPECT_FALSE(run_fit(s, m, nullptr, o, &why));
  EXPECT_EQ(why, "the model cannot be computed at the start values: the band gap closes");
}

// The iteration limit is no convergence.
TEST(FitEngine, IterationLimitIsReported) {
  const MeasuredData d = synthetic(temperatures(12), kNa, kNd);
  const std::vector<std::string> names{"Na", "Nd"};
  FitSetup s = log_setup(d, names, {30 * kNa, kNd / 30});
  s.max_iterations = 1;
  const FitOutcome o = fit_or_fail(s, two_carrier_model(d, names, kNa, kNd));
  EXPECT_EQ(o.stop, FitStop::iteration_limit);
  EXPECT_NE(fit_text(s, o, FitContext()).find("NOT CONVERGED"), std::string::npos);
}

// Standard deviations of 2 % on every value weigh every residual alike: the
// fit ends where the plain one does, with the same errors (they are scaled by
// chi2/dof), and fit.txt says how it weighed; chi2/dof is then about 1.
TEST(FitEngine, UniformStandardDeviationsGiveThePlainFit) {
  MeasuredData d = synthetic(temperatures(12), kNa, kNd, 0.02, 4);
  const std::vector<std::string> names{"Na", "Nd"};
  FitSetup plain = log_setup(d, names, {kNa / 3, 3 * kNd});
  for (MeasuredPoint& p : d.points) p.dR_H = 0.02 * std::fabs(p.R_H), p.dsigma = 0.02 * p.sigma;
  d.weighted = true;
  FitSetup weighted = log_setup(d, names, {kNa / 3, 3 * kNd});
  const FitOutcome a = fit_or_fail(plain, two_carrier_model(d, names, kNa, kNd));
  const FitOutcome b = fit_or_fail(weighted, two_carrier_model(d, names, kNa, kNd));
  for (int j = 0; j < 2; ++j) {
    EXPECT_LT(std::fabs(b.values[j] - a.values[j]), 0.05 * a.stderrs[j]) << j;
    EXPECT_NEAR(b.stderrs[j] / a.stderrs[j], 1, 0.05) << j;
  }
  EXPECT_NEAR(b.chi2_dof, 1, 0.6);
  EXPECT_NE(fit_text(weighted, b, FitContext()).find("Weighting: each residual divided by its "
                                                     "standard deviation"),
            std::string::npos);
  EXPECT_EQ(fit_text(plain, a, FitContext()).find("Weighting"), std::string::npos);
}

// An outlier 10 times off: the Cauchy loss keeps the fit on the other points.
TEST(FitEngine, RobustLossDiscountsAnOutlier) {
  MeasuredData d = synthetic(temperatures(12), kNa, kNd);
  d.points[5].sigma *= 10;
  const std::vector<std::string> names{"Na", "Nd"};
  FitSetup plain = log_setup(d, names, {kNa / 3, kNd * 3});
  FitSetup robust = plain;
  robust.loss = LossKind::cauchy;
  const FitOutcome a = fit_or_fail(plain, two_carrier_model(d, names, kNa, kNd));
  const FitOutcome b = fit_or_fail(robust, two_carrier_model(d, names, kNa, kNd));
  EXPECT_LT(std::fabs(b.values[0] / kNa - 1), 0.1 * std::fabs(a.values[0] / kNa - 1));
}

}  // namespace
