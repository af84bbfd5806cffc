#include "common/words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct SplitCase {
  const char* text;
  std::vector<std::string> words;
};

TEST(Words, SplitOnEveryKindOfBlank) {
  const SplitCase kCases[] = {
      {"", {}},
      {" \t\r\n\v\f", {}},
      {"m", {"m"}},
      {"  244.60 198.50\r\n0.010\t1.00e-06 ", {"244.60", "198.50", "0.010", "1.00e-06"}},
      {"B+PH\fTOTL\vОбразец", {"B+PH", "TOTL", "Образец"}},
  };
  for (const auto& c : kCases) EXPECT_EQ(split_words(c.text), c.words) << c.text;
}

TEST(Words, CharactersAndUpperCase) {
  struct Case { const char* word; int characters; const char* upper; };
  const Case kCases[] = {
      {"", 0, ""}, {"b+ph", 4, "B+PH"}, {"Totl", 4, "TOTL"}, {"образец m1", 10, "образец M1"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(character_count(c.word), c.characters) << c.word;
    EXPECT_EQ(upper_ascii(c.word), c.upper) << c.word;
  }
}
