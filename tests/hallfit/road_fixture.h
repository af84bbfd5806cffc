#ifndef TESTS_HALLFIT_ROAD_FIXTURE_H_
#define TESTS_HALLFIT_ROAD_FIXTURE_H_

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "hallfit/road_model.h"
#include "kostamu/settings_file.h"
#include "road/road.h"
#include "tests/hallfit/analytic_model.h"
#include "tests/test_support.h"
#include "zonfer/inputfiles.h"

// Samples of the hallfit examples (unsmeared, x = 0.22) at chosen doping,
// and measured files made from them by the road itself.

// examples/hallfit/<source> with Ds and As, the example settings, the temperatures.
inline RunInputs example_sample(const char* source, double Ds, double As,
                                const std::vector<double>& T) {
  RunInputs in;
  std::string why;
  EXPECT_EQ(read_sample_file(source_path(std::string("examples/hallfit/") + source), in.sample,
                             &why),
            InputStatus::ok)
      << why;
  EXPECT_TRUE(read_settings_file(source_path("examples/hallfit/relspesial.txt"), 'C', in.settings,
                                 &why))
      << why;
  in.sample.Ds = Ds, in.sample.As = As;
  in.temperatures = T;
  return in;
}

// "# columns: T;R_H;sigma" and R_H, sigma at every temperature, each value
// times (1 + noise g) with g from `gauss`.
inline std::string measured_text(const RunInputs& in, double noise, GaussianNoise& gauss) {
  std::vector<ComputedPoint> c;
  std::string why;
  EXPECT_TRUE(road_points(in, 1, c, &why)) << why;
  std::string t = "# columns: T;R_H;sigma\n";
  for (size_t i = 0; i < c.size(); ++i)
    t += str_printf("%g;%.7e;%.7e\n", in.temperatures[i], c[i].R_H * (1 + noise * gauss()),
                    c[i].sigma * (1 + noise * gauss()));
  return t;
}

// A run directory DIR with the sample as its ZONFINP.txt and the example settings.
inline void write_run_dir(const std::string& dir, const SampleParams& sample) {
  mkdir(dir.c_str(), 0755);
  write_file(dir + "/relspesial.txt", read_file(source_path("examples/hallfit/relspesial.txt")));
  EXPECT_TRUE(write_road_sample(dir + "/ZONFINP.txt", sample));
}

#endif  // TESTS_HALLFIT_ROAD_FIXTURE_H_
