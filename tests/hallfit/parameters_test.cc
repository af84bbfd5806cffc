#include "hallfit/parameters.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Parameters, EveryNameTheFitPromisesIsThere) {
  for (const char* n : {"xc", "Ds", "As", "Dd", "Ad", "Dp1", "Ap1", "eDp10", "eAp10", "sec", "shv",
                        "dpct", "dpmt", "dpcth", "dpmth", "dedis", "dedish", "d0ct", "fnfl", "coefNeutral",
                        "coefNeutralH"})
    EXPECT_NE(find_fit_parameter(n), nullptr) << n;
  // Solver tolerances describe no sample.
  for (const char* n : {"erd", "rdeb", "etah", "re", "gDEF_gk_limit", "ds", "DS"})
    EXPECT_EQ(find_fit_parameter(n), nullptr) << n;
}

TEST(Parameters, ConcentrationsAndPositiveScalesAreFittedOnALogScale) {
  for (const char* n : {"Ds", "As", "Dd", "Ad", "Dp1", "Ap1", "fnfl", "dpct", "mhh", "Pkane"})
    EXPECT_TRUE(find_fit_parameter(n)->log_scale) << n;
  for (const char* n : {"xc", "eDp10", "eAp10", "sec", "shv", "coefNeutral", "M"})
    EXPECT_FALSE(find_fit_parameter(n)->log_scale) << n;
}

TEST(Parameters, RangesAreThoseTheProgramsAccept) {
  const FitParameter& ds = *find_fit_parameter("Ds");
  EXPECT_TRUE(in_accepted_range(ds, 0));
  EXPECT_TRUE(in_accepted_range(ds, 1e21));
  EXPECT_FALSE(in_accepted_range(ds, 1.0001e21));
  const FitParameter& e = *find_fit_parameter("eDp10");
  EXPECT_TRUE(in_accepted_range(e, -10));
  EXPECT_FALSE(in_accepted_range(e, 0));  // a donor level must lie below the band
  const FitParameter& xc = *find_fit_parameter("xc");
  EXPECT_FALSE(in_accepted_range(xc, NAN));
  double lo = 0, hi = 0;
  default_fit_bounds(ds, lo, hi);
  EXPECT_GT(lo, 0);  // log10 needs a positive floor
  EXPECT_EQ(hi, 1e21);
  default_fit_bounds(e, lo, hi);
  EXPECT_LT(hi, 0);
}

TEST(Parameters, FileRepresentationIsWhatTheFilesKeep) {
  EXPECT_EQ(file_representation(*find_fit_parameter("Ds"), 1.23456789e15), 1.234568e15);
  EXPECT_EQ(file_representation(*find_fit_parameter("xc"), 0.2212345678), 0.221235);
  EXPECT_EQ(file_representation(*find_fit_parameter("dpct"), 4.0049), 4.00);
  EXPECT_EQ(file_representation(*find_fit_parameter("fnfl"), 1.2345e-6), 1.23e-6);
}

TEST(Parameters, TheListShowsUnitRangeAndScale) {
  const std::string t = parameter_table_text();
  EXPECT_NE(t.find("Ds             cm-3     [0, 1e+21]         log10"), std::string::npos) << t;
  EXPECT_NE(t.find("eDp10          eV       [-10, 0)           linear"), std::string::npos) << t;
}
