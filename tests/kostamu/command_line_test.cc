#include "kostamu/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ArgsCase {
  std::vector<std::string> args;
  KinArgsStatus status;
  char drive, mode;
};

const ArgsCase kCases[] = {
    {{}, KinArgsStatus::dialog, 0, 'N'},
    {{"c", "y"}, KinArgsStatus::ok, 'C', 'Y'},
    {{"F", "N"}, KinArgsStatus::ok, 'F', 'N'},
    {{"a", "n"}, KinArgsStatus::ok, 'A', 'N'},
    {{"c"}, KinArgsStatus::wrong_count, 0, 'N'},
    {{"c", "y", "x"}, KinArgsStatus::wrong_count, 0, 'N'},
    {{"cc", "y"}, KinArgsStatus::too_long, 0, 'N'},
    {{"c", "yes"}, KinArgsStatus::too_long, 0, 'N'},
    // The length check comes first: a bad drive with a long mode gets the length message.
    {{"g", "yy"}, KinArgsStatus::too_long, 0, 'N'},
    {{"g", "y"}, KinArgsStatus::bad_drive, 0, 'N'},
    // An empty argument is not longer than one character, and it is no drive.
    {{"", "y"}, KinArgsStatus::bad_drive, 0, 'N'},
    // A Cyrillic letter is one character: it fails the drive check, not the length check.
    {{"с", "y"}, KinArgsStatus::bad_drive, 0, 'N'},
    {{"c", "x"}, KinArgsStatus::bad_mode, 0, 'N'},
    {{"c", ""}, KinArgsStatus::bad_mode, 0, 'N'},
    // Drive is checked before mode.
    {{"z", "x"}, KinArgsStatus::bad_drive, 0, 'N'},
};

TEST(KostamuCommandLine, StatusDriveAndModeOfEachArgumentList) {
  for (const ArgsCase& c : kCases) {
    KinCommandLine cl;
    cl.drive = 'X';
    const KinArgsStatus st = parse_kostamu_args(c.args, cl);
    const std::string label = c.args.empty() ? "(none)" : c.args[0] + "|" +
                                                             (c.args.size() > 1 ? c.args[1] : "");
    EXPECT_EQ(st, c.status) << label;
    EXPECT_EQ(cl.from_args, c.status == KinArgsStatus::ok) << label;
    EXPECT_EQ(cl.drive, c.drive) << label;
    EXPECT_EQ(cl.mode, c.mode) << label;
  }
}

}  // namespace
