#include "kinetics/settings_toml.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kHead[] = "drive = \"C\"\ninput = \"m\"\noutput = \"r\"\n";

// The settings of the polar rate of electrons: absent, they take the defaults
// the rate always had (damping below 2.2628, static screening); given, they
// are read and written back whole.
TEST(KostamuToml, PolarRateSettingsDefaultAndRoundTrip) {
  KinSettings s;
  std::string why;
  ASSERT_TRUE(parse_kostamu_toml(kHead, "a.toml", s, &why)) << why;
  EXPECT_EQ(s.thpol, 2.2628);
  EXPECT_EQ(s.scrpol, 1.0);

  KinSettings t;
  ASSERT_TRUE(parse_kostamu_toml(std::string(kHead) + "thpol = 0\nscrpol = 0.37\n", "b.toml", t,
                                 &why))
      << why;
  EXPECT_EQ(t.thpol, 0.0);
  EXPECT_EQ(t.scrpol, 0.37);

  KinSettings back;
  ASSERT_TRUE(parse_kostamu_toml(format_kostamu_toml(t), "c.toml", back, &why)) << why;
  EXPECT_EQ(back.thpol, t.thpol);
  EXPECT_EQ(back.scrpol, t.scrpol);
}

}  // namespace
