#include "common/dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/test_support.h"

namespace {

// A dialog input made of given text, as a user (or a pipe) would type it.
struct Input {
  std::string text;
  FILE* f;
  explicit Input(std::string t) : text(std::move(t)) {
    f = fmemopen(text.empty() ? nullptr : &text[0], text.size(), "r");
  }
  ~Input() {
    if (f) fclose(f);
  }
};

const char kPrompt[] = "\n  ( A , B , C , D , E , F ) :";

}  // namespace

struct DriveCase {
  const char* typed;
  char letter;
  int prompts;
};
const DriveCase kDriveCases[] = {
    {"c\n", 'C', 1},
    {"cx\nG\nc  \r\n", 'C', 3},
    {"\n \t d\n", 'D', 1},
    {"a b\n1\nE\t\n", 'E', 3},
    {"Ж\nf", 'F', 2},  // a Cyrillic letter is two bytes: never a drive
    {"f", 'F', 1},
};

TEST(Dialog, DrivePromptRepeatsUntilOneLetterAToF) {
  for (const auto& c : kDriveCases) {
    Input in(c.typed);
    testing::internal::CaptureStdout();
    const char letter = ask_drive(in.f, kPrompt);
    const std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_EQ(letter, c.letter) << c.typed;
    EXPECT_EQ(count_of(shown, kPrompt), c.prompts) << c.typed;
  }
}

TEST(Dialog, DrivePromptLeavesTheNextLineAlone) {
  Input in("b\nrun1\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(ask_drive(in.f, kPrompt), 'B');
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(read_name(in.f, 16), "run1");
}

TEST(Dialog, NameStopsAtLineEndOrLimit) {
  Input in("\n\nabcdefghijklmnopq\nname\r\nabcdefghijklmnop\nnext\n"
           "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖz\ntail");
  EXPECT_EQ(read_name(in.f, 16), "abcdefghijklmnop");
  EXPECT_EQ(read_name(in.f, 16), "q");  // the 17th character is the next answer
  EXPECT_EQ(read_name(in.f, 16), "name");
  EXPECT_EQ(read_name(in.f, 16), "abcdefghijklmnop");
  EXPECT_EQ(read_word(in.f), "next");
  EXPECT_EQ(read_name(in.f, 18), "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ");  // characters, not bytes
  EXPECT_EQ(read_name(in.f, 18), "Жz");
  EXPECT_EQ(read_name(in.f, 16), "tail");  // the end of input ends the last name
}

TEST(Dialog, YesIsOneWordYOnly) {
  Input in("y Y yes n Yy\nnext");
  EXPECT_TRUE(read_yes(in.f));
  EXPECT_TRUE(read_yes(in.f));
  EXPECT_FALSE(read_yes(in.f));  // "yes" is consumed whole and means no
  EXPECT_FALSE(read_yes(in.f));
  EXPECT_FALSE(read_yes(in.f));
  EXPECT_EQ(read_word(in.f), "next");
}

TEST(Dialog, NumbersReadLikeScanf) {
  Input in("abc 1.5 -3e2 nan 7\n12 x -7 99999999999 +5 12.5");
  double x = 0.0;
  EXPECT_FALSE(read_double(in.f, x));
  EXPECT_TRUE(read_double(in.f, x));
  EXPECT_EQ(x, 1.5);
  EXPECT_TRUE(read_double(in.f, x));
  EXPECT_EQ(x, -300.0);
  EXPECT_FALSE(read_double(in.f, x));  // not a number that physics can use
  EXPECT_TRUE(read_double(in.f, x));
  EXPECT_EQ(x, 7.0);

  int n = 0;
  EXPECT_TRUE(read_int(in.f, n));
  EXPECT_EQ(n, 12);
  EXPECT_FALSE(read_int(in.f, n));
  EXPECT_TRUE(read_int(in.f, n));
  EXPECT_EQ(n, -7);
  EXPECT_FALSE(read_int(in.f, n));  // beyond int
  EXPECT_TRUE(read_int(in.f, n));
  EXPECT_EQ(n, 5);
  EXPECT_TRUE(read_int(in.f, n));  // "%d" stops at the point ...
  EXPECT_EQ(n, 12);
  EXPECT_FALSE(read_int(in.f, n));  // ... and ".5" is the next (refused) word
}

TEST(Dialog, AskRepeatsThePromptAfterANonNumber) {
  Input in("x\n2.5\nfive 5\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(ask_double(in.f, " Please (usualy 0.)  "), 2.5);
  EXPECT_EQ(ask_int(in.f, " count: "), 5);
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_EQ(shown, std::string(" Please (usualy 0.)  ") + kNotANumberMessage +
                       " Please (usualy 0.)   count: " + kNotANumberMessage + " count: ");
}

TEST(Dialog, EndOfInputEndsTheProgramWithOne) {
  const std::string message = "Input has ended before the dialog was complete";
  testing::internal::CaptureStdout();
  const Stop stops[] = {
      stopped_by([] { Input in("G\n"); ask_drive(in.f, kPrompt); }),
      stopped_by([] { Input in("\n\r\n"); read_name(in.f, 16); }),
      stopped_by([] { Input in(""); read_word(in.f); }),
      stopped_by([] { Input in("  \n"); read_yes(in.f); }),
      stopped_by([] { Input in(""); double x; read_double(in.f, x); }),
      stopped_by([] { Input in("x"); ask_int(in.f, "n: "); }),
      stopped_by([] { Input in("abc"); ask_double(in.f, "t: "); }),
  };
  testing::internal::GetCapturedStdout();
  for (const Stop& s : stops) {
    EXPECT_EQ(s.code, 1);
    EXPECT_EQ(s.message, kEndOfInputMessage);
    EXPECT_FALSE(s.key_wait);
  }
  EXPECT_NE(std::string(kEndOfInputMessage).find(message), std::string::npos);
}

TEST(Dialog, PressAnyKeyNeverHangsOnAPipe) {
  Input empty("");
  press_any_key(empty.f);  // returns at once, does not end the program
  Input keys("ab");
  press_any_key(keys.f);
  EXPECT_EQ(fgetc(keys.f), 'b');
}
