// The files of an analysis read back as a user's script reads them: the
// spectrum's bins add up to the zero-field conductivity, the visibility mark
// follows mu B_max, the summary names the carriers and what cannot be seen.
#include "mobspec/report.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mobspec/grid.h"
#include "tests/mobspec/synthetic.h"

namespace {

std::vector<std::vector<double>> rows_of(const std::string& csv, std::string& header) {
  std::istringstream in(csv);
  std::getline(in, header);
  std::vector<std::vector<double>> rows;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<double> r;
    std::istringstream ls(line);
    std::string cell;
    while (std::getline(ls, cell, ',')) r.push_back(std::stod(cell));
    rows.push_back(r);
  }
  return rows;
}

TEST(Report, FilesHoldTheSpectrumAndMarkWhatCannotBeSeen) {
  // Heavy holes at 500 cm^2/(V s) under 1.5 T turn by 0.075 rad only.
  const std::vector<Carrier> cs = {synthetic::electrons(1e14, 1e5), synthetic::holes(1e16, 500)};
  const double B_max = 1.5;
  const TensorSweep s = synthetic::sweep(cs, log_fields(0.01, B_max, 30), 1e-3, 5);
  Analysis a = analyse_sweep(s, {});
  a.model.push_back({"heavy holes", +1, std::vector<double>(a.spectrum.grid.size(), 0.0)});
  a.model.back().sigma[3] = 0.25;

  std::string header;
  const auto rows = rows_of(spectrum_csv(a), header);
  EXPECT_EQ(header,
            "mu_cm2_per_Vs,sigma_bin_S_per_cm,envelope_S_per_cm,visible,"
            "model_heavy_holes_S_per_cm");
  ASSERT_EQ(rows.size(), 2 * a.spectrum.grid.size());
  double sum = 0, model = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) {
      EXPECT_GT(rows[i][0], rows[i - 1][0]);  // signed mobility increases
    }
    sum += rows[i][1];
    model += rows[i][4];
    EXPECT_EQ(rows[i][3], std::fabs(rows[i][0]) * 1e-4 * B_max >= 1 ? 1.0 : 0.0);
    if (rows[i][4] != 0) {
      EXPECT_GT(rows[i][0], 0);  // a hole band on the hole side
    }
  }
  EXPECT_NEAR(sum, cs[0].sigma + cs[1].sigma, 0.01 * (cs[0].sigma + cs[1].sigma));
  EXPECT_DOUBLE_EQ(model, 0.25);

  const auto tensor = rows_of(tensor_csv(a), header);
  ASSERT_EQ(tensor.size(), s.points.size());
  for (size_t k = 0; k < tensor.size(); ++k) {
    ASSERT_EQ(tensor[k].size(), 9u);
    EXPECT_NEAR(tensor[k][0], s.points[k].B, 1e-6 * s.points[k].B);
    EXPECT_NEAR(tensor[k][1], s.points[k].sigma_xx, 1e-6 * s.points[k].sigma_xx);
  }

  const std::string text = summary_text(a, "synthetic");
  EXPECT_NE(text.find("mu B_max < 1"), std::string::npos);
  EXPECT_NE(text.find("discrepancy principle"), std::string::npos);
  EXPECT_NE(text.find("electrons"), std::string::npos);
}

}  // namespace
