#include "hallfit/misfit.h"

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "hallfit/report.h"
#include "tests/hallfit/analytic_model.h"

namespace {

// Closed forms of the upper incomplete gamma function: Q(1, x) = exp(-x),
// Q(1/2, x) = erfc(sqrt(x)), Q(2, x) = (1 + x) exp(-x).
TEST(Misfit, UpperGammaAgreesWithItsClosedForms) {
  for (const double x : {0.01, 0.7, 1.5, 5.0, 30.0, 200.0}) {
    EXPECT_NEAR(upper_gamma_q(1, x) / std::exp(-x), 1, 1e-12) << x;
    EXPECT_NEAR(upper_gamma_q(0.5, x) / std::erfc(std::sqrt(x)), 1, 1e-10) << x;
    EXPECT_NEAR(upper_gamma_q(2, x) / ((1 + x) * std::exp(-x)), 1, 1e-12) << x;
  }
  EXPECT_EQ(upper_gamma_q(3, 0), 1);
}

// The upper 0.1 % points: for 2 degrees of freedom -2 ln p exactly, the
// others from the printed tables of the chi-square distribution.
TEST(Misfit, ChiSquareQuantilesMatchTheTables) {
  EXPECT_NEAR(chi2_upper_quantile(0.001, 2), -2 * std::log(0.001), 1e-9);
  const struct {
    int dof;
    double quantile;
  } table[] = {{1, 10.828}, {5, 20.515}, {10, 29.588}, {30, 59.703}, {100, 149.449}};
  for (const auto& c : table)
    EXPECT_NEAR(chi2_upper_quantile(0.001, c.dof), c.quantile, 1e-3) << c.dof;
}

TEST(Misfit, VerdictOnlyWithStandardDeviationsAndDegreesOfFreedom) {
  const double limit = chi2_upper_quantile(kMisfitProbability, 10);
  const struct {
    double chi2;
    int dof;
    bool weighted, judged, misfit;
    const char* says;
  } cases[] = {
      {0.99 * limit, 10, true, true, false, "Misfit: none"},
      {1.01 * limit, 10, true, true, true, "the model does not describe the data: chi2 = "},
      {1e6, 10, false, false, false, "Misfit: not judged: the measured values carry no standard"},
      {5, 0, true, false, false, "Misfit: not judged: no degrees of freedom"},
  };
  for (const auto& c : cases) {
    const MisfitVerdict v = misfit_verdict(c.chi2, c.dof, c.weighted);
    // A fit that did not converge is not judged, whatever its chi2.
    EXPECT_FALSE(misfit_verdict(c.chi2, c.dof, c.weighted, false).judged);
    EXPECT_EQ(v.judged, c.judged) << c.says;
    EXPECT_EQ(v.misfit, c.misfit) << c.says;
    EXPECT_EQ(v.text.find(c.says), 0u) << v.text;
  }
}

constexpr double kNa = 2e16, kNd = 5e15;

// Data with 2 % noise: fitted with the true uncertainty they pass; claimed
// ten times more precise, the residuals stand far above the noise and the
// fit is a misfit, in fit.txt and fit.json.
TEST(Misfit, AFitIsJudgedAgainstTheStatedNoise) {
  const MeasuredData d = synthetic(temperatures(12), kNa, kNd, 0.02, 1);
  const std::vector<std::string> names{"Na", "Nd"};
  for (const double uncertainty : {0.02, 0.002}) {
    FitSetup s = log_setup(d, names, {kNa / 3, 3 * kNd});
    s.uncertainty = uncertainty;
    FitOutcome o;
    std::string why;
    ASSERT_TRUE(run_fit(s, two_carrier_model(d, names, kNa, kNd), nullptr, o, &why)) << why;
    ASSERT_EQ(o.stop, FitStop::converged);
    const bool misfit = uncertainty < 0.02;
    EXPECT_EQ(fit_misfit(s, o).misfit, misfit) << o.chi2 << " for " << o.dof;
    const std::string text = fit_text(s, o, FitContext());
    EXPECT_EQ(text.find("Result: converged, but the model does not describe the data") !=
                  std::string::npos,
              misfit)
        << text;
    const nlohmann::json j = nlohmann::json::parse(fit_json(s, o, FitContext()));
    EXPECT_EQ(j["misfit"]["misfit"], misfit);
    EXPECT_EQ(j["misfit"]["judged"], true);
  }
}

// As many measured values as varied values: chi2/dof is undefined and says
// so, in fit.txt and as null in fit.json.
TEST(Misfit, ChiSquarePerDegreeOfFreedomIsUndefinedWithoutDegreesOfFreedom) {
  const MeasuredData d = synthetic({150}, kNa, kNd, 0.02, 1);
  const std::vector<std::string> names{"Na", "Nd"};
  FitSetup s = log_setup(d, names, {kNa / 2, 2 * kNd});
  FitOutcome o;
  std::string why;
  ASSERT_TRUE(run_fit(s, two_carrier_model(d, names, kNa, kNd), nullptr, o, &why)) << why;
  EXPECT_EQ(o.dof, 0);
  const std::string text = fit_text(s, o, FitContext());
  EXPECT_NE(text.find("chi2/dof undefined (dof = 0)"), std::string::npos) << text;
  EXPECT_EQ(text.find("chi2/dof = "), std::string::npos) << text;
  const nlohmann::json j = nlohmann::json::parse(fit_json(s, o, FitContext()));
  EXPECT_TRUE(j["chi2_dof"].is_null());
  EXPECT_EQ(j["dof"], 0);
}

}  // namespace
