// A fit directory's points as CSV: read from the JSON that hallfit's own
// writer makes, every number read back to the same double, a value the fit
// has not left empty.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "hallfit/report_parts.h"
#include "mctexport/fit_points.h"
#include "mctexport/run_export.h"
#include "tests/test_support.h"

namespace {

// Three measured points, the middle one without a conductivity; the residuals
// are those of R_H at every point, then of sigma where it was measured.
nlohmann::json written_points(bool weighted) {
  MeasuredData d;
  d.weighted = weighted;
  const double T[] = {300, 150, 77.3};
  const double R[] = {-384.122, -2590.76, 0.1 + 0.2};
  for (int i = 0; i < 3; ++i) {
    MeasuredPoint p;
    p.T = T[i];
    p.R_H = R[i];
    p.has_sigma = i != 1;
    p.sigma = p.has_sigma ? 55.4584 / (i + 1) : 0;
    p.dR_H = weighted ? 7.7 : 0;
    p.dsigma = weighted && p.has_sigma ? 1.1 : 0;
    d.points.push_back(p);
  }
  d.sigma_count = 2;
  FitOutcome o;
  o.computed = {{-380.0, 54.0}, {-2600.5, 21.5}, {1e-3 / 3, 49.0}};
  o.residuals = {0.01, -0.02, 1.0 / 3, 0.004, -0.005};
  return points_json(d, o);
}

double number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

TEST(FitPoints, OneSampleFitReadsBackExactly) {
  for (const bool weighted : {false, true}) {
    const nlohmann::json pts = written_points(weighted);
    const nlohmann::json fit = {{"program", "hallfit"}, {"points", pts}};
    std::vector<CsvTable> tables;
    std::string why;
    ASSERT_TRUE(fit_point_tables(fit.dump(), "fit.json", tables, &why)) << why;
    ASSERT_EQ(tables.size(), 1u);
    const CsvTable& t = tables[0];
    EXPECT_EQ(t.file, "fit_points.csv");
    ASSERT_EQ(t.rows.size(), 3u);
    ASSERT_EQ(t.header.size(), weighted ? 9u : 7u) << weighted;
    for (size_t i = 0; i < 3; ++i) {
      for (size_t k = 0; k < t.header.size(); ++k) {
        const nlohmann::json& v = pts[i][t.legacy[k]];
        if (v.is_null()) {
          EXPECT_TRUE(t.rows[i][k].empty()) << t.header[k];
        } else {
          EXPECT_EQ(number(t.rows[i][k]), v.get<double>()) << t.header[k] << " " << t.rows[i][k];
        }
      }
    }
    EXPECT_EQ(t.header[0], "T_K");
    EXPECT_TRUE(t.rows[1][4].empty());  // sigma_measured of the point without it
  }
}

TEST(FitPoints, JointFitOneTablePerSample) {
  const nlohmann::json pts = written_points(false);
  const nlohmann::json fit = {
      {"program", "hallfit"},
      {"samples", {{{"name", "n1"}, {"points", pts}}, {{"name", ".p/2"}, {"points", pts}}}}};
  std::vector<CsvTable> tables;
  std::string why;
  ASSERT_TRUE(fit_point_tables(fit.dump(), "fit.json", tables, &why)) << why;
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0].file, "fit_points_n1.csv");
  EXPECT_EQ(tables[1].file, "fit_points__p_2.csv");  // a name never leaves the directory
  EXPECT_EQ(tables[1].rows.size(), 3u);
}

TEST(FitPoints, DamageIsNamed) {
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {"{\"program\": \"hallfit\", \"points\": [", "is no JSON file"},
      {"[1, 2]", "is no JSON file"},
      {"{\"program\": \"other\", \"points\": []}", "is no fit file of hallfit"},
      {"{\"program\": \"hallfit\"}", "holds no points"},
      {"{\"program\": \"hallfit\", \"points\": {}}", "\"points\" is no list"},
      {"{\"program\": \"hallfit\", \"points\": [{\"R_H_measured\": 1}]}",
       "point 1 has no temperature"},
      {"{\"program\": \"hallfit\", \"points\": [{\"T\": 77, \"R_H_measured\": \"1\"}]}",
       "point 1: R_H_measured is no finite number"},
      {"{\"program\": \"hallfit\", \"samples\": [{\"name\": \"n1\"}]}", "sample n1 holds no points"},
  };
  for (const auto& c : cases) {
    std::vector<CsvTable> tables;
    std::string why;
    EXPECT_FALSE(fit_point_tables(c.text, "fit.json", tables, &why)) << c.text;
    EXPECT_NE(why.find(c.fault), std::string::npos) << c.text << ": " << why;
  }
}

}  // namespace

namespace {

// A directory holding only a fit's files (a joint fit's top directory) is a
// directory with something to export.
TEST(FitPoints, FitDirectoryAloneIsExported) {
  TempDir d;
  const nlohmann::json fit = {{"program", "hallfit"}, {"points", written_points(true)}};
  write_file(d.file("fit.json"), fit.dump(2));
  ExportPlan plan;
  std::string why;
  ASSERT_TRUE(plan_export(d.path, plan, &why)) << why;
  ASSERT_TRUE(write_export(d.path, plan, &why)) << why;
  const std::string csv = read_file(d.file("fit_points.csv"));
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "T_K,R_H_measured_cm3_per_C,R_H_computed_cm3_per_C,R_H_residual,"
            "sigma_measured_S_per_cm,sigma_computed_S_per_cm,sigma_residual,"
            "R_H_stddev_cm3_per_C,sigma_stddev_S_per_cm");
  EXPECT_EQ(count_of(csv, "\n"), 4);
}

}  // namespace
