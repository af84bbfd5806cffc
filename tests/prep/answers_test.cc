#include "prep/answers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "prep/messages.h"

namespace {

// A dialog fed from memory, its console output captured.
struct Fed {
  FILE* in = nullptr;
  std::string text;
  explicit Fed(const std::string& s) : text(s) {
    in = fmemopen(text.data(), text.size(), "r");
  }
  ~Fed() { fclose(in); }
  std::string rest() {
    std::string r;
    int c;
    while ((c = fgetc(in)) != EOF) r.push_back(static_cast<char>(c));
    return r;
  }
};

}  // namespace

TEST(Answers, CharacterCountTakesCyrillicLettersAsOne) {
  EXPECT_EQ(character_count(""), 0);
  EXPECT_EQ(character_count("Probe00"), 7);
  EXPECT_EQ(character_count("Образец"), 7);
}

TEST(Answers, YesNoTakesOneCharacterOnly) {
  struct Case { const char* input; bool yes; const char* left; };
  const Case cases[] = {
      {"y\nz", true, "\nz"}, {"Y\n", true, "\n"}, {"n\n", false, "\n"},
      {"x\n", false, "\n"},  {"yes\nn\n", false, "\n"}, {"no\nY\n", true, "\n"},
  };
  for (const auto& c : cases) {
    Fed f(c.input);
    testing::internal::CaptureStdout();
    EXPECT_EQ(ask_yes_no(f.in, "?"), c.yes) << c.input;
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(f.rest(), c.left) << c.input;
    const bool refused = std::string(c.input).find_first_of(" \n") > 1;
    EXPECT_EQ(out.find(kOneCharacterText) != std::string::npos, refused) << c.input;
  }
}

TEST(Answers, ModeIsALineAskedUntilKOrF) {
  // A line with more than the one letter is no answer, and nothing of it is
  // left for the drive question that follows.
  Fed f("x\nkf\nk c\n\n f \r\nk\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(ask_mode(f.in), 'F');
  const std::string out = testing::internal::GetCapturedStdout();
  size_t prompts = 0;
  for (size_t at = out.find(kModePrompt); at != std::string::npos; at = out.find(kModePrompt, at + 1))
    ++prompts;
  EXPECT_EQ(prompts, 5u);
  EXPECT_EQ(f.rest(), "k\n");
}

TEST(Answers, WordLongerThanItsLimitIsAskedAgain) {
  Fed f("abcde\nabcd\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(ask_word(f.in, "tab?", 4), "abcd");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("at most 4 characters"), std::string::npos);
}

TEST(Answers, FinalWaitTakesOneLineAfterThePendingAnswer) {
  {
    Fed f("\nok\nnext\n");  // line end of the last answer, then the user's line
    wait_for_line(f.in, true);
    EXPECT_EQ(f.rest(), "next\n");
  }
  {
    Fed f("ok\nnext\n");
    wait_for_line(f.in, false);
    EXPECT_EQ(f.rest(), "next\n");
  }
  {
    Fed f("");  // end of input does not wait
    wait_for_line(f.in, true);
    EXPECT_EQ(f.rest(), "");
  }
}
