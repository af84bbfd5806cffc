#include "common/temperature_limit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/setting_ranges.h"

namespace {

// The shortest text of a double reads back as the same double.
TEST(TemperatureLimit, ExactNumberTextReadsBack) {
  for (const double v : {1.0, 0.99999999, std::nextafter(1.0, 0.0), 1e-300, 77.0, 1000.00000001,
                         -4.25, 5e-324, 1.7976931348623157e308}) {
    const std::string t = exact_number_text(v);
    EXPECT_EQ(std::strtod(t.c_str(), nullptr), v) << t;
  }
  EXPECT_EQ(exact_number_text(1e-8), "1e-08");
  EXPECT_EQ(exact_number_text(std::nan("")), "nan");
}

TEST(TemperatureLimit, TheRangeAndItsOneMessage) {
  const struct {
    double T;
    bool accepted;
  } cases[] = {
      {kMinTemperature, true},
      {kMaxTemperature, true},
      {4.2, true},
      {std::nextafter(kMinTemperature, 0.0), false},
      {1e-8, false},
      {1e-300, false},
      {0, false},
      {-77, false},
      {std::nextafter(kMaxTemperature, 2e3), false},
      {std::numeric_limits<double>::infinity(), false},
      {std::nan(""), false},
  };
  for (const auto& c : cases) EXPECT_EQ(temperature_accepted(c.T), c.accepted) << c.T;
  EXPECT_EQ(temperature_refusal(0.99999999),
            "T = 0.99999999 K lies outside [1, 1000] K, the temperatures the model computes");
}

// The working temperature of the kinetic settings is refused as every other.
TEST(TemperatureLimit, TheWorkingTemperatureSettingUsesTheSameRangeAndMessage) {
  for (const double T : {1e-8, 1e-300, std::nextafter(kMinTemperature, 0.0)}) {
    std::string why;
    EXPECT_FALSE(check_setting("T", T, &why));
    EXPECT_EQ(why, temperature_refusal(T));
  }
  std::string why;
  EXPECT_TRUE(check_setting("T", kMinTemperature, &why)) << why;
}

}  // namespace
