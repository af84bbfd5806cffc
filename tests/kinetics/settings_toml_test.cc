// kostamu's TOML settings: the settings of the polar rate, and the key
// profile (the profile's constants first, the keys of single constants over
// them, an unknown profile refused).
#include "kinetics/settings_toml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/scatter_constants.h"

namespace {

const char kHead[] = "drive = \"C\"\ninput = \"m\"\noutput = \"r\"\n";

// The settings of the polar rate of electrons: absent, they take the default
// profile's; given, they are read and written back whole.
TEST(KostamuToml, PolarRateSettingsDefaultAndRoundTrip) {
  KinSettings s;
  std::string why;
  ASSERT_TRUE(parse_kostamu_toml(kHead, "a.toml", s, &why)) << why;
  EXPECT_EQ(s.thpol, kDefaultConstants.thpol);
  EXPECT_EQ(s.scrpol, kDefaultConstants.scrpol);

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

TEST(KostamuToml, ProfileKeyGivesItsConstantsAndSingleKeysOverrideIt) {
  const std::string names = kHead;
  KinSettings start;
  for (const ScatterConstantKey& k : kScatterConstantKeys) start.*k.field = 0.5;

  KinSettings s = start;
  std::string why;
  ASSERT_TRUE(parse_kostamu_toml(names + "coefNeutralH = 0.25\nprofile = \"original\"\n",
                                 "s.toml", s, &why))
      << why;
  for (const ScatterConstantKey& k : kScatterConstantKeys) {
    const double want = std::string(k.key) == "coefNeutralH" ? 0.25 : kOriginalConstants.*k.field;
    EXPECT_EQ(s.*k.field, want) << k.key;
  }

  s = start;
  EXPECT_FALSE(parse_kostamu_toml(names + "profile = \"older\"\n", "s.toml", s, &why));
  EXPECT_EQ(why, "the key profile = \"older\" names no profile of constants (" +
                     constant_profile_names() + ")");
  for (const ScatterConstantKey& k : kScatterConstantKeys)
    EXPECT_EQ(s.*k.field, 0.5) << k.key << ": a refused file changes nothing";
}

// The field list as a text of fields: read, written back only when given,
// and a value out of B's range refused with the key named.
TEST(KostamuToml, FieldListIsATextOfFields) {
  KinSettings s;
  std::string why;
  ASSERT_TRUE(parse_kostamu_toml(std::string(kHead) + "fields = \"0.05, 0.5 2;9\"\n", "f.toml", s,
                                 &why))
      << why;
  EXPECT_EQ(s.fields, (std::vector<double>{0.05, 0.5, 2, 9}));
  const std::string written = format_kostamu_toml(s);
  EXPECT_NE(written.find("fields = \"0.05, 0.5, 2, 9\""), std::string::npos) << written;
  KinSettings back;
  ASSERT_TRUE(parse_kostamu_toml(written, "g.toml", back, &why)) << why;
  EXPECT_EQ(back.fields, s.fields);

  KinSettings none;
  ASSERT_TRUE(parse_kostamu_toml(kHead, "h.toml", none, &why)) << why;
  EXPECT_TRUE(none.fields.empty());
  EXPECT_EQ(format_kostamu_toml(none).find("fields"), std::string::npos);

  EXPECT_FALSE(parse_kostamu_toml(std::string(kHead) + "fields = \"1, -2\"\n", "i.toml", none, &why));
  EXPECT_NE(why.find("the key fields: the field list, value 2"), std::string::npos) << why;
}

}  // namespace
