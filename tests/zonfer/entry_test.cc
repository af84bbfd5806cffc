#include "zonfer/entry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct ArgsCase {
  std::vector<const char*> args;  // after the program name
  const char* message;            // nullptr: accepted
};

ArgsStatus parse(const std::vector<const char*>& args, RunOptions& opt, const char** message) {
  std::vector<const char*> argv{"zonfer"};
  argv.insert(argv.end(), args.begin(), args.end());
  return parse_command_line(static_cast<int>(argv.size()), argv.data(), opt, message);
}

// Runs the dialog readers on a piece of typed text.
struct TypedInput {
  FILE* f;
  explicit TypedInput(const std::string& text) : buf(text) {
    f = fmemopen(&buf[0], buf.size(), "r");
  }
  ~TypedInput() { std::fclose(f); }
  std::string buf;
};

}  // namespace

TEST(CommandLine, NoArgumentsMeansDialog) {
  RunOptions opt;
  const char* message = nullptr;
  EXPECT_EQ(parse({}, opt, &message), ArgsStatus::dialog);
  EXPECT_FALSE(opt.cmdline_mode);
}

TEST(CommandLine, ChecksInOrderWithTheirMessages) {
  const char* sixteen = "abcdefghijklmnop";
  const char* sixteen_cyrillic = "абвгдеёжзийклмно";
  const ArgsCase cases[] = {
      {{"c", "run1", "n", "n", "0", "0", "nom"}, nullptr},
      {{"C", sixteen, "Y", "y", "77", "0", "Mod"}, nullptr},
      {{"f", sixteen_cyrillic, "N", "n", "0", "0", "MOD"}, nullptr},
      // wrong counts
      {{"c"}, kUsageText},
      {{"c", "run1", "n", "n", "0", "0"}, kUsageText},
      {{"c", "run1", "n", "n", "0", "0", "nom", "x"}, kUsageText},
      // one bad argument each
      {{"cd", "run1", "n", "n", "0", "0", "nom"}, kBadDriveLengthMessage},
      {{"g", "run1", "n", "n", "0", "0", "nom"}, kBadDriveMessage},
      {{"", "run1", "n", "n", "0", "0", "nom"}, kBadDriveMessage},
      {{"c", "abcdefghijklmnopq", "n", "n", "0", "0", "nom"}, kBadNameLengthMessage},
      {{"c", "../run1", "n", "n", "0", "0", "nom"}, kBadNameMessage},
      {{"c", ".hidden", "n", "n", "0", "0", "nom"}, kBadNameMessage},
      {{"c", "", "n", "n", "0", "0", "nom"}, kBadNameMessage},
      // the results would replace the input or a plot file
      {{"c", "ZONFINP", "n", "n", "0", "0", "nom"}, kReservedNameMessage},
      {{"c", "zultempr", "n", "n", "0", "0", "nom"}, kReservedNameMessage},
      {{"c", "Fimpus_iband", "n", "n", "0", "0", "nom"}, kReservedNameMessage},
      {{"c", "ZULJOB", "n", "n", "0", "0", "nom"}, kReservedNameMessage},
      {{"c", "run1", "no", "n", "0", "0", "nom"}, kBadCond4LengthMessage},
      {{"c", "run1", "x", "n", "0", "0", "nom"}, kBadCond4Message},
      {{"c", "run1", "n", "yy", "0", "0", "nom"}, kBadCond5LengthMessage},
      {{"c", "run1", "n", "1", "0", "0", "nom"}, kBadCond5Message},
      {{"c", "run1", "n", "n", "0", "0", "no"}, kBadModeLengthMessage},
      {{"c", "run1", "n", "n", "0", "0", "nomm"}, kBadModeLengthMessage},
      {{"c", "run1", "n", "n", "0", "0", "new"}, kBadModeMessage},
      // the first failing check speaks
      {{"cd", "../x", "q", "q", "0", "0", "q"}, kBadDriveLengthMessage},
      {{"c", "abcdefghijklmnopq", "q", "q", "0", "0", "q"}, kBadNameLengthMessage},
      {{"c", "run1", "n", "q", "0", "0", "q"}, kBadCond5Message},
  };
  for (const auto& c : cases) {
    RunOptions opt;
    const char* message = nullptr;
    const ArgsStatus s = parse(c.args, opt, &message);
    std::string shown;
    for (const char* a : c.args) shown += std::string(a) + " ";
    if (c.message) {
      EXPECT_EQ(s, ArgsStatus::bad) << shown;
      EXPECT_EQ(message, c.message) << shown;
    } else {
      EXPECT_EQ(s, ArgsStatus::ok) << shown;
      EXPECT_TRUE(opt.cmdline_mode);
    }
  }
}

TEST(CommandLine, OptionsOfAGoodLine) {
  RunOptions opt;
  const char* message = nullptr;
  ASSERT_EQ(parse({"e", "sample_77", "y", "N", "77.5K", "abc", "mOd"}, opt, &message),
            ArgsStatus::ok);
  EXPECT_EQ(opt.drive, 'E');
  EXPECT_EQ(opt.out_name, "sample_77");
  EXPECT_EQ(opt.tm4, 77.5);
  EXPECT_EQ(opt.tm5, 0.0);
  EXPECT_EQ(opt.r8, "MOD");
}

TEST(CommandLine, LeadingDecimalNumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"77", 77.0},    {"77.5K", 77.5}, {"1e2", 100.0},   {"1e", 1.0},     {"2.5e-1x", 0.25},
      {"-3", -3.0},    {"+4.", 4.0},    {".5", 0.5},      {"  12", 12.0},  {"abc", 0.0},
      {"", 0.0},       {".", 0.0},      {"-", 0.0},       {"inf", 0.0},    {"nan", 0.0},
      {"0x10", 0.0},   {"1e+", 1.0},
  };
  for (const auto& c : cases) EXPECT_EQ(leading_number(c.text), c.value) << c.text;
}

TEST(Dialog, NameIsAskedAgainUntilPlainAndPlotWordsAreWhole) {
  // "yes" is a word other than y/Y: no, and consumed whole.
  TypedInput in("../x\nZONFINP\nrun_07\nyes\nY 12.5\n");
  RunOptions opt;
  ask_output_and_plots(in.f, opt);
  EXPECT_EQ(opt.out_name, "run_07");
  EXPECT_EQ(opt.tm4, 0.0);
  EXPECT_EQ(opt.tm5, 12.5);
}

TEST(Dialog, NameStopsAfterSixteenCharacters) {
  // The seventeenth character stays in the input and is the answer to the next question.
  TypedInput in("abcdefghijklmnopy 80\nn\n");
  RunOptions opt;
  ask_output_and_plots(in.f, opt);
  EXPECT_EQ(opt.out_name, "abcdefghijklmnop");
  EXPECT_EQ(opt.tm4, 80.0);
  EXPECT_EQ(opt.tm5, 0.0);
}
