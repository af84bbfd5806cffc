// kostamu's TOML settings and the key profile: the profile's constants first,
// the keys of single constants over them, an unknown profile refused.

#include "kinetics/settings_toml.h"

#include <gtest/gtest.h>

#include <string>

#include "common/scatter_constants.h"

TEST(KostamuToml, ProfileKeyGivesItsConstantsAndSingleKeysOverrideIt) {
  const std::string names = "drive = \"C\"\ninput = \"m\"\noutput = \"r\"\n";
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
