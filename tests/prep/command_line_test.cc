#include "prep/command_line.h"

#include <gtest/gtest.h>

#include "prep/messages.h"

struct CommandLineCase {
  std::vector<std::string> args;
  CommandLineStatus status;
  char mode, drive;
  const char* message;
};

const CommandLineCase kCases[] = {
    {{}, CommandLineStatus::interactive, 0, 0, nullptr},
    {{"k", "e"}, CommandLineStatus::batch, 'K', 'E', nullptr},
    {{"F", "a"}, CommandLineStatus::batch, 'F', 'A', nullptr},
    {{"f", "F"}, CommandLineStatus::batch, 'F', 'F', nullptr},
    {{"k"}, CommandLineStatus::wrong_count, 0, 0, kUsageText},
    {{"k", "e", "x"}, CommandLineStatus::wrong_count, 0, 0, kUsageText},
    {{"kk", "e"}, CommandLineStatus::too_long, 0, 0, kArgLengthText},
    {{"k", "ee"}, CommandLineStatus::too_long, 0, 0, kArgLengthText},
    {{"x", "e"}, CommandLineStatus::bad_mode, 0, 0, kArgModeText},
    {{"", "e"}, CommandLineStatus::bad_mode, 0, 0, kArgModeText},
    {{"к", "e"}, CommandLineStatus::bad_mode, 0, 0, kArgModeText},  // Cyrillic: one character
    {{"k", "е"}, CommandLineStatus::bad_drive, 0, 0, kArgDriveText},
    {{"кк", "e"}, CommandLineStatus::too_long, 0, 0, kArgLengthText},
    {{"k", "g"}, CommandLineStatus::bad_drive, 0, 0, kArgDriveText},
    {{"f", "1"}, CommandLineStatus::bad_drive, 0, 0, kArgDriveText},
};

TEST(CommandLine, StatusModeDriveAndMessage) {
  for (const auto& c : kCases) {
    CommandLine cl;
    const CommandLineStatus s = parse_command_line(c.args, cl);
    const std::string shown = c.args.empty() ? "(none)" : c.args[0] + " ...";
    EXPECT_EQ(s, c.status) << shown;
    EXPECT_EQ(cl.mode, c.mode) << shown;
    EXPECT_EQ(cl.drive, c.drive) << shown;
    EXPECT_EQ(command_line_message(s), c.message) << shown;
  }
}
