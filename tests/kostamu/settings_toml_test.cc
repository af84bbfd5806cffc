// kostamu's TOML settings: the settings of the polar rate, and the key
// profile (the profile's constants first, the keys of single constants over
// them, an unknown profile refused).
#include "kostamu/settings_toml.h"
#include "common/text.h"

#include <gtest/gtest.h>

#include <string>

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

// A control byte or a text of a megabyte in a settings file is not echoed raw.
TEST(KostamuToml, MessagesQuoteTextsTamed) {
  for (const std::string& tab : {std::string("\\u001b[2J\\u0007"), std::string(1 << 20, 'T')}) {
    KinSettings s;
    std::string why;
    EXPECT_FALSE(parse_kostamu_toml(std::string(kHead) + "tab = \"" + tab + "\"\n", "a.toml", s,
                                    &why));
    EXPECT_NE(why.find("the key tab = \""), std::string::npos) << why.substr(0, 200);
    EXPECT_EQ(why.find_first_of("\x07\x1b"), std::string::npos) << why.substr(0, 200);
    EXPECT_LT(why.size(), 400u);
  }
}

}  // namespace
