#include "kostamu/command_line.h"

#include "common/console.h"
#include "common/drive.h"
#include "common/words.h"
#include "kostamu/messages.h"

namespace {

char upper_first(const std::string& word) {
  // An empty argument reads as the character 0, which is neither a drive nor a mode.
  const char c = word.empty() ? '\0' : word[0];
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

KinArgsStatus parse_kostamu_args(const std::vector<std::string>& args, KinCommandLine& out) {
  out = KinCommandLine{};
  if (args.empty()) return KinArgsStatus::dialog;
  if (args.size() != 2) return KinArgsStatus::wrong_count;
  // A Cyrillic letter typed as a drive is one character, as on a Windows-1251
  // console, and gets the drive message.
  if (character_count(args[0]) > 1 || character_count(args[1]) > 1)
    return KinArgsStatus::too_long;
  const char drive = upper_first(args[0]);
  if (!is_drive_letter(drive)) return KinArgsStatus::bad_drive;
  const char mode = upper_first(args[1]);
  if (mode != 'Y' && mode != 'N') return KinArgsStatus::bad_mode;
  out.from_args = true;
  out.drive = drive;
  out.mode = mode;
  return KinArgsStatus::ok;
}

bool asks_nothing(const KinCommandLine& cl) {
  return !cl.settings.empty() || (cl.from_args && cl.mode == 'Y');
}

void print_args_error(KinArgsStatus status) {
  switch (status) {
    case KinArgsStatus::wrong_count:
      con_printf("%s", kUsageText);
      break;
    case KinArgsStatus::too_long:
      con_printf("%s", kArgLengthText);
      break;
    case KinArgsStatus::bad_drive:
      con_printf("%s", kArgDriveText);
      con_printf("%s", kArgLowerCaseText);
      break;
    case KinArgsStatus::bad_mode:
      con_printf("%s", kArgModeText);
      con_printf("%s", kArgLowerCaseText);
      break;
    case KinArgsStatus::dialog:
    case KinArgsStatus::ok:
      break;
  }
}
