// The coldest temperature the suite accepts (common/temperature_limit.h) is
// one the model honours: the solver and the kinetics end there for an
// n-type, a p-type and a smeared sample, and the all-data file they write
// reads back with that temperature. Just below it the road refuses the list
// with the suite's one message.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/alldata.h"
#include "common/temperature_limit.h"
#include "road/road.h"
#include "tests/test_support.h"

namespace {

TEST(ColdestTemperature, EverySampleKindRunsThereAndReadsBack) {
  const std::vector<double> T = {4.2, kMinTemperature};
  for (const char* file : {"examples/hallfit/ZONFINP_true.txt", "examples/hallfit/ZONFINP_p_true.txt",
                           "examples/ZONFINP.txt"}) {
    SampleParams sample;
    KinSettings settings;
    Stop stop;
    ASSERT_TRUE(read_road_sample(source_path(file), sample, &stop)) << stop.message;
    ASSERT_TRUE(read_road_settings(source_path("examples/relspesial.txt"), settings, &stop))
        << stop.message;
    const RoadResult r = run_road(sample, T, settings);
    ASSERT_FALSE(r.stopped) << file << ": " << r.stop.message;
    ASSERT_EQ(r.rows.size(), T.size()) << file;
    EXPECT_TRUE(std::isfinite(r.rows.back().kin.R_H)) << file;

    FILE* in = fmemopen(const_cast<char*>(r.alldata_text.data()), r.alldata_text.size(), "r");
    ASSERT_NE(in, nullptr);
    AllDataFile back;
    std::string why;
    EXPECT_EQ(read_alldata_stream(in, back, &why), AllDataRead::ok) << file << ": " << why;
    std::fclose(in);
    ASSERT_EQ(back.blocks.size(), T.size()) << file;
    EXPECT_EQ(back.blocks.back().T, kMinTemperature) << file;
  }
}

TEST(ColdestTemperature, JustBelowItTheRoadRefusesWithTheSuitesMessage) {
  SampleParams sample;
  KinSettings settings;
  Stop stop;
  ASSERT_TRUE(read_road_sample(source_path("examples/hallfit/ZONFINP_true.txt"), sample, &stop));
  ASSERT_TRUE(read_road_settings(source_path("examples/relspesial.txt"), settings, &stop));
  for (const double cold : {1e-8, 1e-300, std::nextafter(kMinTemperature, 0.0)}) {
    const RoadResult r = run_road(sample, {77, cold}, settings);
    EXPECT_TRUE(r.stopped);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_NE(r.stop.message.find(temperature_refusal(cold)), std::string::npos) << r.stop.message;
  }
}

}  // namespace
