// Refused values are shown as given: the fewest digits that read back to the
// same double, so a value just beyond a limit never looks like the limit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/number_text.h"
#include "common/setting_ranges.h"

namespace {

TEST(NumberText, ShortestTextThatReadsBack) {
  const struct {
    double v;
    const char* text;
  } cases[] = {
      {100.00000001, "100.00000001"}, {100, "100"},      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"}, {1.0 / 3, "0.3333333333333333"},
      {1e-7, "1e-07"},                {-2.5e-300, "-2.5e-300"}, {4.9e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"}, {77.3, "77.3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exact_number_text(c.v), c.text);
    EXPECT_EQ(std::strtod(exact_number_text(c.v).c_str(), nullptr), c.v) << c.text;
  }
  EXPECT_EQ(exact_number_text(std::nan("")), "nan");
  EXPECT_EQ(exact_number_text(-HUGE_VAL), "-inf");
}

TEST(NumberText, RangeRefusalShowsTheValueAsGiven) {
  const struct {
    const char* key;
    double v;
    const char* message;
  } cases[] = {
      {"B", 100.00000001, "B = 100.00000001 lies outside [0, 100] T"},
      {"B", -1e-300, "B = -1e-300 lies outside [0, 100] T"},
      {"tetdc", 2000.0000000000002, "tetdc = 2000.0000000000002 lies outside (0, 2000] K"},
      {"k12B0_", 0.010000000000000002, "k12B0_ = 0.010000000000000002 lies outside (0, 0.01)"},
      {"jibc", 1.0000000001, "jibc = 1.0000000001 is neither 0 nor 1"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(check_setting(c.key, c.v, &why)) << c.key;
    EXPECT_EQ(why, c.message);
  }
}

}  // namespace
