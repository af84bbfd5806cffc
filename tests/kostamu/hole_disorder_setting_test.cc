// The valence-band disorder potential travels through kostamu's settings file.

#include "kostamu/settings_toml.h"

#include <gtest/gtest.h>

#include <string>

TEST(KostamuToml, ValenceBandDisorderPotentialIsWrittenAndRead) {
  KinSettings s;
  EXPECT_EQ(s.dedish, kDefaultConstants.dedish);
  s.input_name = "m_ALL.txt";
  s.output_name = "mk.txt";
  s.dedish = 0.45;
  const std::string text = format_kostamu_toml(s);
  ASSERT_NE(text.find("dedish = 0.45"), std::string::npos) << text;
  KinSettings back;
  std::string why;
  ASSERT_TRUE(parse_kostamu_toml(text, "k.toml", back, &why)) << why;
  EXPECT_EQ(back.dedish, 0.45);
  // A potential below 0 is refused and named.
  EXPECT_FALSE(parse_kostamu_toml("drive = \"C\"\ninput = \"m\"\noutput = \"mk\"\ndedish = -1\n",
                                  "k.toml", back, &why));
  EXPECT_NE(why.find("dedish"), std::string::npos) << why;
}
